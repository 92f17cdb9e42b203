/*
 * Binds the upgrade service, then a tuning that is either empty or copied from the authored asset,
 * and declares the signals last. The base class must have received its signal bus through
 * Construct before this runs.
 */
#include "flow/ProgressionManagerInstaller.h"

#include "progression/ProgressionConfig.h"
#include "progression/ProgressionManager.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"

#include <memory>
#include <utility>

namespace Implementations::Game {
ProgressionManagerInstaller::ProgressionManagerInstaller(platform::AssetReference progressionConfig)
    : _progressionConfig(std::move(progressionConfig)) {}

void ProgressionManagerInstaller::InstallBindings() {
    using Implementations::Progression::ProgressionConfig;
    platform::Container& container = GetContainer();
    container.BindSingle<Implementations::Progression::ProgressionManager>();
    if (_progressionConfig.Empty()) {
        platform::LogWarning("ProgressionManagerInstaller has no _progressionConfig: every upgrade step is 0");
        container.BindInstance(std::make_unique<ProgressionConfig>());
    } else {
        const auto authored =
            container.Resolve<platform::ContentLibrary>().LoadConfig<ProgressionConfig>(_progressionConfig.guid);
        container.BindInstance(std::make_unique<ProgressionConfig>(*authored));
    }
    // Both branches reach this, but a load that throws does not: ProgressionManager is then
    // already bound while its signals are still undeclared.
    DeclareOwnSignals();
}

}  // namespace Implementations::Game

/*
 * Finds the level table, from the constructor or else by GUID from the content library, and binds
 * it together with the loading manager that takes it.
 */
#include "flow/LoadingManagerInstaller.h"

#include "flow/LoadingConfig.h"
#include "flow/LoadingManager.h"

#include "audio/AudioManager.h"
#include "ui/UIManager.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"

#include <utility>

namespace Implementations::Game {
LoadingManagerInstaller::LoadingManagerInstaller(std::shared_ptr<LoadingConfig> loadingConfig)
    : _config(std::move(loadingConfig)) {}

LoadingManagerInstaller::~LoadingManagerInstaller() = default;

void LoadingManagerInstaller::InstallBindings() {
    platform::Container& container = GetContainer();
    // A table passed to the constructor wins; the library is asked only without one.
    if (_config == nullptr && !_loadingConfig.Empty()) {
        // The library keeps the asset for its whole life; this holds it too.
        _config = container.Resolve<platform::ContentLibrary>().LoadConfig<LoadingConfig>(_loadingConfig.guid);
    }
    if (_config == nullptr) {
        platform::LogWarning("LoadingManagerInstaller has no _loadingConfig: no level can load; author the GUID of "
                             "the LoadingConfig asset");
        // An empty table still lets LoadingManager be injected; its LoadScene then logs an error
        // and returns false for every name.
        _config = std::make_shared<LoadingConfig>();
    }
    container.BindSingle<LoadingManager>();
    container.BindInstance<LoadingConfig>(*_config);
}

}  // namespace Implementations::Game

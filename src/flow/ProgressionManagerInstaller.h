#pragma once

#include "flow/SignalOwnerInstaller.h"
#include "game/Signals.h"

#include "platform/content/AssetReference.h"
#include "platform/content/TypeSchema.h"

namespace Implementations::Game {

// Binds the upgrade service ProgressionManager as a single, made on first
// request, and its authored tuning (the configuration asset _progressionConfig
// names) as a given instance; declares the upgrade signals.
class ProgressionManagerInstaller final
    : public SignalOwnerInstaller<SignalList<UpgradeStatSignal, UpdatePriceSignal>> {
public:
    ProgressionManagerInstaller() = default;
    explicit ProgressionManagerInstaller(platform::AssetReference progressionConfig);

    static void Describe(platform::TypeSchema<ProgressionManagerInstaller>& schema) {
        schema.Field("_progressionConfig", &ProgressionManagerInstaller::_progressionConfig);
    }

    // Loads the configuration through the bound ContentLibrary and binds a copy
    // that the container owns, so the tuning outlives this installer's scene.
    // Without a reference it binds an empty tuning (every step 0) and logs a
    // warning. Throws ContentError when the asset cannot be loaded.
    void InstallBindings() override;

private:
    platform::AssetReference _progressionConfig;
};

}  // namespace Implementations::Game

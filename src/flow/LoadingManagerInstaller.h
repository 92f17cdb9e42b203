#pragma once

#include "platform/content/AssetReference.h"
#include "platform/content/TypeSchema.h"
#include "platform/di/Installer.h"

#include <memory>

namespace Implementations::Game {

class LoadingConfig;

// Installs the level loader and its authored level table; it owns no signals.
class LoadingManagerInstaller final : public platform::Installer {
public:
    LoadingManagerInstaller() = default;
    // An installer made in code, over a level table it keeps alive.
    explicit LoadingManagerInstaller(std::shared_ptr<LoadingConfig> loadingConfig);
    ~LoadingManagerInstaller() override;

    static void Describe(platform::TypeSchema<LoadingManagerInstaller>& schema) {
        schema.Field("_loadingConfig", &LoadingManagerInstaller::_loadingConfig);
    }

    // Binds LoadingManager as a single, then the level table (loaded through
    // the ContentLibrary bound in the container) as a given instance. Without
    // an authored _loadingConfig it logs a warning and binds an empty table,
    // so every level name is refused.
    void InstallBindings() override;

private:
    platform::AssetReference _loadingConfig;  // the GUID of the LoadingConfig asset
    std::shared_ptr<LoadingConfig> _config;
};

}  // namespace Implementations::Game

#pragma once

#include "platform/content/AssetReference.h"
#include "platform/content/TypeSchema.h"
#include "platform/di/Installer.h"

#include <memory>

namespace Implementations::UI {

class UIConfig;

// Installs the screen manager and its authored screen table; it owns no signals.
class UIManagerInstaller final : public platform::Installer {
public:
    UIManagerInstaller() = default;
    // An installer made in code, over a screen table the caller keeps alive
    // as long as the container.
    explicit UIManagerInstaller(std::shared_ptr<UIConfig> uiConfig);
    ~UIManagerInstaller() override;

    static void Describe(platform::TypeSchema<UIManagerInstaller>& schema) {
        schema.Field("_uiConfig", &UIManagerInstaller::_uiConfig);
    }

    // Binds UIManager as a single, then the screen table (loaded through the
    // ContentLibrary bound in the container) as a given instance. Without an
    // authored _uiConfig it logs a warning and binds only the service, which
    // then cannot be made until a table is bound.
    void InstallBindings() override;

private:
    platform::AssetReference _uiConfig;  // the GUID of the UIConfig asset
    std::shared_ptr<UIConfig> _config;
};

}  // namespace Implementations::UI

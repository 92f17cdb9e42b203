#pragma once

#include "platform/di/Installer.h"

namespace Implementations::Assets {

// Installs the asset service and its three providers.
class AssetsServiceInstaller final : public platform::Installer {
public:
    void InstallBindings() override;
};

}  // namespace Implementations::Assets

#pragma once

#include "platform/di/Installer.h"

namespace Implementations::Assets {

// Installs the asset facade that game classes are given.
class AssetsManagerInstaller final : public platform::Installer {
public:
    void InstallBindings() override;
};

}  // namespace Implementations::Assets

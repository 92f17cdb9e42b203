#pragma once

#include "platform/di/Installer.h"

namespace Implementations::Game {

// Installs the level loader; it owns no signals.
class LoadingManagerInstaller final : public platform::Installer {
public:
    void InstallBindings() override;
};

}  // namespace Implementations::Game

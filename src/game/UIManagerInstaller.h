#pragma once

#include "platform/di/Installer.h"

namespace Implementations::UI {

// Installs the screen manager; it owns no signals.
class UIManagerInstaller final : public platform::Installer {
public:
    void InstallBindings() override;
};

}  // namespace Implementations::UI

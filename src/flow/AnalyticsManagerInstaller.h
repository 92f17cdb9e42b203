#pragma once

#include "platform/di/Installer.h"

namespace Implementations::Game {

// Binds AnalyticsManager as a single, made on first request.
class AnalyticsManagerInstaller final : public platform::Installer {
public:
    void InstallBindings() override;
};

}  // namespace Implementations::Game

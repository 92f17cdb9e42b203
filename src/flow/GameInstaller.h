#pragma once

#include "platform/assets/SceneContainers.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/di/Installer.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class Container;
}  // namespace platform

namespace Implementations::Game {

// The composition root: a component of the first scene that holds the game's
// installers in three authored lists and runs them when its scene injects it,
// before any component that takes a service.
class GameInstaller final : public platform::Component, public platform::BindingComponent {
public:
    using InstallerList = std::vector<std::unique_ptr<platform::Installer>>;

    GameInstaller() = default;
    GameInstaller(InstallerList baseInstallers, InstallerList servicesInstallers,
                  InstallerList managersInstallers);
    // It owns its installers, so it is never cloned.
    GameInstaller(const GameInstaller&) = delete;
    ~GameInstaller() override;

    static void Describe(platform::TypeSchema<GameInstaller>& schema);

    // Runs _baseInstallers, then _servicesInstallers, then _managersInstallers,
    // each in list order: the container injects an installer (InjectDynamic, so
    // its type must have registered), then its InstallBindings runs. An exception
    // from an installer stops the run; what was bound before it stays bound. An
    // empty entry is an InjectionError. Injecting the root twice installs twice.
    void Construct(platform::Container& container);

private:
    static void Install(platform::Container& container, const InstallerList& installers,
                        std::string_view listName);

    InstallerList _baseInstallers;
    InstallerList _servicesInstallers;
    InstallerList _managersInstallers;
};

}  // namespace Implementations::Game

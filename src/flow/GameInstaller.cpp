/*
 * Runs three lists of installers against one container when the component is injected. Construct
 * passes the lists in a fixed order to Install, which injects each installer and then lets it
 * bind. The list names travel along only to make error messages point at the faulty entry.
 */
#include "flow/GameInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/InjectionError.h"

#include <string>
#include <utility>

namespace Implementations::Game {
void GameInstaller::Describe(platform::TypeSchema<GameInstaller>& schema) {
    schema.Field("_baseInstallers", &GameInstaller::_baseInstallers)
        .Field("_servicesInstallers", &GameInstaller::_servicesInstallers)
        .Field("_managersInstallers", &GameInstaller::_managersInstallers);
}

// Takes over the installers: the lists hold unique pointers, so the caller must move them in.
GameInstaller::GameInstaller(InstallerList baseInstallers, InstallerList servicesInstallers,
                             InstallerList managersInstallers)
    : _baseInstallers(std::move(baseInstallers)),
      _servicesInstallers(std::move(servicesInstallers)),
      _managersInstallers(std::move(managersInstallers)) {}

GameInstaller::~GameInstaller() = default;

void GameInstaller::Construct(platform::Container& container) {
    // Every installer binds lazily, so the list order decides only the order of
    // declarations and of what an installer builds at once (the analytics service).
    Install(container, _baseInstallers, "_baseInstallers");
    Install(container, _servicesInstallers, "_servicesInstallers");
    Install(container, _managersInstallers, "_managersInstallers");
}

void GameInstaller::Install(platform::Container& container, const InstallerList& installers,
                            std::string_view listName) {
    for (std::size_t i = 0; i < installers.size(); ++i) {
        platform::Installer* const installer = installers[i].get();
        // Checked as the run reaches the entry, so earlier installers have already bound. The
        // index counts from zero: an empty third service entry is reported as
        // _servicesInstallers[2].
        if (installer == nullptr) {
            throw platform::InjectionError("GameInstaller." + std::string(listName) + "[" +
                                           std::to_string(i) +
                                           "] holds no installer; remove the entry or choose one");
        }
        // Injection comes before binding, so an installer has received its dependencies when
        // InstallBindings runs.
        container.InjectDynamic(*installer);
        installer->InstallBindings();
    }
}

}  // namespace Implementations::Game

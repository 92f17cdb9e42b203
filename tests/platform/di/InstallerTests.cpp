/*
 * Checks how installers reach a container: injection hands them one, and InstallBindings then adds
 * bindings to it. The main test keeps two installers as base pointers and, as a start-up sequence
 * would, injects and installs them one after the other, since the second needs what the first has
 * bound.
 */
#include "platform/di/Installer.h"

#include "platform/di/Container.h"
#include "platform/di/InjectionError.h"
#include "platform/di/InjectorRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Container;
using platform::Installer;

struct Greeter {
    std::string text = "hello";
};
struct Settings {
    std::string greeting;
};

class GreeterInstaller : public Installer {
public:
    void InstallBindings() override { GetContainer().BindSingle<Greeter>(); }
};

// Needs more than the container: names its base so the base's Construct runs too.
class SettingsInstaller : public Installer {
public:
    using Super = Installer;
    explicit SettingsInstaller(std::string greeting) : _settings{std::move(greeting)} {}
    void Construct(Greeter& greeter) { _greeter = &greeter; }
    void InstallBindings() override {
        // Uses the Greeter that Construct stored, so injection must come first. "say" becomes "say
        // hello"; a second call would append the text again.
        _settings.greeting += " " + _greeter->text;
        // Bound by reference, so the installer has to outlive the container's use of the settings.
        GetContainer().BindInstance(_settings);
    }

private:
    Settings _settings;
    Greeter* _greeter = nullptr;
};

TEST(Installer, InstallersHeldThroughTheirBaseBindIntoTheContainerThatInjectedThem) {
    auto& registry = platform::InjectorRegistry::Shared();
    // InjectDynamic passes over unregistered classes, which would leave the installers without a
    // container.
    registry.RegisterInjectable<GreeterInstaller>();
    registry.RegisterInjectable<SettingsInstaller>();

    // Declared before the containers and so destroyed after them, which keeps the bound settings
    // alive long enough.
    std::vector<std::unique_ptr<Installer>> installers;
    installers.push_back(std::make_unique<GreeterInstaller>());
    installers.push_back(std::make_unique<SettingsInstaller>("say"));

    Container parent;
    Container scene(&parent);
    for (const auto& installer : installers) {
        // Injecting all installers first would fail: SettingsInstaller needs the Greeter that
        // GreeterInstaller binds.
        scene.InjectDynamic(*installer);
        installer->InstallBindings();
    }
    EXPECT_EQ(scene.Resolve<Settings>().greeting, "say hello");
    EXPECT_EQ(parent.TryResolve<Greeter>(), nullptr);
}

TEST(Installer, InstallingBeforeInjectionIsAnError) {
    GreeterInstaller installer;
    EXPECT_THROW(installer.InstallBindings(), platform::InjectionError);
}

}  // namespace

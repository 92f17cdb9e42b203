/*
 * Assembles a working screen manager on the stage's own copy of the content pack and lets a test
 * drive it by pumping the world. The constructor writes the copy, opens the library on it, binds
 * the shared services into one container and runs the installers, the UI one last with an extended
 * screen table. Tests then call Started() to get past start-up, or Manager() when start-up cannot
 * finish. Show<T>() goes through StartShow<T>() and AwaitInto(), then pumps until the shared
 * Outcome is marked done. The probe components write to one static log, which outlives each stage.
 */
#pragma once

#include "assets/AssetsManager.h"
#include "assets/AssetsTypes.h"
#include "audio/AudioConfig.h"
#include "audio/AudioManager.h"
#include "audio/AudioTypes.h"
#include "flow/AssetsManagerInstaller.h"
#include "flow/AssetsServiceInstaller.h"
#include "game/SaveManager.h"
#include "flow/SaveManagerInstaller.h"
#include "game/Signals.h"
#include "flow/UIManagerInstaller.h"
#include "ui/UIConfig.h"
#include "ui/UIContainer.h"
#include "ui/UIManager.h"
#include "ui/UiScreenTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/assets/AssetDelivery.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/di/Container.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/UiTypes.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui_testing {

using Implementations::UI::UIManager;
using Implementations::UI::UIScreen;

// A screen class of the tests' own, with a subclass, to tell exact-class
// matching apart; its components log Construct and Awake in order.
class ProbeScreen : public UIScreen {
public:
    using Super = UIScreen;
    // One vector serves the whole program, so entries of earlier tests in the same process remain
    // until a test clears it.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // The argument goes unused; it gives the container a dependency to fill, so the log entry
    // proves that injection reached this object.
    void Construct(Implementations::Game::SaveManager&) { Log().push_back("Construct " + GetGameObject().Name()); }
    void Awake() override { Log().push_back("Awake " + GetGameObject().Name()); }
};

// Adds no behaviour: only its type differs from the base, and the screen table is keyed by type as
// well as by name.
class DerivedProbeScreen final : public ProbeScreen {
public:
    using Super = ProbeScreen;
};

// Sits on an object inside a screen, possibly an inactive one.
class ConstructProbe final : public platform::Component {
public:
    // Logs the object's name, not the component's, so on the root it writes the same text as the
    // ProbeScreen beside it.
    void Construct(platform::SignalBus&) { ProbeScreen::Log().push_back("Construct " + GetGameObject().Name()); }
    void Awake() override { ProbeScreen::Log().push_back("Awake " + GetGameObject().Name()); }
};

// What a flow came to, filled in when it ends.
template <class T>
struct Outcome {
    // Set on success and on failure alike, so it says only that the flow has ended; read `error`
    // to learn which.
    bool done = false;
    // Stays null when the flow threw.
    T* result = nullptr;
    std::exception_ptr error;
};

// Both parameters are taken by value so that they live in the coroutine's own frame; references
// would dangle once StartShow() has returned.
template <class T>
platform::Task AwaitInto(platform::TaskOf<T*> flow, std::shared_ptr<Outcome<T>> out) {
    // The task is forgotten by its caller, so a fault has to be caught here and stored to reach
    // the test.
    try {
        out->result = co_await flow;
    } catch (...) {
        out->error = std::current_exception();
    }
    // Comes last and outside the try: whoever sees it true can already read the result or the
    // error.
    out->done = true;
}

// The screen manager over the real asset service and delivery, on a copy of
// the game's content pack (its real screen templates and UIConfig) with the
// tests' probe screens added. `edit` may change the copied files first.
class ScreenStage {
public:
    static constexpr const char* UiConfigGuid = "bb1e7d1493bc4fd49ffeef4119f59166";
    // The probe keys are used twice, by Fill() for the catalog and by Config() for the screen
    // table; the two have to agree for a probe to load.
    static constexpr const char* ProbeGuid = "0e57c0ffee0000000000000000000001";
    static constexpr const char* DerivedProbeGuid = "0e57c0ffee0000000000000000000002";
    // Leads to a template whose root has no components, hence no UIContainer.
    static constexpr const char* BadContainerGuid = "0e57c0ffee0000000000000000000003";

    // Fill() runs while `library` is being initialised, after `_content` exists and before the
    // library opens the folder, so `edit` changes what the library will read.
    explicit ScreenStage(const std::function<void(const std::filesystem::path&)>& edit = {},
                         bool brokenPersistentContainer = false)
        : library(Fill(_content, edit)), delivery(world.world, library, project) {
        project.BindInstance(bus);
        project.BindInstance(library);
        project.BindInstance(delivery);
        // Bound under the interface type, so whoever asks for a PreferencesStore gets the
        // in-memory one.
        project.BindInstance<platform::PreferencesStore>(store);
        DeclareSignals();
        Install<Implementations::Game::SaveManagerInstaller>();
        Install<Implementations::Assets::AssetsServiceInstaller>();
        Install<Implementations::Assets::AssetsManagerInstaller>();
        project.BindInstance(audioConfig);
        project.BindSingle<Implementations::Audio::AudioManager>();
        // Needs the library to be open, and has to come before the installer that receives the
        // table.
        uiConfig = Config(brokenPersistentContainer);
        // Takes the table in its constructor, so it cannot go through Install<I>(), which
        // default-constructs its installer.
        Implementations::UI::UIManagerInstaller uiInstaller(uiConfig);
        project.Inject(uiInstaller);
        uiInstaller.InstallBindings();
    }

    // Makes the manager, which starts obtaining the persistent container.
    UIManager& Manager() { return project.Resolve<UIManager>(); }
    // Makes the manager and pumps until start-up has shown the praise screen.
    UIManager& Started() {
        UIManager& manager = Manager();
        // A failed expectation does not stop the test: the manager is returned even if the praise
        // screen never came.
        EXPECT_TRUE(world.RunUntil([&] { return manager.LiveScreens().size() == 1; }, 20));
        return manager;
    }
    Implementations::Game::SaveManager& Save() { return project.Resolve<Implementations::Game::SaveManager>(); }

    // Starts ShowScreen<T> in a flow of its own.
    template <class T>
    std::shared_ptr<Outcome<T>> StartShow() {
        auto out = std::make_shared<Outcome<T>>();
        // The coroutine holds its own share of `out`, so the Outcome stays valid even if the
        // caller drops its copy before the flow ends.
        AwaitInto<T>(Manager().ShowScreen<T>(), out).Forget();
        return out;
    }
    // Shows T and pumps until it is shown; rethrows a fault.
    template <class T>
    T* Show() {
        auto out = StartShow<T>();
        EXPECT_TRUE(world.RunUntil([&] { return out->done; }, 20));
        // Without the rethrow a fault would look like a plain null result.
        if (out->error) {
            std::rethrow_exception(out->error);
        }
        return out->result;
    }

    // A level scene with a screen container, registered with the manager.
    Implementations::UI::UIContainer& LoadLevel() {
        // Only the latest scene is remembered, so unload one level before loading the next.
        level = &world.world.CreateScene("Level");
        platform::GameObject& object = level->SpawnObject("Level Container");
        auto& container = object.AddComponent<Implementations::UI::UIContainer>();
        Manager().SetUIContainer(&container);
        return container;
    }
    // Unloads the level scene and pumps until its objects are freed.
    void UnloadLevel() {
        // Dereferences `level`, so a LoadLevel() must have come before.
        world.world.UnloadScene(*level);
        level = nullptr;
        world.Frames(2);
    }

private:
    // Static because it runs in the initialiser list, when `_content` is the only member that
    // exists.
    static std::filesystem::path Fill(testing_support::ContentFolder& content,
                                      const std::function<void(const std::filesystem::path&)>& edit) {
        // The probe types have to be known by name before a template that mentions them is read.
        RegisterTypes();
        const std::filesystem::path root = content.Root();
        // Files already in the folder are replaced; without overwrite_existing the copy would fail
        // on them.
        std::filesystem::copy(IRONROUTE_SOURCE_CONTENT_DIR, root,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        content.Write("templates/test_probe.json", ProbeTemplate("ProbeScreen"));
        content.Write("templates/test_derived_probe.json", ProbeTemplate("DerivedProbeScreen"));
        content.Write("templates/test_bad_container.json", R"({"root": {"id": "c", "components": []}})");
        // The temporary stream closes at the end of this statement, before the same file is opened
        // for writing below.
        platform::Json catalog = platform::Json::parse(std::ifstream(root / "catalog.json"));
        catalog["assets"][ProbeGuid] = {{"kind", "template"}, {"file", "templates/test_probe.json"}};
        catalog["assets"][DerivedProbeGuid] = {{"kind", "template"}, {"file", "templates/test_derived_probe.json"}};
        catalog["assets"][BadContainerGuid] = {{"kind", "template"}, {"file", "templates/test_bad_container.json"}};
        std::ofstream(root / "catalog.json") << catalog.dump(2);
        // Runs last, so it can also change the probe templates and the extended catalog. The check
        // is needed because calling an empty std::function throws.
        if (edit) {
            edit(root);
        }
        return root;
    }

    // The root carries the screen and a ConstructProbe, and its inactive child another
    // ConstructProbe. Both probe screens name their root "probe", so the log does not tell them
    // apart.
    static std::string ProbeTemplate(const std::string& type) {
        return R"({"root": {"id": "root", "name": "probe", "components": [{"type": ")" + type +
               R"("}, {"type": "ConstructProbe"}], "children": [
                   {"id": "hidden", "name": "hidden", "active": false, "components": [{"type": "ConstructProbe"}]}]}})";
    }

    // Runs once for each stage, so the same registrations are repeated within one test process.
    static void RegisterTypes() {
        platform::RegisterUiTypes();
        platform::RegisterAnimationTypes();
        RegisterAssetsTypes();
        Implementations::Audio::RegisterAudioTypes();
        Implementations::UI::RegisterUiScreenTypes();
        platform::RegisterComponentType<ProbeScreen>("ProbeScreen");
        platform::RegisterComponentType<DerivedProbeScreen>("DerivedProbeScreen");
        platform::RegisterComponentType<ConstructProbe>("ConstructProbe");
    }

    void DeclareSignals() {
        using namespace Implementations::Game;
        bus.Declare<SaveParameterSignal>();
        bus.Declare<GameplayResultSignal>();
        bus.Declare<LevelStartedSignal>();
        bus.Declare<PraiseIconsSignal>();
    }

    // Injects first, so that the installer has its dependencies when it binds. The installer
    // itself is gone when this returns.
    template <class I>
    void Install() {
        I installer;
        project.Inject(installer);
        installer.InstallBindings();
    }

    // The game's screen table, with the probe screens added.
    std::shared_ptr<Implementations::UI::UIConfig> Config(bool brokenPersistentContainer) {
        using Implementations::UI::UIConfig;
        // Works on a copy, so the entries added below do not go into the object the library
        // returned.
        auto config = std::make_shared<UIConfig>(*library.LoadConfig<UIConfig>(UiConfigGuid));
        config->UIScreens[{"ProbeScreen", typeid(ProbeScreen)}] = UIConfig::ScreenContract({ProbeGuid});
        config->UIScreens[{"DerivedProbeScreen", typeid(DerivedProbeScreen)}] =
            UIConfig::ScreenContract({DerivedProbeGuid});
        // The template can be loaded but yields no container, which lets a test see start-up fail
        // at that point.
        if (brokenPersistentContainer) {
            config->DontDestroyableUIContainerContract = UIConfig::ContainerContract({BadContainerGuid});
        }
        return config;
    }

    // Declared in teardown order: the world goes before the services its
    // components call, the content last.
    testing_support::ContentFolder _content;

public:
    platform::ContentLibrary library;
    platform::SignalBus bus;
    platform::MemoryPreferencesStore store;
    Implementations::Audio::AudioConfig audioConfig;
    // Not in the initialiser list: filled in the constructor's body, once the library can be read.
    std::shared_ptr<Implementations::UI::UIConfig> uiConfig;
    platform::Container project;
    testing_support::TestWorld world;
    // Is handed the world, the library and the container, so it is declared after all three.
    platform::AssetDelivery delivery;
    // Not owned; null while no level is loaded.
    platform::Scene* level = nullptr;
};

}  // namespace ui_testing

/*
 * Boots the game's first scene on a private copy of the content pack and gives tests short ways to
 * load levels and watch what happens. Before the content library opens, the copy is filled, its
 * level table, catalog and first scene are rewritten, and component types are registered. The
 * constructor then binds services, loads the scene and starts recording signals. A test asks the
 * loader for a level, pumps frames with Settle, and reads the result from the presence log, the
 * recorded signals and the live screens.
 */
#pragma once

#include "app/GameTypeRegistry.h"
#include "audio/AudioManager.h"
#include "audio/SoundClipLoader.h"
#include "flow/GameManager.h"
#include "flow/LoadingManager.h"
#include "game/SaveManager.h"
#include "game/Signals.h"
#include "ui/FirstScreen.h"
#include "ui/LoadingScreen.h"
#include "ui/UIManager.h"
#include "weapons/PhysicsPorts.h"

#include "platform/assets/AssetDelivery.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/di/Container.h"
#include "platform/kits/analytics/AnalyticsKit.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/Image.h"

#include "support/ContentFolder.h"
#include "support/SignalRecorder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace flow_testing {

// Marks a test scene: logs "enter <label>" when it wakes and "leave <label>"
// when it is destroyed, so tests see load and unload order.
class ScenePresence final : public platform::Component {
public:
    // One list for the whole process, so it outlives each scene and stage and can still take the
    // leave entries written during teardown.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    static void Describe(platform::TypeSchema<ScenePresence>& schema) { schema.Field("_label", &ScenePresence::_label); }
    void Awake() override { Log().push_back("enter " + _label); }
    void OnDestroy() override { Log().push_back("leave " + _label); }

private:
    std::string _label;
};

// The game's services as the real first scene installs them, over a copy of
// the content pack with test levels added to the level table: "Three" (scenes
// A, B, C), "Two" (D, E), "Empty" (no scene) and "Broken" (a scene with bad
// content, then C). The start screen's level-select panel is active, so
// nothing loads until a test asks.
class FlowStage {
public:
    static constexpr const char* FirstSceneGuid = "41e0afc8dd51466ba4fb19cacc0d81f1";

    FlowStage()
        : library(Fill(_content)),
          analytics(_content.Root() / "analytics.jsonl"),
          delivery(world.world, library, project),
          audio(world.world, std::make_unique<platform::SilentAudioBackend>()) {
        // An earlier stage leaves its entries behind, including those its teardown wrote, so each
        // stage begins by emptying the list.
        ScenePresence::Log().clear();
        // The bindings come before the boot load, because the first scene is injected from this
        // container.
        project.BindInstance(bus);
        project.BindInstance<platform::PreferencesStore>(store);
        project.BindInstance(analytics);
        project.BindInstance(library);
        project.BindInstance(delivery);
        project.BindInstance(world.world);
        // The levels' vehicle casts its shots through the physics world, as in the game.
        project.BindSingle<Implementations::Weapon::PhysicsCastQueries, Implementations::Weapon::ICastQueries>();
        Implementations::Audio::RegisterSoundClipLoader(delivery);
        const auto boot = delivery.LoadSceneAsync(FirstSceneGuid, platform::LoadSceneMode::Additive, true, 0,
                                                  platform::SceneInjection::ProjectContainer);
        EXPECT_TRUE(world.RunUntil([&] { return boot->IsDone(); }, 20));
        // The ASSERT macros of gtest cannot be used in a constructor, so a failed boot is reported
        // here and the constructor goes on.
        EXPECT_EQ(boot->Status(), platform::OperationStatus::Succeeded) << boot->Error();
        world.Frames(2);  // the first scene's components start
        // Created only after the boot, so signals sent while the first scene came up are not in
        // the recorder.
        recorder = std::make_unique<testing_support::SignalRecorder>(bus);
        recorder->Listen<Implementations::Game::LoadingLevelSignal>().Listen<Implementations::Game::EnemyUpgradeSignal>();
    }
    ~FlowStage() { recorder.reset(); }

    Implementations::Game::LoadingManager& Loader() { return project.Resolve<Implementations::Game::LoadingManager>(); }
    Implementations::Game::GameManager& Game() { return project.Resolve<Implementations::Game::GameManager>(); }
    Implementations::Game::SaveManager& Save() { return project.Resolve<Implementations::Game::SaveManager>(); }
    Implementations::UI::UIManager& Screens() { return project.Resolve<Implementations::UI::UIManager>(); }
    Implementations::Audio::AudioManager& Sound() { return project.Resolve<Implementations::Audio::AudioManager>(); }
    // Finds the screen by name on each call, so the first scene must be loaded and hold that
    // object.
    Implementations::UI::FirstScreen& Start() {
        return *world.world.FindScene("first")->Find("First Screen")->GetComponent<Implementations::UI::FirstScreen>();
    }

    std::vector<bool> LoadingSignals() const {
        std::vector<bool> values;
        for (const auto& signal : recorder->All<Implementations::Game::LoadingLevelSignal>()) {
            values.push_back(signal.isCompleted);
        }
        return values;
    }
    // Pumps until no load runs and the loaded scenes have started.
    bool Settle(int maxFrames = 300) {
        // False means a load was still running after maxFrames; the extra frame runs in either
        // case.
        const bool idle = world.RunUntil([&] { return !Loader().IsLoading(); }, maxFrames);
        world.Frames(1);
        return idle;
    }
    Implementations::UI::LoadingScreen* LoadingScreen() {
        for (Implementations::UI::UIScreen* screen : Screens().LiveScreens()) {
            if (auto* loading = dynamic_cast<Implementations::UI::LoadingScreen*>(screen)) {
                return loading;
            }
        }
        return nullptr;
    }
    bool LoadingScreenShown() {
        Implementations::UI::LoadingScreen* screen = LoadingScreen();
        return screen != nullptr && screen->GetGameObject().ActiveSelf();
    }
    static float Bar(Implementations::UI::LoadingScreen& screen) {
        return screen.GetGameObject().FindChild("barBack")->FindChild("bar")->GetComponent<platform::Image>()->FillAmount();
    }
    // Pumps until the loading sound has faded out and left the list.
    bool SoundSettled() {
        return world.RunUntil([&] { return !Sound().IsListed("UI loading screen"); }, 200);
    }

private:
    static constexpr const char* LoadingConfigGuid = "62059faf508f4e4e9b036b501ba2bd73";

    static std::filesystem::path Fill(testing_support::ContentFolder& content) {
        RegisterTypes();
        const std::filesystem::path root = content.Root();
        // Works on a copy, so the edits below do not reach the source pack. Without
        // overwrite_existing the copy would fail on a file already in the folder.
        std::filesystem::copy(IRONROUTE_SOURCE_CONTENT_DIR, root,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        platform::Json catalog = platform::Json::parse(std::ifstream(root / "catalog.json"));
        platform::Json table = platform::Json::parse(std::ifstream(root / "configs/loading.json"));
        int scenes = 0;
        const auto scene = [&](const std::string& label) {
            // Numbers start at 101 and stay three digits long here, so the ids keep one length. A,
            // B and C get 101 to 103, D and E 104 and 105, bad 106, and the second C 107: one
            // label may have two ids that point to the same file.
            const std::string guid = "f10e5700000000000000000000000" + std::to_string(100 + ++scenes);
            const std::string file = "scenes/test_" + label + ".json";
            // The label is pasted into the JSON unescaped, so it must not hold quotes or
            // backslashes. The label bad writes no ScenePresence, so that scene adds nothing to
            // the log.
            content.Write(file, label == "bad"
                                    ? R"({"objects": [{"components": [{"type": "NoSuchComponent"}]}]})"
                                    : R"({"objects": [{"name": ")" + label +
                                          R"(", "components": [{"type": "ScenePresence", "_label": ")" + label +
                                          R"("}]}]})");
            catalog["assets"][guid] = {{"kind", "scene"}, {"file", file}};
            return platform::Json{{"_assetReference", guid}};
        };
        const auto level = [&](const char* name, const std::vector<std::string>& labels) {
            // Starts as an array and not as null, so Empty is written with an empty list of
            // scenes.
            platform::Json parameters = platform::Json::array();
            for (const std::string& label : labels) {
                parameters.push_back(scene(label));
            }
            table["_scenes"][name] = {{"_loadingParameters", parameters}};
        };
        level("Three", {"A", "B", "C"});
        level("Two", {"D", "E"});
        level("Empty", {});
        level("Broken", {"bad", "C"});
        // Each temporary stream closes at the end of its statement, so the files are written out
        // before the library opens the folder.
        std::ofstream(root / "configs/loading.json") << table.dump(2);
        std::ofstream(root / "catalog.json") << catalog.dump(2);
        // The level-select panel shows: no automatic start.
        platform::Json scene1 = platform::Json::parse(std::ifstream(root / "scenes/first.json"));
        SetPanelActive(scene1["objects"]);
        std::ofstream(root / "scenes/first.json") << scene1.dump(2);
        return root;
    }
    // Walks the whole tree and changes it in place, switching on each object with this id at any
    // depth. An object with no id is left alone, but its children are still searched.
    static void SetPanelActive(platform::Json& objects) {
        for (platform::Json& object : objects) {
            if (object.value("id", "") == "cheatPanel") {
                object["active"] = true;
            }
            if (object.contains("children")) {
                SetPanelActive(object["children"]);
            }
        }
    }
    static void RegisterTypes() {
        app::RegisterAllTypes();
        // The name must match the type written into the test scenes in Fill.
        platform::RegisterComponentType<ScenePresence>("ScenePresence");
    }

    // Declared in teardown order: the world goes before the services its
    // components call, the content last.
    testing_support::ContentFolder _content;

public:
    // Members are built in the order they are declared. The library's initializer fills the
    // folder, so _content has to come before it; the delivery and the audio take the world, so
    // they come after it and are destroyed before it.
    platform::ContentLibrary library;
    platform::SignalBus bus;
    platform::MemoryPreferencesStore store;
    platform::AnalyticsKit analytics;
    platform::Container project;
    testing_support::TestWorld world;
    platform::AssetDelivery delivery;
    platform::AudioSystem audio;
    std::unique_ptr<testing_support::SignalRecorder> recorder;
};

}  // namespace flow_testing

#pragma once

#include "platform/assets/AssetDelivery.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/frontend/WindowFrontend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/kits/analytics/AnalyticsKit.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScriptedInput.h"

#include "app/PhysicsDebugPicture.h"
#include "app/SignalTrace.h"
#include "debug/DebugOptions.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace app {

struct GameOptions {
    std::optional<std::filesystem::path> content;  // --content; found beside the binary otherwise
    std::filesystem::path prefs;                   // --prefs; the user's data folder when empty
    bool fresh = false;                            // --fresh: start from an empty store
    std::optional<std::filesystem::path> trace;    // --trace: one JSON line per fired signal
    bool headless = false;                         // --headless: no window, no sound device
    bool displayChecked = false;                   // the caller already asked whether a display is there
    std::optional<std::filesystem::path> input;    // --input: scripted pointer actions
    bool showFps = false;                          // --fps: the frame-rate overlay shows from the start
    platform::WindowOptions window;                // --window WxH
    // How long a store another program holds is waited for before the run stops.
    std::chrono::milliseconds storeRetryFor = platform::StoreOpenOptions{}.retryFor;
};

// The running game: the world, the engine services the game's installers
// build on (signal bus, preferences, analytics, content, asset delivery) in
// the project container, and the first scene that starts everything else.
// Members are declared so that the world goes before the services and the
// asset delivery its components may still call while they are torn down. Register the content
// types (RegisterAllTypes) before making one.
class GameApp {
public:
    GameApp(const GameOptions& options, const std::filesystem::path& executable);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    platform::World& World() { return _world; }
    platform::PhysicsWorld& Physics() { return _physics; }
    platform::EventSystem& Events() { return _events; }
    // The game window; null when headless (asked for, or no display).
    platform::WindowFrontend* Window() { return _window.get(); }
    platform::Container& Project() { return _project; }
    // Checks the whole content pack, then starts loading the catalogue's
    // first scene; its composition root installs the game's services in the
    // project container. Throws ContentError listing every problem of the pack.
    void Boot();
    // True once the first scene could not be loaded (bad content): the game
    // cannot go on, and the reason was logged.
    bool BootFailed() const;
    // True once an action of the --input script failed (it was logged).
    bool InputFailed() const;
    // Why the store stopped writing (see PreferencesStore::Failure); empty
    // while every write has reached the disk. The run must end on it.
    std::string StoreFailure() const { return _store->Failure(); }

private:
    // --headless, or no display to show a window on: no window, no sound device.
    const bool _headless;
    std::unique_ptr<platform::PreferencesStore> _store;
    platform::SignalBus _signalBus;
    DebugOptions _debugOptions;
    platform::AnalyticsKit _analytics;
    platform::ContentLibrary _library;
    platform::AssetDelivery _delivery;
    platform::Container _project;
    platform::World _world;
    platform::PhysicsWorld _physics;
    platform::AudioSystem _audio;
    platform::EventSystem _events;
    std::unique_ptr<platform::ScriptedInput> _input;
    std::unique_ptr<platform::WindowFrontend> _window;
    std::unique_ptr<PhysicsDebugPicture> _physicsPicture;
    std::unique_ptr<SignalTrace> _trace;
    std::shared_ptr<platform::SceneOperation> _boot;
};

}  // namespace app

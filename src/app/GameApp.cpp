#include "app/GameApp.h"

#include "app/DisplayCheck.h"
#include "app/ValidateCommand.h"

#include "audio/SoundClipLoader.h"
#include "weapons/PhysicsPorts.h"

#include "platform/audio/OpenAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentRoot.h"
#include "platform/core/Log.h"
#include "platform/prefs/DefaultPreferencesPath.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiScreen.h"

#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace app {
namespace {

std::filesystem::path PrefsPath(const GameOptions& options) {
    return options.prefs.empty() ? platform::DefaultPreferencesPath() : options.prefs;
}

std::filesystem::path AnalyticsPath(const GameOptions& options) {
    return PrefsPath(options).parent_path() / "analytics.jsonl";
}

std::unique_ptr<platform::PreferencesStore> OpenStore(const GameOptions& options) {
    const std::filesystem::path file = PrefsPath(options);
    auto store = platform::SqlitePreferencesStore::Open(file, {.fresh = options.fresh, .retryFor = options.storeRetryFor});
    if (options.fresh) {
        // The analytics log beside the store describes the play of that store;
        // nothing else in the folder goes. Removed only once the store is ours.
        std::error_code ignored;
        std::filesystem::remove(AnalyticsPath(options), ignored);
    }
    return store;
}

// A run without a display is a headless run, said once: a window that shows
// nothing would only pace an unseen game in real time.
bool RunsHeadless(const GameOptions& options) {
    if (options.headless || options.displayChecked) {
        return options.headless;
    }
    if (const std::optional<std::string> reason = WhyNoDisplay()) {
        platform::LogInfo("{}; running headless", *reason);
        return true;
    }
    return false;
}

}  // namespace

GameApp::GameApp(const GameOptions& options, const std::filesystem::path& executable)
    : _headless(RunsHeadless(options)),
      _store(OpenStore(options)),
      _analytics(AnalyticsPath(options)),
      _library(platform::FindContentRoot(options.content, executable)),
      _delivery(_world, _library, _project),
      _physics(_world),
      _audio(_world, _headless ? std::make_unique<platform::SilentAudioBackend>() : platform::OpenAudioBackend()),
      _events(_world) {
    platform::RenderAssets::UseLibrary(&_library);
    _project.BindInstance<platform::SignalBus>(_signalBus);
    _project.BindInstance<platform::PreferencesStore>(*_store);
    _project.BindInstance<platform::AnalyticsKit>(_analytics);
    _project.BindInstance<platform::ContentLibrary>(_library);
    _project.BindInstance<platform::AssetDelivery>(_delivery);
    _project.BindInstance<platform::World>(_world);
    _project.BindInstance<platform::EventSystem>(_events);
    _project.BindSingle<Implementations::Weapon::PhysicsCastQueries, Implementations::Weapon::ICastQueries>();
    _debugOptions.showFps = options.showFps;
    _project.BindInstance(_debugOptions);
    if (!_headless) {
        try {
            _window = std::make_unique<platform::WindowFrontend>(_world, _events, options.window);
            _physicsPicture = std::make_unique<PhysicsDebugPicture>(_world, _physics);
        } catch (const platform::FrontendError& error) {
            platform::LogInfo("{}; running headless", error.what());
        }
    }
    if (_window == nullptr) {
        // Without a window the game runs on one virtual phone screen: the
        // cameras draw into the same portrait picture the UI is laid out on,
        // so a point of the world and a point of the display share one space.
        const platform::Vector2 screen = platform::UiScreen::Size();
        platform::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    if (options.input) {
        _input = std::make_unique<platform::ScriptedInput>(_world, _events, platform::InputScript::Load(*options.input));
    }
    Implementations::Audio::RegisterSoundClipLoader(_delivery);
    if (options.trace) {
        _trace = std::make_unique<SignalTrace>(*options.trace, _world.GetClock());
        _signalBus.SetObserver(_trace.get());
    }
}

GameApp::~GameApp() {
    // The trace is destroyed before the world tears down, so what fires during
    // teardown is not traced.
    _signalBus.SetObserver(nullptr);
    platform::RenderAssets::UseLibrary(nullptr);
}

void GameApp::Boot() {
    // The whole pack is checked before anything starts, so a broken level scene
    // or screen template stops the game here with every problem listed instead
    // of halfway through play.
    if (std::vector<platform::ContentIssue> problems = FindContentProblems(_library); !problems.empty()) {
        throw platform::ContentError(std::move(problems));
    }
    const std::string& first = _library.GetCatalog().FirstScene();
    if (first.empty()) {
        throw std::runtime_error("the content catalogue names no firstScene to start with");
    }
    _boot = _delivery.LoadSceneAsync(first, platform::LoadSceneMode::Additive, true, 0,
                                     platform::SceneInjection::ProjectContainer);
}

bool GameApp::InputFailed() const { return _input && _input->Failed(); }

bool GameApp::BootFailed() const {
    return _boot && _boot->Status() == platform::OperationStatus::Failed;
}

}  // namespace app

/*
 * Plays whole levels through the real game and checks saved values, signals, screens and loaded
 * scenes. GameFlow boots the game and records its signals; the tests then move it forward by
 * ticking frames until a condition holds. Results are normally fired straight onto the bus, so no
 * fighting is simulated. GameOnAHeldStore adds a second SQLite connection that locks the store, to
 * show what is reported when a result cannot be saved at once. One rule binds the tests:
 * FinishLoad must be called while a load is still under way.
 */
#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"

#include "audio/AudioManager.h"
#include "flow/GameManager.h"
#include "autoplay/LevelReport.h"
#include "game/LevelResult.h"
#include "game/SaveManager.h"
#include "game/Signals.h"
#include "ui/LoadingScreen.h"
#include "ui/LoseScreen.h"
#include "ui/UIManager.h"
#include "ui/WinScreen.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include "support/SignalRecorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

namespace {

using Implementations::Game::EnemyUpgradeSignal;
using Implementations::Game::GameplayResultSignal;
using Implementations::Game::LevelStartedSignal;
using Implementations::Game::LoadingLevelSignal;

const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;
constexpr float Frame = 1.0f / 60;

// The real game on the real content pack, headless, with a fresh SQLite store
// in a temporary folder, pumped through the real frame loop.
class GameFlow : public ::testing::Test {
protected:
    // Takes the waiting time from default options, so ordinary tests run with the value the game
    // itself would use.
    GameFlow() : GameFlow(app::GameOptions{}.storeRetryFor) {}
    explicit GameFlow(std::chrono::milliseconds storeRetryFor) {
        app::RegisterAllTypes();
        app::GameOptions options;
        options.content = ContentPack;
        options.prefs = data / "prefs.sqlite3";
        options.fresh = true;
        options.headless = true;
        options.storeRetryFor = storeRetryFor;
        game = std::make_unique<app::GameApp>(options, ContentPack);
        game->Boot();
        // Listen once the installers have declared the catalogue, before the
        // first scene's components start (and start the first level).
        auto& bus = game->Project().Resolve<platform::SignalBus>();
        // The declaration of LoadingLevelSignal serves as the sign that the installers have run.
        // Waiting longer than needed would risk missing the first load's signal.
        EXPECT_TRUE(RunUntil([&] { return bus.IsDeclared<LoadingLevelSignal>(); }, 10));
        EXPECT_EQ(Recorded(), 0u) << "recording must start before the first load";
        recorder = std::make_unique<testing_support::SignalRecorder>(bus);
        recorder->Listen<LoadingLevelSignal>()
            .Listen<LevelStartedSignal>()
            .Listen<EnemyUpgradeSignal>()
            .Listen<GameplayResultSignal>();
    }
    // The recorder listens on a bus that the game owns, so it is dropped first. The members then
    // go in reverse order, the game before the folder that holds its store.
    ~GameFlow() override { recorder.reset(); }

    std::size_t Recorded() const { return recorder ? recorder->Count<LoadingLevelSignal>() : 0; }

    template <class Condition>
    bool RunUntil(Condition condition, int maxFrames = 600) {
        // The condition is tested before each tick and once more after the last, so a condition
        // that already holds costs no frame. The default 600 frames are ten seconds of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            game->World().Tick(Frame);
        }
        return condition();
    }

    // Pumps until the level load under way has finished.
    void FinishLoad() {
        // Counting from here makes the wait need a new signal; the completed signal of an earlier
        // load would otherwise end it at once. Called after the load has finished, it would run
        // out of frames.
        const std::size_t before = recorder->Count<LoadingLevelSignal>();
        ASSERT_TRUE(RunUntil([&] {
            return recorder->Count<LoadingLevelSignal>() > before && recorder->Last<LoadingLevelSignal>().isCompleted;
        }));
        game->World().Tick(Frame);  // the loaded scenes' components start
    }

    Implementations::Game::SaveManager& Save() {
        return game->Project().Resolve<Implementations::Game::SaveManager>();
    }
    Implementations::UI::UIManager& Screens() { return game->Project().Resolve<Implementations::UI::UIManager>(); }
    // The default of -1 tells a key that was not stored from a stored 0.
    int Pref(const char* key) { return Save().GetParameter(key, -1); }

    // The live screen of exactly class T, or null.
    template <class T>
    T* Live() {
        for (Implementations::UI::UIScreen* screen : Screens().LiveScreens()) {
            if (auto* found = dynamic_cast<T*>(screen)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    bool Shown() {
        T* screen = Live<T>();
        // A screen can be live and still hidden, so being found is not enough.
        return screen != nullptr && screen->GetGameObject().ActiveInHierarchy();
    }

    std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        for (const auto& scene : game->World().Scenes()) {
            if (scene->IsAlive()) {
                names.push_back(scene->Name());
            }
        }
        return names;
    }
    platform::GameObject& InScene(const std::string& sceneName, const char* objectName) {
        platform::Scene* scene = game->World().FindScene(sceneName);
        // Throwing names the missing object in the test report, where a null pointer would crash
        // the whole test run.
        if (scene == nullptr || scene->Find(objectName) == nullptr) {
            throw std::runtime_error("no " + std::string(objectName) + " in scene " + sceneName);
        }
        return *scene->Find(objectName);
    }
    std::string UpgradeScreenLabel(int level) {
        return InScene("level" + std::to_string(level) + "_ui", "LevelLabel").GetComponent<platform::Text>()->GetText();
    }
    void PressStart(int level) {
        InScene("level" + std::to_string(level) + "_ui", "StartButton").GetComponent<platform::Button>()->Click();
    }
    // Reports a result as if the level had been decided, without playing it.
    void Fire(bool isCompleted) { game->Project().Resolve<platform::SignalBus>().Fire(GameplayResultSignal{isCompleted}); }

    // Waits for the result screen's count-up to end and presses its button;
    // returns every label value seen on the way.
    template <class T>
    std::vector<std::string> CountUpAndPress() {
        EXPECT_TRUE(RunUntil([&] { return Shown<T>(); }));
        T* screen = Live<T>();
        platform::GameObject* button = screen->GetGameObject().FindChild("button");
        // The template keyword is needed because screen depends on T; without it the compiler
        // would read the angle bracket as a comparison.
        const platform::Text* coins = screen->GetGameObject().FindChild("coins")->template GetComponent<platform::Text>();
        std::vector<std::string> seen;
        // The condition doubles as a sampler: it runs once per frame and notes the label whenever
        // it differs from the last value noted. The button becoming active marks the end of the
        // count.
        EXPECT_TRUE(RunUntil([&] {
            if (seen.empty() || seen.back() != coins->GetText()) {
                seen.push_back(coins->GetText());
            }
            return button->ActiveInHierarchy();
        }));
        button->GetComponent<platform::Button>()->Click();
        return seen;
    }

    testing_support::TempFolder data;
    std::unique_ptr<app::GameApp> game;
    std::unique_ptr<testing_support::SignalRecorder> recorder;
};

TEST_F(GameFlow, FreshStartLoadsLevelOneBehindTheLoadingScreen) {
    // Stops at the start signal of the first load, before its completion, so the loading screen
    // and its sound can be checked in between.
    ASSERT_TRUE(RunUntil([&] { return recorder->Count<LoadingLevelSignal>() == 1; }));
    EXPECT_FALSE(recorder->Last<LoadingLevelSignal>().isCompleted);
    EXPECT_EQ(Pref("CurrentLevel"), 1);
    EXPECT_EQ(Pref("LevelCount"), 6);
    EXPECT_EQ(InScene("first", "Levels").GetComponent<platform::Text>()->GetText(), "levels 1-6");
    EXPECT_EQ(platform::Time::TargetFrameRate(), 60);
    ASSERT_TRUE(RunUntil([&] { return Shown<Implementations::UI::LoadingScreen>(); }));
    EXPECT_TRUE(game->Project().Resolve<Implementations::Audio::AudioManager>().IsListed("UI loading screen"));

    FinishLoad();
    // A load sends two signals, one with isCompleted false and one with true.
    ASSERT_EQ(recorder->Count<LoadingLevelSignal>(), 2u);
    EXPECT_FALSE(Shown<Implementations::UI::LoadingScreen>());
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Persistent", "first", "level1", "level1_ui"}));
    EXPECT_EQ(UpgradeScreenLabel(1), "LEVEL 1");
    EXPECT_EQ(Pref("CounterLevel"), 1);
    EXPECT_EQ(Screens().LevelContainer(), InScene("level1", "Level UI Container").GetComponent<Implementations::UI::UIContainer>());

    PressStart(1);
    // A count of exactly one also shows that the level had not started before the button was
    // pressed.
    EXPECT_EQ(recorder->Count<LevelStartedSignal>(), 1u);
}

TEST_F(GameFlow, WinsAdvanceThroughTheLevelsAndWrapWithEnemyGrowth) {
    FinishLoad();
    // With counter 1 a win gives 2 x 25 + 95 = 145, and with counter 6 it gives 2 x 150 + 95 =
    // 395. A loss does not double: 25 + 95 = 120 with counter 1.
    const int moneyPerWin[] = {145, 195, 245, 295, 345, 395};  // pull 0 + 25 x counter + 95, doubled counter part on a win
    int money = 0;
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(UpgradeScreenLabel(level), "LEVEL " + std::to_string(level));
        PressStart(level);
        Fire(true);
        Fire(true);  // a second report of the same level changes nothing
        Fire(false);
        money += moneyPerWin[level - 1];
        // CounterLevel keeps rising, to 7 after the sixth win, while CurrentLevel wraps from 6
        // back to 1.
        EXPECT_EQ(Pref("CounterLevel"), level + 1);
        EXPECT_EQ(Pref("CurrentLevel"), level == 6 ? 1 : level + 1);
        // MoneyPull holds this level's reward alone; MoneyCounter adds them up: 145, 340, 585 and
        // so on to 1620.
        EXPECT_EQ(Pref("MoneyPull"), moneyPerWin[level - 1]);
        EXPECT_EQ(Pref("MoneyCounter"), money);
        // Each route switches growth off as it starts; only the wrap switches it on.
        const std::vector<EnemyUpgradeSignal> growth = recorder->All<EnemyUpgradeSignal>();
        // Counts over everything recorded since the start, so a growth signal sent too early, at
        // any level before the sixth, would fail here.
        EXPECT_EQ(std::count_if(growth.begin(), growth.end(), [](const EnemyUpgradeSignal& s) { return s.canUpgrade; }),
                  level == 6 ? 1 : 0);

        const std::vector<std::string> seen = CountUpAndPress<Implementations::UI::WinScreen>();
        // At least three values means that something between 0 and the total was shown, so the
        // label counted up and did not jump.
        ASSERT_GE(seen.size(), 3u);
        EXPECT_EQ(seen.front(), "0");
        EXPECT_EQ(seen.back(), std::to_string(moneyPerWin[level - 1]));
        EXPECT_FALSE(Shown<Implementations::UI::LoseScreen>());

        // The button press has begun the next load, and no frame has run since, so its completion
        // is still to come.
        FinishLoad();
        const int next = level == 6 ? 1 : level + 1;
        const std::string name = "level" + std::to_string(next);
        EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Persistent", "first", name, name + "_ui"}));
    }
    EXPECT_TRUE(recorder->All<EnemyUpgradeSignal>().back().canUpgrade);
    // The scene is level1_ui again, but its label follows the counter, which stands at 7.
    EXPECT_EQ(UpgradeScreenLabel(1), "LEVEL 7");
    // Seven loads with two signals each: the first one and one after each of the six wins.
    EXPECT_EQ(recorder->Count<LoadingLevelSignal>(), 14u);
}

TEST_F(GameFlow, ALossReloadsTheSameLevelWithTheLoadingSound) {
    FinishLoad();
    auto& audio = game->Project().Resolve<Implementations::Audio::AudioManager>();
    // The sound of the first load must be gone before the loss; otherwise finding it listed later
    // would prove nothing about the reload.
    ASSERT_TRUE(RunUntil([&] { return !audio.IsListed("UI loading screen"); }, 120));
    PressStart(1);
    Fire(false);
    Fire(true);  // ignored: the level already has its result
    EXPECT_EQ(Pref("CurrentLevel"), 1);
    EXPECT_EQ(Pref("CounterLevel"), 1);
    EXPECT_EQ(Pref("MoneyPull"), 120);

    const std::vector<std::string> seen = CountUpAndPress<Implementations::UI::LoseScreen>();
    EXPECT_EQ(seen.back(), "120");
    EXPECT_FALSE(Shown<Implementations::UI::WinScreen>());
    // No frame runs between the press and these checks, so the click itself must have started both
    // the sound and the new load.
    EXPECT_TRUE(audio.IsListed("UI loading screen"));
    EXPECT_FALSE(recorder->Last<LoadingLevelSignal>().isCompleted);

    FinishLoad();
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Persistent", "first", "level1", "level1_ui"}));
    EXPECT_EQ(Pref("CurrentLevel"), 1);
    // The reload has emptied the pull, while the 120 stays in MoneyCounter.
    EXPECT_EQ(Pref("MoneyPull"), 0);
    EXPECT_EQ(Pref("MoneyCounter"), 120);
    EXPECT_EQ(UpgradeScreenLabel(1), "LEVEL 1");
    // The loader stopped the sound; a fading stop leaves the list a little later.
    EXPECT_TRUE(RunUntil([&] { return !audio.IsListed("UI loading screen"); }, 120));
}

// A game whose store waits 1.5 s for another program before it stops.
class GameOnAHeldStore : public GameFlow {
protected:
    GameOnAHeldStore() : GameFlow(std::chrono::milliseconds(1500)) {}

    // Another program takes the store's write lock now and lets go after
    // `heldFor` (never, when it is zero, until the test ends).
    void HoldStore(std::chrono::milliseconds heldFor) {
        ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &_other), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, although nothing is written. Other
        // connections can still read, which lets OnDisk work while the lock is held.
        ASSERT_EQ(sqlite3_exec(_other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        if (heldFor.count() > 0) {
            // The release needs its own thread because the test thread is busy inside Win, waiting
            // for the store.
            _release = std::thread([this, heldFor] {
                std::this_thread::sleep_for(heldFor);
                Release();
            });
        }
    }
    ~GameOnAHeldStore() override {
        // Joining comes first: destroying a joinable thread ends the process, and Release must not
        // touch _other while the thread may be using it. All this runs before the base class
        // destroys the game, so the lock is gone by then.
        if (_release.joinable()) {
            _release.join();
        }
        Release();
    }

    // Plays level 1 to its start with the autoplay's level report listening.
    void StartLevelOne() {
        // Created before the load finishes, so the report is already listening when the level
        // starts.
        report = std::make_unique<Implementations::Autoplay::LevelReport>(
            game->Project().Resolve<platform::SignalBus>(), game->Project(), game->World().GetClock(), printed);
        FinishLoad();
        report->Poll();
        PressStart(1);
    }
    // The level's win, sent as the route's end sends it.
    void Win() {
        Implementations::Game::SendLevelResult(game->Project().Resolve<platform::SignalBus>(), Save(), true);
    }
    std::string OnDisk(const char* key) {
        // Opens the file through a second, read-only connection, so it sees what was committed and
        // not what the game holds in memory. A missing key reads as an empty string.
        return platform::SqlitePreferencesStore::OpenReadOnly(data / "prefs.sqlite3")->Get(key, "");
    }
    std::string AnalyticsLog() {
        std::ifstream in(data / "analytics.jsonl");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Declared before report, which writes into it, so it is destroyed after it.
    std::ostringstream printed;
    std::unique_ptr<Implementations::Autoplay::LevelReport> report;

private:
    void Release() {
        // Clearing the pointer makes a second call harmless; the destructor calls this even when
        // the thread has already released the lock.
        if (_other != nullptr) {
            sqlite3_exec(_other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(_other);
            _other = nullptr;
        }
    }

    sqlite3* _other = nullptr;
    std::thread _release;
};

TEST_F(GameOnAHeldStore, AResultWaitsForAStoreHeldForAMomentAndIsOnDiskBeforeItIsReported) {
    StartLevelOne();
    // Held for 500 ms against a waiting time of 1500 ms, so the save should succeed on a later
    // try.
    HoldStore(std::chrono::milliseconds(500));
    Win();
    EXPECT_EQ(game->StoreFailure(), "");
    // Read directly after Win with no frame in between, so the result must have reached the disk
    // before Win returned.
    EXPECT_EQ(OnDisk("MoneyPull"), "145");
    EXPECT_EQ(OnDisk("MoneyCounter"), "145");
    EXPECT_EQ(OnDisk("CounterLevel"), "2");
    EXPECT_EQ(OnDisk("CurrentLevel"), "2");
    EXPECT_NE(printed.str().find("level 1: won"), std::string::npos) << printed.str();
    EXPECT_NE(printed.str().find("145 banked"), std::string::npos) << printed.str();
    EXPECT_NE(AnalyticsLog().find("gameFinished"), std::string::npos);
    // The run goes on: the win screen comes.
    EXPECT_TRUE(RunUntil([&] { return Shown<Implementations::UI::WinScreen>(); }));
}

TEST_F(GameOnAHeldStore, AStoreHeldForGoodStopsTheGameWithNothingReportedAsSaved) {
    StartLevelOne();
    // Zero means no release thread, so the lock outlasts the 1.5 seconds and the save has to give
    // up.
    HoldStore(std::chrono::milliseconds(0));
    Win();
    const std::string failure = game->StoreFailure();
    // The failure text must name the store's file and the lock as the cause, and fit on one line.
    EXPECT_NE(failure.find((data / "prefs.sqlite3").string()), std::string::npos) << failure;
    EXPECT_NE(failure.find("locked"), std::string::npos) << failure;
    EXPECT_EQ(failure.find('\n'), std::string::npos) << failure;
    // Neither the level line nor the analytics event claims a result the
    // disk does not hold.
    EXPECT_EQ(printed.str(), "");
    EXPECT_EQ(AnalyticsLog().find("gameFinished"), std::string::npos) << AnalyticsLog();
    // The disk still holds the values from before the win: an empty pull and counter 1, where the
    // win would have left 145 and 2.
    EXPECT_EQ(OnDisk("MoneyPull"), "0");
    EXPECT_EQ(OnDisk("CounterLevel"), "1");
}

}  // namespace

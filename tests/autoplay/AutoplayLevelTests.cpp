// Whole levels played by the autoplay player through the real game, headless:
// the route's signals come in the order a level runs them, each level ends in
// one result, and the store holds what the levels and the purchases between
// them earned and spent.
#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelReport.h"

#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"
#include "game/SaveManager.h"
#include "game/Signals.h"

#include "platform/content/ContentJson.h"
#include "platform/core/Random.h"
#include "platform/signals/SignalBus.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace Game = Implementations::Game;

const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;

// The four upgradeable stats, the value a fresh store stands for and the step
// one purchase moves each by.
struct Stat {
    const char* key;
    int seed;
    int step;
};
constexpr std::array<Stat, 4> Stats{
    {{"hp", 300, 50}, {"damage", 25, 5}, {"fireRate", 150, -10}, {"overheatLimit", 150, 15}}};

// What the store holds at one moment.
struct Store {
    int counterLevel = 0;
    int currentLevel = 0;
    int money = 0;
    int pull = 0;
    std::map<std::string, int> stat, price, level;
};

struct Fired {
    std::string signal;
    platform::Json fields;
};

// Reads the store through the game's own save manager when a level starts
// and when its result has been banked. It subscribes once the game has
// declared the signals, after the game's own handlers, so it sees the store
// as they left it.
class StoreWatch {
public:
    StoreWatch(platform::SignalBus& bus, platform::Container& project) : _bus(bus), _project(project) {}
    ~StoreWatch() {
        if (_save != nullptr) {
            _bus.Unsubscribe<Game::LevelStartedSignal>(*this, &StoreWatch::OnStarted);
            _bus.Unsubscribe<Game::GameplayResultSignal>(*this, &StoreWatch::OnResult);
        }
    }
    void Poll() {
        if (_save == nullptr && _bus.IsDeclared<Game::LevelStartedSignal>() &&
            _bus.IsDeclared<Game::GameplayResultSignal>() &&
            (_save = _project.TryResolve<Game::SaveManager>()) != nullptr) {
            _bus.Subscribe<Game::LevelStartedSignal>(*this, &StoreWatch::OnStarted);
            _bus.Subscribe<Game::GameplayResultSignal>(*this, &StoreWatch::OnResult);
        }
    }
    std::vector<Store> atStart;
    std::vector<Store> atResult;

private:
    Store Read() const {
        Store store;
        store.counterLevel = _save->GetParameter("CounterLevel", 0);
        store.currentLevel = _save->GetParameter("CurrentLevel", 0);
        store.money = _save->GetParameter("MoneyCounter", 0);
        store.pull = _save->GetParameter("MoneyPull", 0);
        for (const Stat& stat : Stats) {
            const std::string price = std::string(stat.key) + "Price";
            // Read as the game reads them: a missing stat is its seed.
            store.stat[stat.key] = _save->GetParameter(stat.key, stat.seed);
            store.price[stat.key] = _save->GetParameter(price, 0);
            store.level[stat.key] = _save->GetParameter(price + "Level", 0);
        }
        return store;
    }
    void OnStarted(Game::LevelStartedSignal) { atStart.push_back(Read()); }
    void OnResult(Game::GameplayResultSignal signal) {
        atResult.push_back(Read());
        wins += signal.isCompleted ? 1 : 0;
    }

public:
    int wins = 0;

private:

    platform::SignalBus& _bus;
    platform::Container& _project;
    Game::SaveManager* _save = nullptr;
};

struct Played {
    std::vector<Fired> trace;
    std::vector<Store> atStart;
    std::vector<Store> atResult;
    std::vector<std::string> lines;  // the report's line per level
    int purchases = 0;
};

// Boots the game headless on a fresh store and lets the autoplay player play
// until it has won `levels` levels (a lost level is played again), it has
// lost `levels` times, or a level stalls.
Played Play(int levels) {
    app::RegisterAllTypes();
    platform::Random::Seed(1);
    testing_support::TempFolder data;
    app::GameOptions options;
    options.content = ContentPack;
    options.prefs = data / "prefs.sqlite3";
    options.fresh = true;
    options.headless = true;
    options.trace = data / "trace.jsonl";
    Played played;
    std::ostringstream lines;
    {
        app::GameApp game(options, ContentPack);
        game.Boot();
        Implementations::Autoplay::AutoPlayer player(game.World(), game.Events());
        platform::SignalBus& bus = game.Project().Resolve<platform::SignalBus>();
        Implementations::Autoplay::LevelReport report(bus, game.Project(), game.World().GetClock(), lines);
        StoreWatch watch(bus, game.Project());
        // Ten game minutes a level is far more than any level takes.
        const int maxFrames = 60 * 60 * 10 * 2 * levels;
        const auto playing = [&] { return watch.wins < levels && report.Poll() - watch.wins < levels; };
        for (int frame = 0; playing() && frame < maxFrames && !game.BootFailed(); ++frame) {
            watch.Poll();
            game.World().Tick(1.0f / 60);
        }
        played.atStart = watch.atStart;
        played.atResult = watch.atResult;
        played.purchases = player.Purchases();
    }
    std::ifstream in(data / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        const platform::Json entry = platform::Json::parse(line);
        played.trace.push_back({entry.at("signal").get<std::string>(), entry.at("fields")});
    }
    std::istringstream report(lines.str());
    for (std::string line; std::getline(report, line);) {
        played.lines.push_back(line);
    }
    return played;
}

// One level's part of the trace, from its LevelStartedSignal to the next one.
struct LevelTrace {
    std::vector<std::string> road;  // start, reticle shown, fights, result, in order
    std::vector<int> spots;         // the spot of each fight start, in order
    int results = 0;
    int praises = 0;
    int killRewards = 0;
    bool won = false;
};

std::vector<LevelTrace> SplitByLevel(const std::vector<Fired>& trace) {
    std::vector<LevelTrace> levels;
    for (const Fired& f : trace) {
        if (f.signal == "LevelStartedSignal") {
            levels.emplace_back();
        }
        if (levels.empty()) {
            continue;
        }
        LevelTrace& level = levels.back();
        if (f.signal == "LevelStartedSignal" || (f.signal == "AimControllerSignal" && f.fields.at("isEnable") == true)) {
            level.road.push_back(f.signal);
        } else if (f.signal == "StartFightSignal") {
            const bool end = f.fields.at("endFight") == true;
            level.road.push_back(end ? "fight end" : "fight start");
            if (!end) {
                level.spots.push_back(f.fields.at("spotNumber").get<int>());
            }
        } else if (f.signal == "PraiseIconsSignal" && level.results == 0) {
            ++level.praises;
        } else if (f.signal == "GameplayResultSignal") {
            ++level.results;
            level.won = f.fields.at("isCompleted") == true;
            level.road.push_back(f.signal);
        } else if (f.signal == "MoneyCounterSignal" && level.results == 0 &&
                   f.fields.at("changeMoney").get<int>() > 0) {
            level.killRewards += f.fields.at("changeMoney").get<int>();
        }
    }
    return levels;
}

// The route's order, the praise and the single result of one played level,
// and the store's counters and money after it. A lost level may end inside a
// fight; a won one has closed each fight it opened.
void ExpectLevel(const LevelTrace& level, const Store& start, const Store& result, int number) {
    SCOPED_TRACE("level " + std::to_string(number) + (level.won ? ", won" : ", lost"));
    EXPECT_EQ(start.currentLevel, number);
    EXPECT_EQ(level.results, 1);
    ASSERT_GE(level.road.size(), 3u);
    EXPECT_EQ(level.road[0], "LevelStartedSignal");
    EXPECT_EQ(level.road[1], "AimControllerSignal");
    EXPECT_EQ(level.road.back(), "GameplayResultSignal");
    for (std::size_t i = 2; i + 1 < level.road.size(); ++i) {
        EXPECT_EQ(level.road[i], i % 2 == 0 ? "fight start" : "fight end") << "at step " << i;
    }
    for (std::size_t i = 1; i < level.spots.size(); ++i) {
        EXPECT_LT(level.spots[i - 1], level.spots[i]) << "the spots are fought in route order";
    }
    // A result pays the kills' pull plus 25 for every level counted (levels
    // won + 1, as it stood when the level loaded) plus 95, and a win another
    // 25 for every level counted.
    const int earned = level.killRewards + 25 * start.counterLevel * (level.won ? 2 : 1) + 95;
    EXPECT_EQ(result.pull, earned);
    EXPECT_EQ(result.money, start.money + earned);
    EXPECT_EQ(result.stat, start.stat) << "nothing is bought during a level";
    EXPECT_EQ(result.level, start.level);
    if (level.won) {
        EXPECT_EQ(level.road.size() % 2, 1u) << "a fight was opened and never closed";
        EXPECT_GE(level.spots.size(), 2u);
        EXPECT_GE(level.praises, 1);
        EXPECT_GT(level.killRewards, 0);
        EXPECT_EQ(result.counterLevel, start.counterLevel + 1);
        EXPECT_EQ(result.currentLevel, number % 6 + 1);
    } else {
        EXPECT_EQ(result.counterLevel, start.counterLevel);
        EXPECT_EQ(result.currentLevel, number);
    }
}

TEST(AutoplayLevel, PlaysLevelOneOnAFreshStoreToItsResult) {
    const Played played = Play(1);
    ASSERT_EQ(played.lines.size(), 1u) << "no result";
    const std::vector<LevelTrace> levels = SplitByLevel(played.trace);
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_EQ(played.atStart.size(), 1u);
    ASSERT_EQ(played.atResult.size(), 1u);
    const Store& start = played.atStart[0];
    EXPECT_EQ(start.counterLevel, 1);
    EXPECT_EQ(start.money, 0);
    EXPECT_EQ(played.purchases, 0) << "a fresh store has no money to spend";
    EXPECT_EQ(start.stat, (std::map<std::string, int>{{"hp", 300}, {"damage", 25}, {"fireRate", 150},
                                                       {"overheatLimit", 150}}));
    ExpectLevel(levels[0], start, played.atResult[0], 1);
    EXPECT_TRUE(levels[0].won);
    EXPECT_EQ(played.lines[0].rfind("level 1: won in ", 0), 0u) << played.lines[0];
    EXPECT_NE(played.lines[0].find(std::to_string(played.atResult[0].pull) + " money earned, " +
                                   std::to_string(played.atResult[0].money) + " banked"),
              std::string::npos)
        << played.lines[0];
}

TEST(AutoplayLevel, PlaysTheSixLevelsInARowBuyingUpgradesBetweenThem) {
    constexpr int Levels = 6;
    const Played played = Play(Levels);
    for (const std::string& line : played.lines) {
        std::cout << line << '\n';
    }
    const std::vector<LevelTrace> levels = SplitByLevel(played.trace);
    const std::size_t results = played.lines.size();
    ASSERT_EQ(levels.size(), results);
    ASSERT_EQ(played.atStart.size(), results);
    ASSERT_EQ(played.atResult.size(), results);
    // A lost level is played again; the next one follows a win.
    int number = 1;
    for (std::size_t i = 0; i < results; ++i) {
        ExpectLevel(levels[i], played.atStart[i], played.atResult[i], number);
        number += levels[i].won ? 1 : 0;
    }
    ASSERT_EQ(number, Levels + 1) << "the six levels were not all won";

    // Between two levels, on the upgrade screen: every purchase takes the
    // cheapest stat's price from the bank, moves the stat by its step and its
    // upgrade level by one, and buying goes on while a price is affordable.
    int bought = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < results; ++i) {
        SCOPED_TRACE("after result " + std::to_string(i + 1));
        const Store& before = played.atResult[i];
        const Store& after = played.atStart[i + 1];
        std::map<std::string, int> price = before.price;
        std::map<std::string, int> count;
        int money = before.money;
        int here = 0;
        // The trace between this level's result and the next start.
        while (at < played.trace.size() && played.trace[at].signal != "GameplayResultSignal") {
            ++at;
        }
        for (++at; at < played.trace.size() && played.trace[at].signal != "LevelStartedSignal"; ++at) {
            const Fired& f = played.trace[at];
            if (f.signal == "MoneyCounterSignal") {
                const int paid = -f.fields.at("changeMoney").get<int>();
                ASSERT_GT(paid, 0) << "only purchases change the money between levels";
                const auto cheapest = std::min_element(price.begin(), price.end(), [](const auto& a, const auto& b) {
                    return a.second < b.second;
                });
                EXPECT_EQ(paid, cheapest->second) << "the cheapest upgrade is bought";
                EXPECT_LE(paid, money);
                money -= paid;
                ++here;
            } else if (f.signal == "UpdatePriceSignal" && f.fields.at("audioPlay") == true) {
                const std::string stat = f.fields.at("statName").get<std::string>();
                price[stat] = f.fields.at("newPrice").get<int>();
                ++count[stat];
            }
        }
        EXPECT_EQ(after.money, money);
        EXPECT_EQ(after.price, price);
        // While no level has been won the upgrade screen shows only start (a
        // first level played again after a loss): there is nothing to buy.
        const bool upgradesShown = after.counterLevel > 1;
        if (upgradesShown && here < Implementations::Autoplay::AutoPlayer::MaxPurchasesPerScreen) {
            for (const auto& [stat, next] : price) {
                EXPECT_GT(next, money) << stat << " was affordable and not bought";
            }
        }
        for (const Stat& stat : Stats) {
            EXPECT_EQ(after.level.at(stat.key), before.level.at(stat.key) + count[stat.key]) << stat.key;
            EXPECT_EQ(after.stat.at(stat.key), before.stat.at(stat.key) + stat.step * count[stat.key]) << stat.key;
        }
        bought += here;
    }
    EXPECT_EQ(bought, played.purchases);
    EXPECT_GE(bought, Levels - 1) << "each result pays for at least one upgrade";
}

}  // namespace

// Whole levels played headless by the autoplay player on a fresh store: game
// seconds per wall second for one level from boot to its result, and heap
// allocations per frame over 600 frames of a fight once its pools are warm.
#include "autoplay/AutoPlayer.h"

#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"
#include "game/Signals.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/signals/SignalBus.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60;
// A level that runs longer than this has stalled.
constexpr int MaxLevelFrames = 60 * 60 * 10;

// Follows the signals a bench waits for, once the game has declared them.
class Watch {
public:
    explicit Watch(platform::SignalBus& bus) : _bus(bus) {}
    ~Watch() {
        if (_subscribed) {
            _bus.Unsubscribe<Implementations::Game::GameplayResultSignal>(*this, &Watch::OnResult);
            _bus.Unsubscribe<Implementations::Game::StartFightSignal>(*this, &Watch::OnFight);
        }
    }
    void Poll() {
        if (!_subscribed && _bus.IsDeclared<Implementations::Game::GameplayResultSignal>() &&
            _bus.IsDeclared<Implementations::Game::StartFightSignal>()) {
            _bus.Subscribe<Implementations::Game::GameplayResultSignal>(*this, &Watch::OnResult);
            _bus.Subscribe<Implementations::Game::StartFightSignal>(*this, &Watch::OnFight);
            _subscribed = true;
        }
    }
    int results = 0;
    bool fighting = false;

private:
    void OnResult(Implementations::Game::GameplayResultSignal) { ++results; }
    void OnFight(Implementations::Game::StartFightSignal signal) { fighting = !signal.endFight; }

    platform::SignalBus& _bus;
    bool _subscribed = false;
};

struct Run {
    Run() {
        app::RegisterAllTypes();
        platform::Random::Seed(1);
        app::GameOptions options;
        options.content = IRONROUTE_SOURCE_CONTENT_DIR;
        options.prefs = data / "prefs.sqlite3";
        options.fresh = true;
        options.headless = true;
        game = std::make_unique<app::GameApp>(options, IRONROUTE_SOURCE_CONTENT_DIR);
        game->Boot();
        player = std::make_unique<Implementations::Autoplay::AutoPlayer>(game->World(), game->Events());
        watch = std::make_unique<Watch>(game->Project().Resolve<platform::SignalBus>());
    }
    void Tick() {
        game->World().Tick(Frame);
        watch->Poll();
    }

    testing_support::TempFolder data;
    std::unique_ptr<app::GameApp> game;
    std::unique_ptr<Implementations::Autoplay::AutoPlayer> player;
    std::unique_ptr<Watch> watch;
};

// The median of a run's per-level speeds (game seconds per wall second).
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Plays until the next result; the game seconds and wall seconds it took.
bool PlayToResult(Run& run, double& gameSeconds, double& wallSeconds) {
    const int results = run.watch->results;
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (run.watch->results == results && frames < MaxLevelFrames) {
        run.Tick();
        ++frames;
    }
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds = frames * static_cast<double>(Frame);
    return run.watch->results > results;
}

void ReportSpeeds(benchmark::State& state, const std::vector<double>& speeds, double gameSeconds) {
    state.counters["median game s per wall s"] = benchmark::Counter(Median(speeds));
    state.counters["slowest game s per wall s"] =
        benchmark::Counter(speeds.empty() ? 0.0 : *std::min_element(speeds.begin(), speeds.end()));
    state.counters["game s per level"] =
        benchmark::Counter(gameSeconds / static_cast<double>(std::max<std::size_t>(1, speeds.size())));
}

// Level 1 from boot to its result on a fresh store, five times.
void BM_AutoplayWholeLevel(benchmark::State& state) {
    std::vector<double> speeds;
    double totalGame = 0.0;
    for (auto _ : state) {
        Run run;
        double game = 0.0;
        double wall = 0.0;
        if (!PlayToResult(run, game, wall)) {
            state.SkipWithError("the level reached no result");
            break;
        }
        speeds.push_back(game / wall);
        totalGame += game;
    }
    ReportSpeeds(state, speeds, totalGame);
}
BENCHMARK(BM_AutoplayWholeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Levels 1 to 5 in a row on one fresh store, each from the previous result
// (its loading and upgrade screen included) to its own.
void BM_AutoplayFiveLevelsInARow(benchmark::State& state) {
    for (auto _ : state) {
        Run run;
        std::vector<double> speeds;
        double totalGame = 0.0;
        for (int level = 1; level <= 5; ++level) {
            double game = 0.0;
            double wall = 0.0;
            if (!PlayToResult(run, game, wall)) {
                state.SkipWithError(("level " + std::to_string(level) + " reached no result").c_str());
                return;
            }
            speeds.push_back(game / wall);
            state.counters["level " + std::to_string(level) + " game s per wall s"] = benchmark::Counter(game / wall);
            totalGame += game;
        }
        ReportSpeeds(state, speeds, totalGame);
    }
}
BENCHMARK(BM_AutoplayFiveLevelsInARow)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AutoplayFightFrame(benchmark::State& state) {
    Run run;
    int frames = 0;
    while (!run.watch->fighting && run.watch->results == 0 && frames < MaxLevelFrames) {
        run.Tick();
        ++frames;
    }
    if (!run.watch->fighting) {
        state.SkipWithError("the level reached no fight");
        return;
    }
    for (int warm = 0; warm < 120 && run.watch->fighting; ++warm) {
        run.Tick();
    }
    std::uint64_t allocations = 0;
    std::int64_t counted = 0;
    for (auto _ : state) {
        // One frame of a fight an iteration: the drive between two fight
        // spots is played through uncounted. The counted frames'
        // allocations keep their call stacks, to name the sites.
        state.PauseTiming();
        for (int frames = 0; !run.watch->fighting && run.watch->results == 0 && frames < MaxLevelFrames; ++frames) {
            run.Tick();
        }
        state.ResumeTiming();
        if (!run.watch->fighting) {
            continue;  // the level has ended: "fight frames" tells how many were counted
        }
        bench_support::RecordAllocationSites(true);
        const std::uint64_t before = bench_support::AllocationCount();
        run.Tick();
        allocations += bench_support::AllocationCount() - before;
        ++counted;
        bench_support::RecordAllocationSites(false);
    }
    if (allocations > 0) {
        std::fprintf(stderr, "%llu allocations in %lld fight frames; the most frequent sites:\n%s",
                     static_cast<unsigned long long>(allocations), static_cast<long long>(counted),
                     bench_support::AllocationSitesReport(25).c_str());
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                        static_cast<double>(std::max<std::int64_t>(1, counted)));
    state.counters["fight frames"] = benchmark::Counter(static_cast<double>(counted));
}
BENCHMARK(BM_AutoplayFightFrame)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();

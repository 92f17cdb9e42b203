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

#include <chrono>
#include <cstdint>
#include <memory>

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

void BM_AutoplayWholeLevel(benchmark::State& state) {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        Run run;
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (run.watch->results == 0 && frames < MaxLevelFrames) {
            run.Tick();
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += frames * static_cast<double>(Frame);
        if (run.watch->results == 0) {
            state.SkipWithError("the level reached no result");
            break;
        }
    }
    state.counters["game s per wall s"] = benchmark::Counter(wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0);
    state.counters["game s per level"] =
        benchmark::Counter(gameSeconds / static_cast<double>(std::max<std::int64_t>(1, state.iterations())));
}
BENCHMARK(BM_AutoplayWholeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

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
        // Only frames that begin inside the fight count.
        const bool fighting = run.watch->fighting;
        const std::uint64_t before = bench_support::AllocationCount();
        run.Tick();
        if (fighting) {
            allocations += bench_support::AllocationCount() - before;
            ++counted;
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                        static_cast<double>(std::max<std::int64_t>(1, counted)));
    state.counters["fight frames"] = benchmark::Counter(static_cast<double>(counted));
}
BENCHMARK(BM_AutoplayFightFrame)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();

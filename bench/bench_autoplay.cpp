// Whole levels played headless by the autoplay player on a fresh store: game
// seconds per wall second and per CPU second (the process's, which a loaded
// machine does not halve) for one level from boot to its result, each result
// named by the level it was; and heap allocations, sight casts and UI reads
// per frame over 600 frames of a fight once its pools are warm.
#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelReport.h"

#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"
#include "game/Signals.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/signals/SignalBus.h"
#include "support/AllocationCounter.h"
#include "support/AutoplayedGame.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60;
// A level that runs longer than this has stalled.
constexpr int MaxLevelFrames = 60 * 60 * 10;

// The game with the report that prints a line per level result.
struct Run : bench_support::AutoplayedGame {
    Run() {
        report = std::make_unique<Implementations::Autoplay::LevelReport>(Bus(), game->Project(),
                                                                          game->World().GetClock(), lines);
    }
    void Tick() {
        AutoplayedGame::Tick();
        report->Poll();
    }
    // The level of the last result, from its report line ("level <n>: ..."); 0 before one.
    int LastLevel() const {
        const std::string& line = report->LastLine();
        return line.rfind("level ", 0) == 0 ? std::atoi(line.c_str() + 6) : 0;
    }

    std::ostringstream lines;
    std::unique_ptr<Implementations::Autoplay::LevelReport> report;
};

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The median of a run's per-level speeds (game seconds per wall second).
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

struct Played {
    double game = 0.0;
    double wall = 0.0;
    double cpu = 0.0;
};

// Plays until the next result; the game, wall and CPU seconds it took.
bool PlayToResult(Run& run, Played& played) {
    const int results = run.watch->results;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    int frames = 0;
    while (run.watch->results == results && frames < MaxLevelFrames) {
        run.Tick();
        ++frames;
    }
    played.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    played.cpu = CpuSeconds() - cpuStart;
    played.game = frames * static_cast<double>(Frame);
    return run.watch->results > results;
}

void ReportSpeeds(benchmark::State& state, const std::vector<double>& speeds, const std::vector<double>& cpuSpeeds,
                  double gameSeconds) {
    state.counters["median game s per wall s"] = benchmark::Counter(Median(speeds));
    state.counters["median game s per CPU s"] = benchmark::Counter(Median(cpuSpeeds));
    state.counters["slowest game s per wall s"] =
        benchmark::Counter(speeds.empty() ? 0.0 : *std::min_element(speeds.begin(), speeds.end()));
    state.counters["game s per level"] =
        benchmark::Counter(gameSeconds / static_cast<double>(std::max<std::size_t>(1, speeds.size())));
}

// Level 1 from boot to its result on a fresh store, five times.
void BM_AutoplayWholeLevel(benchmark::State& state) {
    std::vector<double> speeds;
    std::vector<double> cpuSpeeds;
    double totalGame = 0.0;
    for (auto _ : state) {
        Run run;
        Played played;
        if (!PlayToResult(run, played)) {
            state.SkipWithError("the level reached no result");
            break;
        }
        speeds.push_back(played.game / played.wall);
        cpuSpeeds.push_back(played.game / played.cpu);
        totalGame += played.game;
    }
    ReportSpeeds(state, speeds, cpuSpeeds, totalGame);
}
BENCHMARK(BM_AutoplayWholeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Five results in a row on one fresh store, each from the previous result
// (its loading and upgrade screen included) to its own. A lost level is
// played again, so each result is named by its own level: "result 4, level 3".
void BM_AutoplayFiveLevelsInARow(benchmark::State& state) {
    for (auto _ : state) {
        Run run;
        std::vector<double> speeds;
        std::vector<double> cpuSpeeds;
        double totalGame = 0.0;
        for (int result = 1; result <= 5; ++result) {
            Played played;
            if (!PlayToResult(run, played)) {
                state.SkipWithError(("result " + std::to_string(result) + " never came").c_str());
                return;
            }
            speeds.push_back(played.game / played.wall);
            cpuSpeeds.push_back(played.game / played.cpu);
            const std::string name = "result " + std::to_string(result) + ", level " + std::to_string(run.LastLevel());
            state.counters[name + " game s per wall s"] = benchmark::Counter(played.game / played.wall);
            state.counters[name + " game s per CPU s"] = benchmark::Counter(played.game / played.cpu);
            totalGame += played.game;
        }
        ReportSpeeds(state, speeds, cpuSpeeds, totalGame);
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
    std::int64_t casts = 0;
    std::int64_t reads = 0;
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
        const int castsBefore = run.player->SightCasts();
        const int readsBefore = run.player->ScreenReads();
        run.Tick();
        allocations += bench_support::AllocationCount() - before;
        casts += run.player->SightCasts() - castsBefore;
        reads += run.player->ScreenReads() - readsBefore;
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
    const double fightFrames = static_cast<double>(std::max<std::int64_t>(1, counted));
    state.counters["sight casts/frame"] = benchmark::Counter(static_cast<double>(casts) / fightFrames);
    state.counters["UI reads/frame"] = benchmark::Counter(static_cast<double>(reads) / fightFrames);
}
BENCHMARK(BM_AutoplayFightFrame)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();

// One frame of the frame-rate overlay: the counter takes the frame's rate into
// its ring and averages it, and the label is made from the prepared texts.
#include "debug/FpsCounter.h"
#include "debug/FpsDisplay.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_FpsCounterAndLabel(benchmark::State& state) {
    FpsCounter counter;
    counter.frameRange = static_cast<int>(state.range(0));
    FpsDisplay display;
    counter.Sample(1.0f / 60);  // warm: the ring is made on the first frame
    benchmark::DoNotOptimize(display.Label(counter.FPS()));
    float frame = 1.0f / 60;
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        frame = frame == 1.0f / 60 ? 1.0f / 55 : 1.0f / 60;
        counter.Sample(frame);
        benchmark::DoNotOptimize(display.Label(counter.FPS()).data());
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FpsCounterAndLabel)->Arg(69)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();

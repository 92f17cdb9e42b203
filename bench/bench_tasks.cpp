// Flow scheduling costs: resuming many flows that wait for the next frame, and
// a frame's scan over many delays that are not yet due. Both report heap
// allocations per iteration, which must be zero once the queues have grown.
#include "platform/core/Clock.h"
#include "platform/core/Object.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tasks/Waits.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using namespace platform;

class Owner : public Object {
public:
    std::uint64_t resumes = 0;
    Task Loop() {
        for (;;) {
            co_await NextFrame();
            ++resumes;
        }
    }
    Task Wait(int milliseconds) { co_await Delay(milliseconds); }
};

void ResumeNextFrameFlows(benchmark::State& state) {
    Clock clock;
    TaskScheduler scheduler(clock);
    Clock::SetCurrent(&clock);
    TaskScheduler::SetCurrent(&scheduler);
    Owner owner;
    for (int i = 0; i < state.range(0); ++i) {
        owner.Loop().Forget();
    }
    ++clock.frameCount;
    scheduler.ResumeFrame();  // let the queues grow to their steady size
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        ++clock.frameCount;
        scheduler.ResumeFrame();
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench_support::AllocationCount() - before) /
        static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    scheduler.Clear();
}
BENCHMARK(ResumeNextFrameFlows)->Arg(10000);

void TickPendingDelays(benchmark::State& state) {
    Clock clock;
    TaskScheduler scheduler(clock);
    Clock::SetCurrent(&clock);
    TaskScheduler::SetCurrent(&scheduler);
    Owner owner;
    for (int i = 0; i < state.range(0); ++i) {
        owner.Wait(1000000).Forget();
    }
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        ++clock.frameCount;
        clock.time += 1.0 / 60.0;
        scheduler.ResumeFrame();
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench_support::AllocationCount() - before) /
        static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    scheduler.Clear();
}
BENCHMARK(TickPendingDelays)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();

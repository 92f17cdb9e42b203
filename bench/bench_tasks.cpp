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

// A scheduler with its clock made current for the benchmark, and the
// allocation count since the steady state began.
class SchedulerRig {
public:
    SchedulerRig() : _scheduler(clock) {
        Clock::SetCurrent(&clock);
        TaskScheduler::SetCurrent(&_scheduler);
    }
    ~SchedulerRig() {
        _scheduler.Clear();
        TaskScheduler::SetCurrent(nullptr);
        Clock::SetCurrent(nullptr);
    }

    void BeginSteadyState() { _allocationsBefore = bench_support::AllocationCount(); }
    void Frame() {
        ++clock.frameCount;
        clock.time += 1.0 / 60.0;
        _scheduler.ResumeFrame();
    }
    void Report(benchmark::State& state) const {
        state.counters["allocs/iter"] =
            benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - _allocationsBefore) /
                               static_cast<double>(state.iterations()));
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }

    Clock clock;
    Owner owner;

private:
    TaskScheduler _scheduler;
    std::uint64_t _allocationsBefore = 0;
};

void ResumeNextFrameFlows(benchmark::State& state) {
    SchedulerRig rig;
    for (int i = 0; i < state.range(0); ++i) {
        rig.owner.Loop().Forget();
    }
    rig.Frame();  // let the queues grow to their steady size
    rig.BeginSteadyState();
    for (auto _ : state) {
        rig.Frame();
    }
    rig.Report(state);
}
BENCHMARK(ResumeNextFrameFlows)->Arg(10000);

void TickPendingDelays(benchmark::State& state) {
    SchedulerRig rig;
    for (int i = 0; i < state.range(0); ++i) {
        rig.owner.Wait(1000000).Forget();
    }
    rig.BeginSteadyState();
    for (auto _ : state) {
        rig.Frame();
    }
    rig.Report(state);
}
BENCHMARK(TickPendingDelays)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();

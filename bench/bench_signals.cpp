// The signal bus against what it replaces: direct virtual calls through an
// interface, and a general-purpose signal library.
#include "platform/signals/SignalBus.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Only amount is read by the receivers; source just travels along as part of the payload.
struct DamageSignal {
    float amount = 0.0f;
    int source = 0;
};

// A receiver as game code writes one: a plain method taking the signal by value.
struct Receiver {
    void OnDamage(DamageSignal signal) { benchmark::DoNotOptimize(total += signal.amount); }
    float total = 0.0f;
};

// The same work behind an interface, for the virtual-call baseline.
struct IDamageListener {
    virtual ~IDamageListener() = default;
    virtual void OnDamage(const DamageSignal& signal) = 0;
};

// Adds where ListenerB subtracts, so the two overrides have different bodies and a call through
// the interface has two possible targets.
struct ListenerA final : IDamageListener {
    void OnDamage(const DamageSignal& signal) override { benchmark::DoNotOptimize(total += signal.amount); }
    float total = 0.0f;
};

struct ListenerB final : IDamageListener {
    void OnDamage(const DamageSignal& signal) override { benchmark::DoNotOptimize(total -= signal.amount); }
    float total = 0.0f;
};

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_SignalBusFire(benchmark::State& state) {
    platform::SignalBus bus;
    bus.Declare<DamageSignal>();
    // Sized once and never grown, because subscribing hands over a reference to each element and a
    // reallocation would move them.
    std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
    for (Receiver& receiver : receivers) {
        bus.Subscribe(receiver, &Receiver::OnDamage);
    }
    DamageSignal signal{1.0f, 3};
    bus.Fire(signal);  // warm: every lazily made index exists
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        // Makes the compiler assume the signal may have changed, so it cannot fold the constant
        // 1.0 into the receivers.
        benchmark::DoNotOptimize(signal);
        bus.Fire(signal);
    }
    ReportAllocations(state, before);
}
// Two sizes separate fixed cost from cost per receiver: if 1 took 10 ns and 10 took 55 ns, each
// extra receiver would cost 45 / 9 = 5 ns.
BENCHMARK(BM_SignalBusFire)->Arg(1)->Arg(10);

void BM_VirtualCalls(benchmark::State& state) {
    // Mixed concrete types behind pointers the optimiser cannot see through.
    std::vector<std::unique_ptr<IDamageListener>> owned;
    // Plain pointers for the timed loop, while owned keeps the objects alive. Growth of owned
    // moves only the unique_ptrs, so the addresses stored here stay valid. Types alternate, five
    // of each for 10 listeners.
    std::vector<IDamageListener*> listeners;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        owned.push_back(i % 2 == 0 ? std::unique_ptr<IDamageListener>(std::make_unique<ListenerA>())
                                   : std::unique_ptr<IDamageListener>(std::make_unique<ListenerB>()));
        listeners.push_back(owned.back().get());
    }
    benchmark::DoNotOptimize(listeners.data());
    benchmark::ClobberMemory();
    DamageSignal signal{1.0f, 3};
    for (auto _ : state) {
        benchmark::DoNotOptimize(signal);
        for (IDamageListener* listener : listeners) {
            listener->OnDamage(signal);
        }
    }
}
// Ten listeners only, to be read beside the ten-receiver runs of the other two benchmarks.
BENCHMARK(BM_VirtualCalls)->Arg(10);

void BM_BoostSignals2(benchmark::State& state) {
    boost::signals2::signal<void(const DamageSignal&)> damaged;
    std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
    for (Receiver& receiver : receivers) {
        // Each slot holds a reference to its receiver, so the vector must keep its size here too.
        // The work ends in the same OnDamage as on the bus, copy of the signal included.
        damaged.connect([&receiver](const DamageSignal& signal) { receiver.OnDamage(signal); });
    }
    DamageSignal signal{1.0f, 3};
    // One call before counting, as in the bus benchmark, keeps first-call allocations out of the
    // figure.
    damaged(signal);
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(signal);
        damaged(signal);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_BoostSignals2)->Arg(1)->Arg(10);

}  // namespace

BENCHMARK_MAIN();

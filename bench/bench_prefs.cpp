// The cost of one durable preference write: what the game pays on every save,
// since each Set is flushed at once. The figure is dominated by the disk's sync.
#include "platform/prefs/SqlitePreferencesStore.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

using testing_support::TempFolder;

void BM_SqliteSetAndFlush(benchmark::State& state) {
    const TempFolder folder;
    const auto store = platform::SqlitePreferencesStore::Open(folder.Path() / "prefs.sqlite3");
    // About as many keys as a save holds after a few levels.
    for (int index = 0; index < 40; ++index) {
        store->Set("HealthStat" + std::to_string(index), std::to_string(index * 10));
    }
    store->Flush();

    int money = 0;
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        store->Set("MoneyCounter", std::to_string(++money));
        store->Flush();
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
// Real time: the sync waits on the disk, which CPU time would not show.
BENCHMARK(BM_SqliteSetAndFlush)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Counts every heap allocation the program makes, so a benchmark can report the
// allocations per iteration of its steady state. Every benchmark program links
// AllocationCounter.cpp, which replaces the global operator new.
namespace bench_support {

std::uint64_t AllocationCount();

// While on, every allocation's call stack is kept (by site, with a count), to
// show where a steady state that should not allocate does.
void RecordAllocationSites(bool on);
// The `top` most frequent sites kept so far, most frequent first: the count,
// then the callers of operator new as function (file:line), innermost first.
std::string AllocationSitesReport(std::size_t top, std::size_t frames = 6);

}  // namespace bench_support

#pragma once

#include <cstddef>
#include <cstdint>

// Counts every heap allocation the program makes, so a benchmark can report the
// allocations per iteration of its steady state. Every benchmark program links
// AllocationCounter.cpp, which replaces the global operator new.
namespace bench_support {

std::uint64_t AllocationCount();

}  // namespace bench_support

#pragma once

#include <cstdint>

// This test program replaces the global operator new (AllocationCounter.cpp) so
// a test can check that a call allocates nothing.
namespace game_testing {

std::uint64_t AllocationCount();

}  // namespace game_testing

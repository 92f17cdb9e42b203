#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define IRONROUTE_FRAMES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IRONROUTE_FRAMES_FROM_HEAP 1
#endif
#endif

namespace platform::detail {

// Memory for flow frames. A game starts the same few flows over and over (a
// sound's play, an effect's lifetime, an instantiate), so frames that end are
// kept, by size class, for the next flow of that size instead of going back
// to the heap: once a level has run its busiest moment, starting a flow takes
// no memory. Each thread keeps its own frames. Frames larger than the biggest
// class come from the heap as usual, and so does every frame in builds with
// the address sanitiser, which should see each frame's own lifetime.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;

#ifdef IRONROUTE_FRAMES_FROM_HEAP
inline constexpr bool KeepsFrames = false;
#else
inline constexpr bool KeepsFrames = true;
#endif
// The biggest frame that is kept.
inline constexpr std::size_t LargestKeptFrame = 2048;

}  // namespace platform::detail

/*
 * Recycles flow frames through per-thread free lists, one for each 64-byte size class.
 * AllocateFrame pops the most recently freed frame of the class or asks the heap; FreeFrame pushes
 * it back, picking the list from the size, so both calls must get the same size. With
 * IRONROUTE_FRAMES_FROM_HEAP defined, both go straight to the heap.
 */
#include "platform/tasks/FrameAllocator.h"

#include <array>
#include <new>

namespace platform::detail {
#ifndef IRONROUTE_FRAMES_FROM_HEAP
namespace {

constexpr std::size_t ClassSize = 64;
constexpr std::size_t ClassCount = LargestKeptFrame / ClassSize;

struct FreeFrameLink {
    FreeFrameLink* next;
};

// The kept frames of one thread, freed when the thread ends.
struct KeptFrames {
    KeptFrames() = default;
    KeptFrames(const KeptFrames&) = delete;
    KeptFrames& operator=(const KeptFrames&) = delete;
    ~KeptFrames() {
        for (FreeFrameLink*& head : heads) {
            while (head != nullptr) {
                FreeFrameLink* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
    std::array<FreeFrameLink*, ClassCount> heads{};
};

KeptFrames& Kept() {
    thread_local KeptFrames kept;
    return kept;
}

// The class a frame of `size` bytes falls in; ClassCount when it is too big to keep.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / ClassSize; }

}  // namespace
#endif

void* AllocateFrame(std::size_t size) {
#ifndef IRONROUTE_FRAMES_FROM_HEAP
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass < ClassCount) {
        FreeFrameLink*& head = Kept().heads[sizeClass];
        if (head != nullptr) {
            FreeFrameLink* frame = head;
            head = frame->next;
            return frame;
        }
        // Takes the full class size, because a later request of the same class may be larger: 65
        // bytes get 128, which can then serve 100.
        return ::operator new((sizeClass + 1) * ClassSize);
    }
#endif
    return ::operator new(size);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
#ifndef IRONROUTE_FRAMES_FROM_HEAP
    const std::size_t sizeClass = ClassOf(size);
    if (frame != nullptr && sizeClass < ClassCount) {
        FreeFrameLink*& head = Kept().heads[sizeClass];
        // The link is built in the dead frame's own first bytes, so keeping a frame allocates
        // nothing.
        head = ::new (frame) FreeFrameLink{head};
        return;
    }
#endif
    (void)size;
    ::operator delete(frame);
}

}  // namespace platform::detail

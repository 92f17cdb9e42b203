/*
 * Collects coloured segments in one list shared by the whole process, behind a flag that Add and
 * AddBox check before storing anything. Segments pile up until Clear is called or the lines are
 * hidden.
 */
#include "platform/render/DebugLines.h"

namespace platform {
namespace {

struct State {
    bool shown = false;
    std::vector<DebugSegment> lines;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

bool DebugLines::Shown() { return Shared().shown; }

void DebugLines::SetShown(bool shown) {
    Shared().shown = shown;
    if (!shown) {
        // Otherwise showing the lines again would start with old segments.
        Shared().lines.clear();
    }
}

void DebugLines::Add(const Vector3& from, const Vector3& to, const Color& color) {
    if (Shared().shown) {
        Shared().lines.push_back({from, to, color});
    }
}

void DebugLines::AddBox(const Bounds& box, const Color& color) {
    if (!Shared().shown) {
        return;
    }
    const Vector3 low = box.Min();
    const Vector3 high = box.Max();
    // Bits 0, 1 and 2 of i pick the high x, y and z: corner 5 is high x, low y, high z.
    auto corner = [&](int i) {
        return Vector3(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
    };
    for (int i = 0; i < 8; ++i) {
        for (const int bit : {1, 2, 4}) {
            // Going only from a clear bit to a set one adds each edge once: 8 * 3 / 2 = 12.
            if ((i & bit) == 0) {
                Add(corner(i), corner(i | bit), color);
            }
        }
    }
}

const std::vector<DebugSegment>& DebugLines::Lines() { return Shared().lines; }

void DebugLines::Clear() { Shared().lines.clear(); }

}  // namespace platform

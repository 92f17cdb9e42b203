#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace platform {

struct DebugSegment {
    Vector3 from;
    Vector3 to;
    Color color;
};

// A frame's worth of coloured world-space segments (collider outlines,
// contacts, casts; physics hands its debug picture over with AddAll) that the
// window draws over the world while they are shown
// (F3 toggles it; hidden at start). While hidden, adding does nothing, so
// headless runs never collect any. The window clears the list each frame
// after drawing it.
class DebugLines {
public:
    static bool Shown();
    static void SetShown(bool shown);

    static void Add(const Vector3& from, const Vector3& to, const Color& color);
    // Any segments with `from`, `to` and `color` (the physics debug picture's lines).
    template <class Segments>
    static void AddAll(const Segments& segments) {
        if (Shown()) {
            for (const auto& segment : segments) {
                Add(segment.from, segment.to, segment.color);
            }
        }
    }
    // The twelve edges of a box.
    static void AddBox(const Bounds& box, const Color& color);

    static const std::vector<DebugSegment>& Lines();
    static void Clear();
};

}  // namespace platform

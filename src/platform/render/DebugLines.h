#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace platform {

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

// A frame's worth of coloured world-space segments (collider outlines,
// contacts, casts) that the window draws over the world while they are shown
// (F3 toggles it; hidden at start). While hidden, adding does nothing, so
// headless runs never collect any. The window clears the list each frame
// after drawing it.
class DebugLines {
public:
    static bool Shown();
    static void SetShown(bool shown);

    static void Add(const Vector3& from, const Vector3& to, const Color& color);
    // The twelve edges of a box.
    static void AddBox(const Bounds& box, const Color& color);

    static const std::vector<DebugLine>& Lines();
    static void Clear();
};

}  // namespace platform

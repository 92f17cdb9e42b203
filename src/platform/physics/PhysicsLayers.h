#pragma once

#include <cstdint>

namespace platform {

// A set of physics layers, one bit per layer 0-31 (layer 3 is mask 8).
using LayerMask = std::uint32_t;

// The layers the engine itself gives a meaning to. Every other layer is the
// content's to name (see PhysicsSettings).
struct Layers {
    static constexpr int Default = 0;
    // Colliders on this layer collide as usual but casts skip them unless a
    // mask names the layer explicitly.
    static constexpr int IgnoreCasts = 2;
    static constexpr int Count = 32;

    static constexpr LayerMask All = 0xFFFFFFFFu;
    // What casts see when the caller gives no mask: every layer but IgnoreCasts.
    static constexpr LayerMask DefaultCastLayers = All & ~(1u << IgnoreCasts);

    static constexpr LayerMask MaskOf(int layer) { return layer >= 0 && layer < Count ? 1u << layer : 0u; }
};

}  // namespace platform

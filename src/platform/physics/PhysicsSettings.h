#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/math/MathTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One named layer of the content and the layers it does not collide with.
struct PhysicsLayer {
    std::string name;
    int index = 0;
    std::vector<std::string> ignores;  // names of layers this one passes through

    static void Describe(TypeSchema<PhysicsLayer>& schema);
};

// The physics configuration asset: gravity and the named layers with their
// collision matrix (every pair collides unless one of the two ignores the
// other). Layers 0 "Default" and 2 "IgnoreCasts" are named even when the
// content leaves them out. Checked when it loads: indices 0-31, names unique
// and known to every ignore list.
struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    std::vector<PhysicsLayer> layers;

    static void Describe(TypeSchema<PhysicsSettings>& schema);

    // The index of a named layer, or nothing.
    std::optional<int> LayerIndex(std::string_view name) const;
};

}  // namespace platform

#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/math/Color.h"

namespace platform {

// How a surface looks: its colour (alpha blends it when `transparent` is set),
// and the light it gives off whatever the lighting (glows, muzzle flashes).
// Authored as a configuration asset; renderers share one until a renderer
// asks for its own copy (see MaterialList).
struct Material {
    static void Describe(TypeSchema<Material>& schema) {
        schema.Field("color", &Material::color)
            .Field("emission", &Material::emission)
            .Field("transparent", &Material::transparent);
    }

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    bool transparent = false;

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace platform

#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace platform {

// The sun of a scene: a directional light shining along its object's forward
// axis, the ambient light that fills the shadows, and the sky colour the
// picture is cleared to. The most recently enabled light is the one drawn
// with, so a level's light replaces the menu's while the level is loaded.
class Light final : public Component {
public:
    static void Describe(TypeSchema<Light>& schema) {
        schema.Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("ambientColor", &Light::ambientColor)
            .Field("skyColor", &Light::skyColor);
    }

    Light() = default;
    Light(const Light& other) = default;
    ~Light() override;

    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambientColor{0.35f, 0.38f, 0.42f, 1.0f};
    Color skyColor{0.53f, 0.72f, 0.90f, 1.0f};

    // The direction the light travels, in world space.
    Vector3 Direction() const;

    // The light to draw with: the most recently enabled one, or null.
    static Light* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform

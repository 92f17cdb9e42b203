#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"

// A test of the machine gun's cast: one sphere along the object's forward
// axis against physics layer 3, logging the name of what it hits. Only an
// authored event calls it (Press), from a test scene.
class TestShoot final : public platform::Component {
public:
    static constexpr float Radius = 0.2f;
    static constexpr int ShootLayer = 3;

    static void Describe(platform::TypeSchema<TestShoot>& schema) { schema.Method("Press", &TestShoot::Press); }

private:
    void Press();
};

#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <cmath>

namespace testing_support {

// A world with one scene that a test pumps with a fixed frame delta, or runs
// to a point in time or until a condition holds.
class TestWorld {
public:
    static constexpr float FrameDelta = 1.0f / 60.0f;

    TestWorld() : scene(world.CreateScene("Test")) {}

    void Frames(int count, float delta = FrameDelta) {
        for (int i = 0; i < count; ++i) {
            world.Tick(delta);
        }
    }

    // Pumps frames until `seconds` of real time have passed since now.
    void RunFor(double seconds, float delta = FrameDelta) {
        const double end = world.GetClock().unscaledTime + seconds;
        while (world.GetClock().unscaledTime + 1e-9 < end) {
            world.Tick(delta);
        }
    }

    // Pumps frames until `condition` holds; false when it still fails after `maxFrames`.
    template <typename Condition>
    bool RunUntil(Condition condition, int maxFrames = 100000, float delta = FrameDelta) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            world.Tick(delta);
        }
        return condition();
    }

    platform::GameObject& Spawn(const char* name, platform::GameObject* parent = nullptr) {
        return scene.SpawnObject(name, parent);
    }

    platform::World world;
    platform::Scene& scene;
};

}  // namespace testing_support

#pragma once

#include "weapons/WeaponStage.h"

#include "weapons/PlayerProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/RocketLauncher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace weapon_testing {

// A weapon stage whose rocket pool makes rockets, with a launcher's scene
// (`objects`, the body of its "objects" list) loaded and started, and the
// rocket cooldown values it publishes recorded.
class LauncherFixture : public ::testing::Test {
protected:
    explicit LauncherFixture(const std::string& objects) {
        stage.service.Serve("rocket", [this] {
            platform::GameObject& object = stage.test.scene.SpawnObject("rocket");
            object.SetActive(false);
            auto& projectile = object.AddComponent<Projectile>();
            projectile.SetStrategy(std::make_unique<PlayerProjectile>());
            return &projectile;
        });
        stage.Load(objects);
        stage.test.Frames(1);
        stage.recorder.Listen<TimerRocketLauncherSignal>();
    }

    // The cooldown values recorded so far, in the order they were published.
    std::vector<float> Timers() {
        std::vector<float> values;
        for (const auto& signal : stage.recorder.All<TimerRocketLauncherSignal>()) {
            values.push_back(signal.cooldown);
        }
        return values;
    }

    WeaponStage stage;
};

}  // namespace weapon_testing

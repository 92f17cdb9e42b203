/*
 * Clicks the buttons of the debug scene and checks what their authored events do to the crates,
 * the marker and the log. Click fires a button, Steps advances the world at 0.02 s a frame, and
 * the lookups find objects by name in the loaded scene. Force needs steps before it shows in a
 * position, while resetting and shooting are checked right after the click.
 */
#include "debug/Force.h"
#include "debug/Record.h"

#include "ui/HudStage.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using hud_testing::HudStage;
using platform::Vector3;

constexpr const char* DebugSceneGuid = "22a183f034f9473e859f7ba88e984dec";

// The shipped debug test scene in a world with physics; its buttons are the
// authored events that reach the rig and the test cast.
struct DebugScene : testing::Test {
    // The body runs after the members are built, so the physics world already exists when the
    // scene's bodies and colliders are loaded.
    DebugScene() { scene = &stage.Load(DebugSceneGuid); }

    void Click(const char* button) { HudStage::Find<platform::Button>(*scene, button).Click(); }
    platform::Rigidbody& Crate(const char* name) { return HudStage::Find<platform::Rigidbody>(*scene, name); }
    const Record& Marker() { return HudStage::Find<Record>(*scene, "Force Rig"); }
    void Steps(int count) { stage.world.Frames(count, 0.02f); }

    HudStage stage;
    platform::PhysicsWorld physics{stage.world.world};
    platform::Scene* scene = nullptr;
};

TEST_F(DebugScene, PushPullsTheBodiesTowardTheRigAndResetPutsThemBack) {
    EXPECT_FALSE(Marker().Enabled());
    Click("Push Button");
    EXPECT_TRUE(Marker().Enabled());
    EXPECT_FALSE(Crate("crateA").IsKinematic());
    // Ten steps are 0.2 s, time enough for the force to move both crates measurably.
    Steps(10);
    const Vector3 a = Crate("crateA").GetTransform().Position();
    const Vector3 b = Crate("crateB").GetTransform().Position();
    EXPECT_LT(a.x, 4) << "the force is the offset to the rig times _force";
    EXPECT_LT(b.z, 6);
    // Both differences are negative, so the smaller one is the longer way travelled: crateB starts
    // 6 away and crateA 4.
    EXPECT_LT(b.z - 6, a.x - 4) << "the farther body takes the larger force";

    Click("Reset Button");
    EXPECT_FALSE(Marker().Enabled());
    for (const auto& [name, start] : {std::pair{"crateA", Vector3{4, 0, 0}}, std::pair{"crateB", Vector3{0, 0, 6}}}) {
        const platform::Rigidbody& crate = Crate(name);
        EXPECT_TRUE(crate.IsKinematic()) << name;
        EXPECT_EQ(crate.Velocity(), (Vector3{0, 0, 0})) << name;
        EXPECT_EQ(crate.GetTransform().Position(), start) << name;
    }
    Steps(10);
    EXPECT_EQ(Crate("crateA").GetTransform().Position(), (Vector3{4, 0, 0})) << "at rest until pushed again";
}

TEST_F(DebugScene, ShootLogsTheFirstColliderOnLayer3AlongItsForwardAxis) {
    testing_support::LogCapture log;
    Click("Shoot Button");
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"Shoot Target"}) << "the wall on layer 0 is passed through";
    // Taking the target away leaves the wall in place, so a shot that hit other layers would now
    // log something.
    HudStage::Object(*scene, "Shoot Target").SetActive(false);
    log.Clear();
    Click("Shoot Button");
    EXPECT_TRUE(log.Infos().empty()) << "nothing on layer 3: nothing logged";
}

}  // namespace

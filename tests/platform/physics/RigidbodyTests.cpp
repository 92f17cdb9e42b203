/*
 * Runs small rigid body scenes and compares velocities, positions and sleep state with values
 * worked out from the laws of motion. A step is 0.02 s, so 50 steps are one second. Control passes
 * both ways between transforms and the simulation: a dynamic body writes its transform during a
 * step, while a transform set by game code moves the body, and a kinematic body is driven by its
 * transform alone. RunPile builds its whole world anew on each call, which lets the determinism
 * test compare two independent runs.
 */
#include "support/PhysicsTestWorld.h"

#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace platform;
using PhysicsTest = testing_support::PhysicsTestWorld;

namespace {

TEST(Rigidbody, EachForceModeChangesVelocityByItsRule) {
    struct Case {
        ForceMode mode;
        float expected;  // dv for a 10 N push on 2 kg over one 0.02 s step
    };
    // Force and Acceleration are spread over the step, Force and Impulse are divided by the mass.
    // For 10 on 2 kg that gives 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 10.0f * 0.02f / 2.0f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsTest test;
        Rigidbody& body = test.Crate("crate", {0, 0, 0}, 2.0f);
        body.SetUseGravity(false);
        body.SetAngularDrag(0);
        body.AddForce({10, 0, 0}, c.mode);
        test.Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-5f);
        // No force is added before this second step. If the first push were still stored, the
        // Force case would now read 0.2 instead of 0.1.
        test.Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-5f) << "a force acts for one step only";
    }
}

TEST(Rigidbody, AJointToNoBodyHoldsItsAnchorWhereItWas) {
    for (const Joint::Kind kind : {Joint::Kind::Hinge, Joint::Kind::ConeTwist}) {
        SCOPED_TRACE(static_cast<int>(kind));
        PhysicsTest test;
        Rigidbody& lamp = test.Crate("lamp", {3, 5, 0});
        Joint& joint = lamp.GetGameObject().AddComponent<Joint>();
        joint.SetKind(kind);
        // The anchor is in the lamp's own space, so with the lamp at (3, 5, 0) it is the world
        // point (3, 5.5, 0). With no connected body, that point must stay fixed.
        joint.SetAnchor({0, 0.5f, 0});
        // One second is long enough to tell: a lamp that was not held would have dropped almost
        // five units.
        test.Steps(50);
        const Vector3 anchor = lamp.GetTransform().TransformPoint({0, 0.5f, 0});
        EXPECT_NEAR(anchor.x, 3.0f, 0.05f);
        EXPECT_NEAR(anchor.y, 5.5f, 0.05f) << "it hangs from its anchor, not from the world's origin";
    }
}

TEST(Rigidbody, ADynamicBodyWritesItsTransformAndGameCodeCanMoveIt) {
    PhysicsTest test;
    Rigidbody& body = test.Crate("crate", {0, 10, 0});
    test.Steps(50);  // one second of free fall
    // The formula gives a fall of 4.905. Moving by the already updated velocity in 50 steps gives
    // 9.81 * 0.0004 * 1275 = 5.00, and the tolerance of 0.15 covers that difference.
    EXPECT_NEAR(body.GetTransform().Position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 0.05f);

    body.GetTransform().SetPosition({5, 20, 0});
    test.Steps(1);
    EXPECT_NEAR(body.GetTransform().Position().x, 5.0f, 1e-4f) << "a moved transform puts the body there";
    // Even at the speed gained in the fall, one step covers only about 0.2, so the body is still
    // close to 20.
    EXPECT_GT(body.GetTransform().Position().y, 19.0f);
}

TEST(Rigidbody, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    PhysicsTest test;
    Rigidbody& pusher = test.Crate("pusher", {0, 0.5f, 0});
    pusher.SetIsKinematic(true);
    Rigidbody& crate = test.Crate("crate", {2, 0.5f, 0});
    crate.SetUseGravity(false);
    for (int i = 1; i <= 50; ++i) {
        // 0.05 units per 0.02 s step is a speed of 2.5, and after 50 steps the pusher stands at x
        // = 2.5.
        pusher.GetTransform().SetPosition({0.05f * static_cast<float>(i), 0.5f, 0});
        test.Steps(1);
    }
    EXPECT_FLOAT_EQ(pusher.GetTransform().Position().x, 2.5f) << "nothing pushes a kinematic body";
    EXPECT_NEAR(pusher.Velocity().x, 2.5f, 1e-3f) << "its velocity is how its transform moved";
    // Both crates are one unit wide, so the pusher's front face ends at 3.0 and the crate's centre
    // has to be near 3.5 or beyond; 3.4 leaves room for slight overlap.
    EXPECT_GT(crate.GetTransform().Position().x, 3.4f);

    pusher.SetIsKinematic(false);
    pusher.SetUseGravity(false);
    EXPECT_NEAR(pusher.Velocity().x, 2.5f, 1e-3f) << "turned dynamic it goes on as it moved";
}

TEST(Rigidbody, AnExplosionPushesAwayAndFadesToNothingAtItsRadius) {
    PhysicsTest test;
    Rigidbody& near = test.Crate("near", {1, 0, 0});
    Rigidbody& far = test.Crate("far", {0, 0, 6});
    for (Rigidbody* body : {&near, &far}) {
        body->SetUseGravity(false);
        body->AddExplosionForce(100.0f, {0, 0, 0}, 5.0f, 0.0f, ForceMode::Impulse);
    }
    // The push falls off linearly with distance: at 1 of 5 units, 100 * 0.8 = 80. An impulse
    // changes the velocity at once, so no step is needed before reading it. The other crate, at
    // distance 6, lies beyond the radius and must get exactly zero.
    EXPECT_NEAR(near.Velocity().x, 100.0f * (1.0f - 1.0f / 5.0f), 1e-3f);
    EXPECT_FLOAT_EQ(glm::length(far.Velocity()), 0.0f);
}

// A pile of crates tumbling onto the ground and each other.
std::vector<Vector3> RunPile() {
    PhysicsTest test;
    test.Box("ground", {0, -0.5f, 0}, {30, 1, 30});
    std::vector<Rigidbody*> crates;
    // Four layers of ten crates, each layer two rows of five. For example, i = 27 is column 2, row
    // 1, layer 2: x = 2.1, z = 1.1, y = 3.4. The turn grows with i, so no two crates start at the
    // same angle.
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 5) * 1.05f;
        const float z = static_cast<float>((i / 5) % 2) * 1.1f;
        Rigidbody& crate = test.Crate("crate", {x, 1.0f + static_cast<float>(i / 10) * 1.2f, z});
        crate.GetTransform().Rotate({0, static_cast<float>(i * 7), static_cast<float>(i * 3)});
        crates.push_back(&crate);
    }
    // A hard sideways kick to a crate in the lowest layer, so that the pile collides instead of
    // just settling.
    crates[3]->AddForce({200, 0, 50}, ForceMode::Impulse);
    test.Steps(150);
    // Positions are copied out because the crates belong to the test world, which ends with this
    // function.
    std::vector<Vector3> positions;
    for (Rigidbody* crate : crates) {
        positions.push_back(crate->GetTransform().Position());
    }
    return positions;
}

TEST(Rigidbody, TheSameSceneGivesTheSamePositionsBitForBit) {
    const std::vector<Vector3> first = RunPile();
    const std::vector<Vector3> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    // Compares raw bytes, stricter than ==: even 0 and -0 would differ. The size check before it
    // keeps memcmp from reading past the shorter vector.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vector3)), 0);
    EXPECT_NE(first[3], Vector3(3.15f, 1.0f, 1.1f)) << "and things did move";
}

TEST(Rigidbody, ABodyRestingOnABoxFallsAsleepWhateverItWasBefore) {
    // Each case: the kinematic flag for each stretch of 20 steps before the
    // body is left to rest (the last stretch is always dynamic).
    struct Case {
        const char* name;
        std::vector<bool> kinematic;
    };
    const Case cases[] = {
        {"dynamic from the start", {false}},
        {"kinematic, then dynamic", {true, false}},
        {"dynamic, kinematic, dynamic", {false, true, false}},
    };
    constexpr int SleepWithin = 300;  // steps once it is dynamic: six seconds of game time
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTest test;
        test.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
        // The floor's top is at 0 and the crate's half height is 0.5, so it starts 0.05 above its
        // resting place.
        Rigidbody& body = test.Crate("crate", {0, 0.55f, 0});
        for (bool kinematic : c.kinematic) {
            // A switch of kind must leave nothing behind that keeps the body awake, such as a ban
            // on deactivation from a kinematic stretch.
            body.SetIsKinematic(kinematic);
            test.Steps(20);
        }
        int steps = 0;
        // The step limit turns a body that never falls asleep into a failed check instead of an
        // endless loop.
        while (!body.IsSleeping() && steps < SleepWithin) {
            test.Steps(1);
            ++steps;
        }
        EXPECT_TRUE(body.IsSleeping()) << "still awake after " << steps << " steps at rest";
        EXPECT_NEAR(body.GetTransform().Position().y, 0.5f, 0.05f) << "it rests on the floor";
    }
}

TEST(Rigidbody, BadValuesFromCodeAreRefused) {
    PhysicsTest test;
    Rigidbody& body = test.Crate("crate", {0, 0, 0});
    EXPECT_THROW(body.SetMass(0.0f), std::invalid_argument);
    EXPECT_THROW(body.SetMass(-1.0f), std::invalid_argument);
    auto& sphere = test.Sphere("ball", {0, 0, 0}, 1.0f).GetComponent<SphereCollider>()[0];
    EXPECT_THROW(sphere.SetRadius(-0.1f), std::invalid_argument);
    // A refused value must leave the old radius in place, not a half applied change.
    EXPECT_FLOAT_EQ(sphere.Radius(), 1.0f);
}

TEST(Rigidbody, BodiesAndCollidersEnabledBeforePhysicsExistsJoinIt) {
    testing_support::TestWorld test;
    GameObject& crate = test.Spawn("crate");
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    GameObject& floor = test.Spawn("floor");
    floor.GetTransform().SetPosition({0, -2, 0});
    floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
    // Created after the objects, so it has to find the components that are already enabled. Being
    // declared after the test world, it is also destroyed before the world it refers to.
    PhysicsWorld physics(test.world);
    EXPECT_EQ(physics.BodyCount(), 1u);
    EXPECT_EQ(physics.ColliderCount(), 2u);
    for (int i = 0; i < 100; ++i) {
        test.world.Tick(0.02f);
    }
    // The floor's top is at -2 + 0.5 = -1.5, and the crate's half height puts its centre at -1.
    // Two seconds of ticks are ample for that fall of one unit.
    EXPECT_NEAR(crate.GetTransform().Position().y, -1.0f, 0.05f) << "its collider rides with the body onto the floor";
}

}  // namespace

/*
 * Builds one scene with static, trigger, dynamic and kinematic objects and two joints, steps it
 * briefly, and checks the PhysicsSnapshot taken from it field by field. A snapshot refers to its
 * objects by position in a list: a joint's ends a and b are indices into that list, and a negative
 * b means the joint is held by the world. The test first finds its objects again by their
 * properties, then uses those pointers to check the shapes, flags and joint ends.
 */
#include "support/PhysicsTestWorld.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSnapshot.h"

#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

using namespace platform;
using PhysicsTest = testing_support::PhysicsTestWorld;

namespace {

// A snapshot is what a reference world is rebuilt from: a wrong pose, mass,
// shape or joint end would make that world simulate something else.
TEST(PhysicsSnapshot, DescribesBodiesShapesTriggersAndJointsAsTheyStand) {
    PhysicsTest test;
    test.Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    test.Sphere("zone", {4, 1, 0}, 1.5f, true);
    // The two crates get different masses, 2 and 3, because mass is how they are recognised in the
    // snapshot.
    Rigidbody& hanging = test.Crate("hanging", {0, 3, 0}, 2.0f);
    Rigidbody& swinging = test.Crate("swinging", {2, 3, 0}, 3.0f);
    GameObject& pillar = test.Spawn("pillar");
    pillar.GetTransform().SetPosition({-4, 1, 0});
    pillar.AddComponent<Rigidbody>().SetIsKinematic(true);
    CapsuleCollider& capsule = pillar.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetHeight(2.0f);
    Joint& hinge = swinging.GetGameObject().AddComponent<Joint>();
    hinge.SetKind(Joint::Kind::Hinge);
    hinge.SetConnectedBody(&hanging);
    hinge.SetHingeLimits(-90, 45);
    // No connected body is set, so this joint ties the crate to the world, while the hinge above
    // ties one crate to the other.
    hanging.GetGameObject().AddComponent<Joint>().SetKind(Joint::Kind::ConeTwist);
    // The steps must come before the snapshot: the check for a downward velocity needs gravity to
    // have acted.
    test.Steps(3);

    const PhysicsSnapshot snapshot = test.physics.Snapshot();
    ASSERT_EQ(snapshot.objects.size(), 5u);
    EXPECT_FLOAT_EQ(snapshot.gravity.y, -9.81f);
    // Told apart by what each is, not by where: the joints move the crates.
    const auto find = [&](auto is) -> const PhysicsSnapshot::Object* {
        for (const PhysicsSnapshot::Object& object : snapshot.objects) {
            if (is(object)) {
                return &object;
            }
        }
        return nullptr;
    };
    using Object = PhysicsSnapshot::Object;
    const Object* ground = find([](const Object& o) { return !o.body && o.position.y < 0; });
    const Object* zone = find([](const Object& o) { return !o.body && o.position.x > 3; });
    const Object* crate = find([](const Object& o) { return o.mass == 3.0f; });
    // Mass cannot pick out the pillar, as a kinematic body reports 0; having a body and standing
    // at x = -4 can.
    const Object* post = find([](const Object& o) { return o.body && o.position.x < -3; });
    ASSERT_TRUE(ground != nullptr && zone != nullptr && crate != nullptr && post != nullptr);

    EXPECT_FALSE(ground->body);
    ASSERT_EQ(ground->shapes.size(), 1u);
    EXPECT_EQ(ground->shapes[0].kind, PhysicsSnapshot::Shape::Kind::Box);
    EXPECT_FLOAT_EQ(ground->shapes[0].halfExtents.x, 10.0f);
    EXPECT_NE(zone->collisionFlags & btCollisionObject::CF_NO_CONTACT_RESPONSE, 0) << "a trigger pushes nothing";
    EXPECT_FLOAT_EQ(zone->shapes.at(0).radius, 1.5f);
    EXPECT_TRUE(crate->body);
    EXPECT_GT(crate->localInertia.x, 0.0f);
    EXPECT_LT(crate->linearVelocity.y, 0.0f) << "it has begun to fall";
    EXPECT_NEAR(crate->position.x, swinging.GetTransform().Position().x, 1e-4f);
    EXPECT_NEAR(crate->position.y, swinging.GetTransform().Position().y, 1e-4f);
    EXPECT_FLOAT_EQ(post->mass, 0.0f) << "a kinematic body has no mass to the solver";
    EXPECT_NE(post->collisionFlags & btCollisionObject::CF_KINEMATIC_OBJECT, 0);
    EXPECT_EQ(post->shapes.at(0).kind, PhysicsSnapshot::Shape::Kind::Capsule);
    // The collider's height of 2 includes both caps, the snapshot's does not: 2 - 2 * 0.25 = 1.5.
    EXPECT_FLOAT_EQ(post->shapes[0].height, 1.5f) << "between the centres of its caps";

    ASSERT_EQ(snapshot.joints.size(), 2u);
    const PhysicsSnapshot::Joint* toBody = nullptr;
    const PhysicsSnapshot::Joint* toWorld = nullptr;
    // Sorts the joints by what holds their second end. If both fell on the same side, the other
    // pointer would stay null and the assert below would fail.
    for (const PhysicsSnapshot::Joint& joint : snapshot.joints) {
        (joint.b >= 0 ? toBody : toWorld) = &joint;
    }
    ASSERT_TRUE(toBody != nullptr && toWorld != nullptr);
    EXPECT_EQ(toBody->kind, PhysicsSnapshot::Joint::Kind::Hinge);
    // Compares addresses, so index a must lead to the very crate found by mass 3, the one that
    // carries the hinge. End b is then the crate of mass 2.
    EXPECT_EQ(&snapshot.objects.at(static_cast<std::size_t>(toBody->a)), crate);
    EXPECT_FLOAT_EQ(snapshot.objects.at(static_cast<std::size_t>(toBody->b)).mass, 2.0f);
    // The limits were set in degrees and come out in radians: -90 becomes -pi/2 and 45 becomes
    // pi/4.
    EXPECT_NEAR(toBody->lowLimit, -3.14159265f / 2, 1e-5f);
    EXPECT_NEAR(toBody->highLimit, 3.14159265f / 4, 1e-5f);
    EXPECT_EQ(toWorld->kind, PhysicsSnapshot::Joint::Kind::ConeTwist);
    EXPECT_FLOAT_EQ(snapshot.objects.at(static_cast<std::size_t>(toWorld->a)).mass, 2.0f);
}

}  // namespace

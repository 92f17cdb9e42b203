/*
 * Breaks props in a small physics scene, by direct call, by blast and by gunshot, and checks what
 * is left. MakeProp builds a solid body with two hidden pieces below it, and a test then
 * demolishes, activates or shoots it and reads transforms, flags and counters. Contact-free
 * changes such as the demolished flag are read at once, while motion is read after Steps has
 * advanced the simulation.
 */
#include "platform/kits/destruction/DestructionBody.h"
#include "platform/kits/destruction/DestructionBomb.h"
#include "platform/kits/destruction/DestructionGun.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

using namespace platform;
using PhysicsTest = testing_support::PhysicsTestWorld;

namespace {

// A crate-like prop of two fragments, resting until something breaks it.
struct Prop {
    GameObject* object;
    DestructionBody* body;
    GameObject* left;
    GameObject* right;
};

// The pieces sit at x -0.5 and +0.5, the two halves of the 2 wide box. Their gravity is off, so
// sideways motion after a break comes from the demolition alone. Spawn comes last, when the
// fragments are already linked to the body. The scene owns the objects, so the returned pointers
// are good only while the test's world lives.
Prop MakeProp(PhysicsTest& test, const std::string& name, const Vector3& position) {
    GameObject& object = test.scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<Rigidbody>();
    object.AddComponent<BoxCollider>().SetSize({2, 1, 1});
    GameObject& fragments = test.scene.CreateObject(name + " fragments", &object);
    GameObject& left = test.scene.CreateObject("left", &fragments);
    left.GetTransform().SetLocalPosition({-0.5f, 0, 0});
    GameObject& right = test.scene.CreateObject("right", &fragments);
    right.GetTransform().SetLocalPosition({0.5f, 0, 0});
    for (GameObject* piece : {&left, &right}) {
        piece->AddComponent<Rigidbody>().SetUseGravity(false);
        piece->AddComponent<BoxCollider>();
    }
    auto& body = object.AddComponent<DestructionBody>();
    body.SetFragments(&fragments);
    test.scene.Spawn(object);
    return {&object, &body, &left, &right};
}

TEST(DestructionBody, ARestingBodyWaitsUntilActivatedThenFalls) {
    PhysicsTest test;
    Prop prop = MakeProp(test, "prop", {0, 5, 0});
    // Twenty steps of 0.02 s are 0.4 s. Under ordinary gravity a free body drops about 0.8 in that
    // time, so a body that was awake would clearly leave y = 5, and the same wait after Activate
    // brings it below 4.5.
    test.Steps(20);
    EXPECT_FLOAT_EQ(prop.object->GetTransform().Position().y, 5.0f);
    prop.body->Activate();
    test.Steps(20);
    EXPECT_LT(prop.object->GetTransform().Position().y, 4.5f);
}

TEST(DestructionBody, DemolishingSwapsTheBodyForItsFragmentsFlyingApartAndTellsOnce) {
    PhysicsTest test;
    Prop prop = MakeProp(test, "prop", {0, 5, 0});
    EXPECT_FALSE(prop.left->ActiveInHierarchy()) << "fragments wait out of sight";
    int told = 0;
    prop.body->AddDemolishedListener([&](DestructionBody& body) {
        ++told;
        EXPECT_EQ(&body, prop.body);
        body.Demolish();  // again, from inside: nothing
    });
    // The count stays at 1 through three calls: the first one, the nested one from the listener
    // and the repeat after it.
    prop.body->Demolish();
    prop.body->Demolish();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(prop.body->IsDemolished());
    EXPECT_FALSE(prop.object->ActiveSelf());
    EXPECT_TRUE(prop.left->ActiveInHierarchy());
    // The left piece's parent is the fragments object, and that object now has no parent. If it
    // still hung below the prop, deactivating the prop would hide the pieces too.
    EXPECT_EQ(prop.left->Parent()->Parent(), nullptr) << "the fragments now stand in the world";
    test.Steps(10);
    // The pieces start 0.5 from the middle, so each must travel more than 0.1 outwards within ten
    // steps.
    EXPECT_LT(prop.left->GetTransform().Position().x, -0.6f);
    EXPECT_GT(prop.right->GetTransform().Position().x, 0.6f);
}

TEST(DestructionBody, AChainOfBodiesDemolishingEachOtherEnds) {
    PhysicsTest test;
    Prop first = MakeProp(test, "first", {0, 0, 0});
    Prop second = MakeProp(test, "second", {10, 0, 0});
    int told = 0;
    // The listeners call into each other: first tells, second breaks and tells, and its listener
    // calls first again. That last call ends the chain only if first was marked demolished before
    // its listeners ran; otherwise the calls would recurse without end.
    first.body->AddDemolishedListener([&](DestructionBody&) { ++told, second.body->Demolish(); });
    second.body->AddDemolishedListener([&](DestructionBody&) { ++told, first.body->Demolish(); });
    first.body->Demolish();
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(second.body->IsDemolished());
}

TEST(DestructionBomb, ABlastDemolishesBodiesInItsRadiusAndPushesCratesAway) {
    PhysicsTest test;
    // The default blast radius has to reach the prop at distance 2 and stop short of the one at
    // 20.
    Prop near = MakeProp(test, "near", {2, 0, 0});
    Prop far = MakeProp(test, "far", {20, 0, 0});
    Rigidbody& crate = test.Crate("crate", {0, 0, 3});
    crate.SetUseGravity(false);
    auto& bomb = test.Spawn("bomb").AddComponent<DestructionBomb>();
    bomb.Explode();
    EXPECT_EQ(bomb.Explosions(), 1);
    EXPECT_TRUE(near.body->IsDemolished());
    EXPECT_FALSE(far.body->IsDemolished());
    // The velocity is read after a step, so the check holds whether the push acts at once or
    // during the next step.
    test.Steps(1);
    EXPECT_GT(crate.Velocity().z, 0.5f);
}

TEST(DestructionGun, EachShotIsAnImpactAlongItsForwardAxis) {
    PhysicsTest test;
    Prop prop = MakeProp(test, "prop", {0, 0, 10});
    GameObject& camera = test.Spawn("camera");
    auto& gun = camera.AddComponent<DestructionGun>();
    gun.Shoot(1);
    EXPECT_EQ(prop.body->Impacts(), 1);
    EXPECT_TRUE(prop.body->IsDemolished()) << "one hit breaks it by default";
    Prop tough = MakeProp(test, "tough", {20, 0, 10});
    tough.body->SetHitsToDemolish(3);
    // Moving the camera to x = 20 lines its +z axis up with the tough prop, which takes two hits
    // and then the third that breaks it.
    camera.GetTransform().SetPosition({20, 0, 0});
    gun.Shoot(2);
    EXPECT_FALSE(tough.body->IsDemolished());
    gun.Shoot(1);
    EXPECT_TRUE(tough.body->IsDemolished());

    Rigidbody& crate = test.Crate("crate", {40, 0, 30});
    camera.GetTransform().SetPosition({40, 0, 0});
    crate.SetUseGravity(false);
    test.Steps(1);
    gun.Shoot(2);
    // The argument of Shoot is a number of shots: 1 + 2 + 1 + 2 gives 6.
    EXPECT_EQ(gun.ShotsFired(), 6);
    EXPECT_GT(crate.Velocity().z, 0.0f) << "a loose body is pushed along the shot";
    // A yaw of 90 degrees turns the view to +x, where nothing stands beyond x = 40.
    camera.GetTransform().Rotate({0, 90, 0});
    gun.Shoot(1);
    EXPECT_EQ(gun.ShotsFired(), 7) << "a miss is still a shot";
}

}  // namespace

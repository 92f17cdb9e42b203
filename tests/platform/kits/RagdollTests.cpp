/*
 * Checks a jointed puppet in its two states, driven by transforms while alive and by physics once
 * killed. MakeSoldier builds the bone chain, and the tests move the root, cast a ray or call Kill,
 * then read the bones back. Kill switches one way: a second call is allowed and changes nothing.
 */
#include "platform/kits/ragdoll/Ragdoll.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "support/PhysicsTestWorld.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

using namespace platform;
using PhysicsTest = testing_support::PhysicsTestWorld;

namespace {

// A soldier of three bones: hips, a torso joined to them and a head joined to the torso.
struct Soldier {
    GameObject* root;
    Ragdoll* ragdoll;
    GameObject* hips;
    GameObject* torso;
    GameObject* head;
};

// The Ragdoll is added to the root after its bones and joints exist, and the whole tree is spawned
// last. The root has no Rigidbody of its own, so three bones are counted, not four objects.
Soldier MakeSoldier(PhysicsTest& test) {
    GameObject& root = test.scene.CreateObject("soldier");
    root.GetTransform().SetPosition({0, 0, 0});
    // Positions are given in world space although the bones are nested, so the head's 1.95 is its
    // height above the floor and not above the torso.
    const auto bone = [&](const char* name, GameObject& parent, const Vector3& at, float radius) -> GameObject& {
        GameObject& object = test.scene.CreateObject(name, &parent);
        object.GetTransform().SetPosition(at);
        object.SetTag("Enemy");
        object.AddComponent<Rigidbody>();
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(radius);
        capsule.SetHeight(0.5f);
        return object;
    };
    GameObject& hips = bone("hips", root, {0, 1.0f, 0}, 0.15f);
    GameObject& torso = bone("torso", hips, {0, 1.5f, 0}, 0.2f);
    GameObject& head = bone("head", torso, {0, 1.95f, 0}, 0.12f);
    auto& neck = head.AddComponent<Joint>();
    neck.SetConnectedBody(torso.GetComponent<Rigidbody>());
    // Anchors are offsets from the bone that holds the joint. The neck lies at 1.95 - 0.2 = 1.75
    // and the spine at 1.5 - 0.25 = 1.25, half way between hips and torso.
    neck.SetAnchor({0, -0.2f, 0});
    neck.SetAxis({0, 1, 0});
    auto& spine = torso.AddComponent<Joint>();
    spine.SetConnectedBody(hips.GetComponent<Rigidbody>());
    spine.SetAnchor({0, -0.25f, 0});
    spine.SetAxis({0, 1, 0});
    auto& ragdoll = root.AddComponent<Ragdoll>();
    test.scene.Spawn(root);
    return {&root, &ragdoll, &hips, &torso, &head};
}

TEST(Ragdoll, AnimatedBonesFollowTheirTransformsAndAHitFindsTheBoneItStruck) {
    PhysicsTest test;
    Soldier soldier = MakeSoldier(test);
    EXPECT_EQ(soldier.ragdoll->Bones().size(), 3u);
    test.Steps(20);
    EXPECT_FLOAT_EQ(soldier.head->GetTransform().Position().y, 1.95f) << "no gravity while animated";

    // No step runs between this move and the ray, so the query has to see the colliders where the
    // transforms now put them. The ray enters the head at its radius before the centre, 2 - 0.12 =
    // 1.88.
    soldier.root->GetTransform().SetPosition({0, 0, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1.95f, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "head");
    EXPECT_TRUE(hit.collider->CompareTag("Enemy"));
    EXPECT_NEAR(hit.point.z, 2.0f - 0.12f, 0.01f);
}

TEST(Ragdoll, KillingThePuppetMakesItGoLimpKeepingItsVelocity) {
    PhysicsTest test;
    Soldier soldier = MakeSoldier(test);
    // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0.
    test.Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    // Run forward at 3 units a second, as the animation would move it.
    for (int i = 1; i <= 10; ++i) {
        // 0.06 a step at 0.02 s a step is 3 units a second. Only the root is moved, so the bones'
        // speed has to be derived from how their transforms change, and after ten steps the
        // soldier stands at z = 0.6.
        soldier.root->GetTransform().SetPosition({0, 0, 0.06f * static_cast<float>(i)});
        test.Steps(1);
    }
    soldier.ragdoll->Kill();
    EXPECT_TRUE(soldier.ragdoll->IsDead());
    auto& torso = *soldier.torso->GetComponent<Rigidbody>();
    EXPECT_FALSE(torso.IsKinematic());
    EXPECT_NEAR(torso.Velocity().z, 3.0f, 0.01f);

    // Measured before the fall, as the reference for the joint check below.
    const float headToTorso = glm::distance(soldier.head->GetTransform().Position(), soldier.torso->GetTransform().Position());
    // Two seconds leave time to fall and settle. Passing z = 0.9 from 0.6 shows that the carried
    // velocity really moved the body.
    test.Steps(100);
    EXPECT_GT(soldier.torso->GetTransform().Position().z, 0.9f) << "it went on forward as it fell";
    EXPECT_LT(soldier.head->GetTransform().Position().y, 1.0f) << "and it lies on the ground";
    EXPECT_NEAR(glm::distance(soldier.head->GetTransform().Position(), soldier.torso->GetTransform().Position()),
                headToTorso, 0.1f)
        << "the neck joint holds";
    soldier.ragdoll->Kill();  // again: nothing
}

}  // namespace

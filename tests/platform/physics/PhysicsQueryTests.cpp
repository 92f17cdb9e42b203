/*
 * Builds small scenes of boxes, spheres and capsules and checks what the static Physics queries
 * report about them: which collider, at what distance, and in what order. The queries take no
 * world argument, so a PhysicsTestWorld must be alive before one is made; the last test shows the
 * error when there is none. Hits are identified by the name of the collider's GameObject. The cast
 * scenes are laid out along an axis, and a box given no size is one unit wide, so one centred at z
 * = 5 is first met at 4.5.
 */
#include "support/PhysicsTestWorld.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace platform;
using PhysicsTest = testing_support::PhysicsTestWorld;

namespace {

TEST(PhysicsQueries, ARaycastReportsTheNearestColliderWithPointNormalAndDistance) {
    PhysicsTest test;
    test.Box("near", {0, 0, 5});
    test.Box("far", {0, 0, 9});

    RaycastHit hit;
    // The direction has length 2, yet the distance is expected in world units: 5 - 0.5 = 4.5, not
    // 2.25. The cast must therefore not scale its result by the direction's length. The assert
    // stops the test on a miss, because the next line dereferences hit.collider.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f)) << "short of the box";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "a zero direction finds nothing";
    // Infinity times a zero direction component is NaN, so the endless length has to become a
    // finite one before an end point is computed. That finite length must still exceed the roughly
    // 90004.5 units to the near box.
    EXPECT_TRUE(Physics::Raycast({0, 0, -90000}, {0, 0, 1}, hit, std::numeric_limits<float>::infinity()))
        << "an infinite distance is a large finite one";
}

TEST(PhysicsQueries, CastsSkipTriggersCollidersTheyStartInsideDisabledCollidersAndMaskedLayers) {
    // Ray and sphere cast go through the same scene and expectations, so a filter rule changed for
    // only one of them fails here.
    for (const bool sphere : {false, true}) {
        SCOPED_TRACE(sphere ? "sphere cast" : "raycast");
        PhysicsTest test;
        // Reaches from -1 to 1 on each axis, so the ray and the 0.2 sphere both begin inside it.
        // If it counted as a hit, each cast below would return "start".
        test.Box("start", {0, 0, 0}, {2, 2, 2});
        test.Box("trigger", {0, 0, 3}, {1, 1, 1}, true);
        GameObject& disabled = test.Box("disabled", {0, 0, 5});
        GameObject& layered = test.Box("layer3", {0, 0, 7});
        layered.SetLayer(3);
        GameObject& hidden = test.Box("ignoreCasts", {0, 0, 9});
        hidden.SetLayer(Layers::IgnoreCasts);
        test.Box("wall", {0, 0, 11});

        // Gives the name of the first collider hit, or "nothing" so that a miss never touches the
        // collider pointer. No step runs between the changes below and the casts, so each change
        // has to show in the very next query.
        const auto cast = [&](LayerMask mask) {
            RaycastHit hit;
            const bool found = sphere ? Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, Physics::Infinity, mask)
                                      : Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, mask);
            return found ? hit.collider->GetGameObject().Name() : std::string("nothing");
        };
        EXPECT_EQ(cast(Layers::DefaultCastLayers), "disabled");
        disabled.GetComponent<BoxCollider>()->SetEnabled(false);
        EXPECT_EQ(cast(Layers::DefaultCastLayers), "layer3") << "a disabled collider leaves at once";
        EXPECT_EQ(cast(Layers::MaskOf(3)), "layer3");
        // Without layer 3 the next box is "ignoreCasts" at 9. Getting "wall" at 11 shows that
        // DefaultCastLayers leaves the IgnoreCasts layer out, while Layers::All in the next line
        // includes it.
        EXPECT_EQ(cast(~Layers::MaskOf(3) & Layers::DefaultCastLayers), "wall");
        EXPECT_EQ(cast(Layers::All & ~Layers::MaskOf(3)), "ignoreCasts") << "named by the mask, it is seen";
        disabled.SetActive(true);
        disabled.GetComponent<BoxCollider>()->SetEnabled(true);
        EXPECT_EQ(cast(Layers::DefaultCastLayers), "disabled") << "and comes back when enabled";
    }
}

TEST(PhysicsQueries, ASphereCastFindsWhatTheRayPassesBy) {
    PhysicsTest test;
    test.Sphere("beside", {0.5f, 0, 5}, 0.25f);

    RaycastHit hit;
    // The ray passes 0.5 from the centre of a ball of radius 0.25 and misses. The 0.3 sphere
    // touches it, since 0.3 + 0.25 = 0.55 is more than 0.5.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "beside");
    // Distance is how far the cast sphere's centre travels. It touches when the centres are 0.55
    // apart, which is sqrt(0.55² - 0.5²) = 0.23 before z = 5, so at about 4.77.
    EXPECT_GT(hit.distance, 4.5f);
    EXPECT_LT(hit.distance, 5.0f);
}

// The colliders sit on child objects while the Rigidbody sits on their parent. A hit must give the
// child's collider, with its own name and tag, and still lead to the parent's body.
TEST(PhysicsQueries, AHitOnABodyOfSeveralCollidersNamesThePartItStruck) {
    PhysicsTest test;
    GameObject& soldier = test.Spawn("soldier");
    soldier.GetTransform().SetPosition({0, 0, 10});
    soldier.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& head = test.Spawn("head", &soldier);
    head.GetTransform().SetLocalPosition({0, 1.6f, 0});
    head.SetTag("Enemy");
    head.AddComponent<SphereCollider>().SetRadius(0.15f);
    GameObject& torso = test.Spawn("torso", &soldier);
    torso.GetTransform().SetLocalPosition({0, 1.0f, 0});
    auto& capsule = torso.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.25f);
    // The height includes the caps, so the torso spans y 0.55 to 1.45 and the head 1.45 to 1.75.
    // Rays at 1.6 and 1.3 therefore each meet just one part.
    capsule.SetHeight(0.9f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1.6f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "head");
    EXPECT_TRUE(hit.collider->CompareTag("Enemy"));
    EXPECT_EQ(hit.GetRigidbody(), soldier.GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::SphereCast({0, 1.0f, 0}, 0.2f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "torso");

    std::vector<RaycastHit> hits;
    EXPECT_EQ(Physics::RaycastAll({0, 1.3f, 20}, {0, 0, -1}, hits), 1);
    // The vector is reused: it still holds the torso hit from the call before, so finding the head
    // at index 0 also shows that old results are replaced, not appended to.
    EXPECT_EQ(Physics::RaycastAll({0, 10, 10}, {0, -1, 0}, hits), 2) << "down through head and torso";
    EXPECT_EQ(hits[0].collider->GetGameObject().Name(), "head") << "nearest first";
}

TEST(PhysicsQueries, AQuerySeesWhatGameCodeMovedThisFrame) {
    PhysicsTest test;
    GameObject& wall = test.Box("wall", {0, 0, 5});
    test.Steps(1);
    // No step follows the move, so the query itself has to bring the collider up to date with its
    // transform. The stale pose would give 4.5 instead of 3 - 0.5 = 2.5.
    wall.GetTransform().SetPosition({0, 0, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST(PhysicsQueries, AQueryAndTheNextStepSeeAColliderMovedThroughItsHierarchy) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*move)(GameObject& holder, GameObject& wall, GameObject& other);
        float z;  // where the wall's centre is afterwards
    };
    const Case cases[] = {
        {"its parent moves", [](GameObject& holder, GameObject&, GameObject&) {
             // The wall keeps its local z of 5 under the holder: -2 + 5 = 3.
             holder.GetTransform().SetPosition({0, 0, -2});
         }, 3.0f},
        {"its parent turns", [](GameObject& holder, GameObject&, GameObject&) {
             // Half a turn about y carries the wall from z = 5 to z = -5 although its local
             // position is unchanged.
             holder.GetTransform().Rotate({0, 180, 0});
         }, -5.0f},
        {"its own local position", [](GameObject&, GameObject& wall, GameObject&) {
             wall.GetTransform().SetLocalPosition({0, 0, 7});
         }, 7.0f},
        {"a new parent, keeping its local pose", [](GameObject&, GameObject& wall, GameObject& other) {
             // With false the local pose is kept, so the wall jumps to 3 + 5 = 8 under its new
             // parent.
             wall.SetParent(&other, false);
         }, 8.0f},
    };
    for (const bool kinematic : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kinematic ? ", kinematic body" : ", static"));
            PhysicsTest test;
            GameObject& holder = test.Spawn("holder");
            GameObject& other = test.Spawn("other");
            other.GetTransform().SetPosition({0, 0, 3});
            GameObject& wall = test.Spawn("wall", &holder);
            wall.GetTransform().SetLocalPosition({0, 0, 5});
            if (kinematic) {
                // Gives the wall a body of its own instead of a static collider; both kinds must
                // follow a change made higher up in the hierarchy.
                wall.AddComponent<Rigidbody>().SetIsKinematic(true);
            }
            wall.AddComponent<BoxCollider>();
            // Lets physics take in the old pose first, so that the move is a change to a known
            // collider and not its first placement.
            test.Steps(2);
            c.move(holder, wall, other);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({0, 0, -20}, {0, 0, 1}, hit));
            // The ray starts at z = -20, which puts each case's wall ahead of it. For the turned
            // parent the near face is at -5.5, so the distance is 14.5.
            EXPECT_NEAR(hit.distance, c.z - 0.5f + 20.0f, 1e-3f) << "in the same frame";
            test.Steps(1);
            // Asked again after a step, since the simulation could otherwise put the earlier pose
            // back.
            ASSERT_TRUE(Physics::Raycast({0, 0, -20}, {0, 0, 1}, hit));
            EXPECT_NEAR(hit.distance, c.z - 0.5f + 20.0f, 1e-3f) << "after the next step";
        }
    }
}

TEST(PhysicsQueries, OverlapSphereListsTouchingCollidersAndTriggersOnlyWhenAsked) {
    PhysicsTest test;
    test.Box("inside", {1, 0, 0});
    test.Box("edge", {3.4f, 0, 0});
    test.Box("outside", {5, 0, 0});
    test.Sphere("zone", {0, 0, 1}, 0.5f, true);

    std::vector<Collider*> found;
    // "edge" begins at x = 2.9, so a sphere of radius 3 reaches 0.1 into it, while "outside"
    // begins at 4.5. The trigger "zone" touches as well but is left out by default. "inside" is
    // both nearer and created first.
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.0f, found), 2);
    EXPECT_EQ(found[0]->GetGameObject().Name(), "inside");
    EXPECT_EQ(found[1]->GetGameObject().Name(), "edge");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.0f, found, Layers::All, QueryTriggers::Collide), 3);
    EXPECT_EQ(Physics::OverlapSphere({1, 0, 0}, 0.0f, found), 1) << "a point inside a box";
}

TEST(PhysicsQueries, QueriesWithoutAPhysicsWorldAreAnError) {
    // A plain TestWorld has no PhysicsWorld until one is constructed on it.
    testing_support::TestWorld test;
    EXPECT_THROW(Physics::Raycast({0, 0, 0}, {0, 0, 1}), std::logic_error);
}

}  // namespace

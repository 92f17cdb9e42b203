/*
 * Runs small scenes through the physics step and checks which contact reports reach the components
 * on either side. Each test builds its own world, hangs a ContactRecorder on the objects of
 * interest, advances with Steps and then compares what was heard. The recorder keeps one string
 * per report, such as "trigger:crate", so comparing whole lists catches missing, repeated and
 * misordered reports alike. Several tests act from inside a handler, which is the moment when
 * destroying or changing a collider could upset the dispatch still under way.
 */
#include "support/PhysicsTestWorld.h"

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/Waits.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::ContactRecorder;
using PhysicsTest = testing_support::PhysicsTestWorld;

namespace {

using Heard = std::vector<std::string>;

TEST(PhysicsContacts, EnablingATriggerAroundCollidersAlreadyInsideReportsOneEnterToBothSides) {
    PhysicsTest test;
    GameObject& crate = test.Box("crate", {0, 0, 0});
    auto& crateEars = crate.AddComponent<ContactRecorder>();
    GameObject& blast = test.Sphere("blast", {0, 0, 0}, 2.0f, true);
    auto& blastEars = blast.AddComponent<ContactRecorder>();
    auto& sphere = *blast.GetComponent<SphereCollider>();
    // Switched off before the first step, so the overlap exists in space without having been
    // reported.
    sphere.SetEnabled(false);
    test.Steps(3);
    EXPECT_TRUE(blastEars.heard.empty());

    sphere.SetEnabled(true);
    // Three steps pass with the overlap unbroken, yet one enter is expected: staying inside
    // reports nothing more.
    test.Steps(3);
    EXPECT_EQ(blastEars.heard, Heard{"trigger:crate"});
    EXPECT_EQ(crateEars.heard, Heard{"trigger:blast"});

    sphere.SetEnabled(false);
    // The step with the sphere off lets the pair end; enabling it afterwards then counts as a new
    // enter.
    test.Steps(1);
    sphere.SetEnabled(true);
    test.Steps(1);
    EXPECT_EQ(blastEars.heard, (Heard{"trigger:crate", "trigger:crate"})) << "a new beginning of overlap";
}

TEST(PhysicsContacts, GrowingATriggerReportsWhatItNowReachesOnceAndAPointReportsWhatItIsIn) {
    PhysicsTest test;
    test.Box("inside", {0, 0, 0});
    test.Box("beside", {3, 0, 0});
    GameObject& blast = test.Sphere("blast", {0, 0, 0}, 0.0f, true);
    auto& ears = blast.AddComponent<ContactRecorder>();
    test.Steps(2);
    EXPECT_EQ(ears.heard, Heard{"trigger:inside"}) << "radius 0 is a point inside the box";

    // The box at x = 3 now has its centre within the radius of 4. The box reported earlier is
    // still inside and must not be reported again.
    blast.GetComponent<SphereCollider>()->SetRadius(4.0f);
    test.Steps(3);
    EXPECT_EQ(ears.heard, (Heard{"trigger:inside", "trigger:beside"}));
}

TEST(PhysicsContacts, TwoTriggersNeverMakeAPair) {
    PhysicsTest test;
    GameObject& a = test.Sphere("a", {0, 0, 0}, 1.0f, true);
    // The box centre at 0.5 is well inside the sphere of radius 1, so the silence comes from both
    // being triggers and not from a gap.
    GameObject& b = test.Box("b", {0.5f, 0, 0}, {1, 1, 1}, true);
    auto& earsA = a.AddComponent<ContactRecorder>();
    auto& earsB = b.AddComponent<ContactRecorder>();
    test.Steps(3);
    EXPECT_TRUE(earsA.heard.empty());
    EXPECT_TRUE(earsB.heard.empty());
}

TEST(PhysicsContacts, DispatchSurvivesAHandlerThatDestroysTheOtherObject) {
    PhysicsTest test;
    GameObject& blast = test.Sphere("blast", {0, 0, 0}, 3.0f, true);
    auto& ears = blast.AddComponent<ContactRecorder>();
    GameObject& first = test.Box("first", {1, 0, 0});
    GameObject& second = test.Box("second", {-1, 0, 0});
    int secondHeard = 0;  // counted outside: the recorder goes with its object
    second.AddComponent<ContactRecorder>().onTrigger = [&](Collider&) { ++secondHeard; };
    // Both boxes begin to overlap in the same step. Destroying the two of them makes the count of
    // one hold whichever box is reported first.
    ears.onTrigger = [&](Collider&) {
        GameObject::Destroy(first);
        GameObject::Destroy(second);
    };
    test.Steps(3);
    EXPECT_EQ(ears.heard.size(), 1u) << "the other enter's collider is gone before its turn";
    EXPECT_EQ(secondHeard, 0) << "a destroyed object hears nothing more";
    // Only the collider of the blast itself is left.
    EXPECT_EQ(test.physics.ColliderCount(), 1u);
}

TEST(PhysicsContacts, DispatchSurvivesAHandlerThatDisablesItsOwnTriggerAndCallsBackIntoPhysics) {
    PhysicsTest test;
    GameObject& blast = test.Sphere("blast", {0, 0, 0}, 3.0f, true);
    auto& ears = blast.AddComponent<ContactRecorder>();
    test.Box("first", {1, 0, 0});
    test.Box("second", {-1, 0, 0});
    // The handler queries the world, changes the shape and then disables the trigger while a
    // second enter is still due. That enter must be dropped, because its trigger is off by then.
    ears.onTrigger = [&](Collider&) {
        std::vector<Collider*> around;
        Physics::OverlapSphere({0, 0, 0}, 5.0f, around);
        blast.GetComponent<SphereCollider>()->SetRadius(6.0f);
        blast.GetComponent<SphereCollider>()->SetEnabled(false);
    };
    test.Steps(3);
    EXPECT_EQ(ears.heard.size(), 1u);
}

TEST(PhysicsContacts, ABodyLandingReportsOneCollisionToBothSidesWithTagLayerAndVelocity) {
    PhysicsTest test;
    // Centre -0.5 and height 1 put the top of the ground at y = 0, so the crate comes to rest with
    // its centre at 0.5.
    GameObject& ground = test.Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    ground.SetTag("Ground");
    auto& groundEars = ground.AddComponent<ContactRecorder>();
    Rigidbody& pipe = test.Crate("pipe", {0, 2, 0});
    pipe.GetGameObject().SetTag("Pipe");
    pipe.GetGameObject().SetLayer(4);
    auto& pipeEars = pipe.GetGameObject().AddComponent<ContactRecorder>();
    test.Steps(100);
    // The text gives the name, tag and layer of the other object, so each side sees the values set
    // on its counterpart.
    EXPECT_EQ(pipeEars.heard, Heard{"collision:ground:Ground:0"});
    EXPECT_EQ(groundEars.heard, Heard{"collision:pipe:Pipe:4"});
    // An assertion that stops the test, since the next line reads element 0.
    ASSERT_EQ(pipeEars.relativeVelocities.size(), 1u);
    // Velocity is that of the other side relative to the listener: 0 - (-v) = +v for a pipe
    // falling at v onto still ground.
    EXPECT_GT(pipeEars.relativeVelocities[0].y, 3.0f) << "the ground comes up at the falling pipe";
    EXPECT_NEAR(pipe.GetTransform().Position().y, 0.5f, 0.05f) << "and it rests on it";
}

TEST(PhysicsContacts, LayersTheMatrixSeparatesPassThroughEachOther) {
    PhysicsTest test;
    test.Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& ghost = test.Crate("ghost", {0, 2, 0});
    ghost.GetGameObject().SetLayer(8);
    auto& ears = ghost.GetGameObject().AddComponent<ContactRecorder>();
    Physics::IgnoreLayerCollision(0, 8);
    // Asked with the layers swapped, as the matrix must be symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
    test.Steps(100);
    EXPECT_TRUE(ears.heard.empty());
    // The underside of the ground is at y = -1, so a height below -5 proves that the body fell
    // through it.
    EXPECT_LT(ghost.GetTransform().Position().y, -5.0f);
}

TEST(PhysicsContacts, AFaultInAHandlerIsLoggedAndTheOtherSideStillHears) {
    PhysicsTest test;
    testing_support::LogCapture log;
    GameObject& blast = test.Sphere("blast", {0, 0, 0}, 3.0f, true);
    // The exception must stay inside the dispatch of this one handler: the step goes on, and the
    // crate gets its own report.
    blast.AddComponent<ContactRecorder>().onTrigger = [](Collider&) { throw std::runtime_error("boom"); };
    auto& crateEars = test.Box("crate", {1, 0, 0}).AddComponent<ContactRecorder>();
    test.Steps(2);
    EXPECT_EQ(crateEars.heard, Heard{"trigger:blast"});
    EXPECT_TRUE(log.Contains("OnTriggerEnter in blast"));
}

TEST(PhysicsContacts, ABlastSphereNeverTouchesItsOwnObjectButReachesTheNextBarrel) {
    PhysicsTest test;
    GameObject& barrel = test.Box("barrel", {0, 0, 0});
    barrel.AddComponent<SphereCollider>().SetIsTrigger(true);
    // Radius 0 leaves a point at the centre of the barrel's own box, the surest overlap there
    // could be.
    barrel.GetComponent<SphereCollider>()->SetRadius(0.0f);
    auto& ears = barrel.AddComponent<ContactRecorder>();
    test.Box("next barrel", {2, 0, 0});
    test.Steps(2);
    EXPECT_TRUE(ears.heard.empty()) << "its own box holds the point";
    // The sphere now reaches the centre of the next barrel at x = 2. The barrel's own box is still
    // inside and must stay unheard.
    barrel.GetComponent<SphereCollider>()->SetRadius(2.0f);
    test.Steps(1);
    EXPECT_EQ(ears.heard, Heard{"trigger:next barrel"});
}

TEST(PhysicsContacts, AHitBoxNeverHearsItsOwnSoldiersBonesButHearsAnotherSoldiers) {
    PhysicsTest test;
    // Two soldiers side by side, each a hit box over a kinematic bone; the
    // second one's bone reaches into the first one's hit box.
    auto soldier = [&](const char* name, const Vector3& at) -> ContactRecorder& {
        GameObject& root = test.Spawn(name);
        root.GetTransform().SetPosition(at);
        GameObject& hitBox = test.Spawn("hit box", &root);
        hitBox.AddComponent<BoxCollider>().SetSize({1, 2, 1});
        hitBox.GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto& ears = hitBox.AddComponent<ContactRecorder>();
        GameObject& puppet = test.Spawn("puppet", &root);
        // The bone carries the soldier's name so that a report tells whose bone it was.
        GameObject& bone = test.Spawn(name, &puppet);
        // The bone has a Rigidbody of its own and the hit box has none, so the two are tied only
        // through the soldier's root. The rule against hearing oneself has to work across that
        // hierarchy.
        bone.AddComponent<Rigidbody>().SetIsKinematic(true);
        bone.AddComponent<BoxCollider>().SetSize({0.6f, 1.5f, 0.6f});
        return ears;
    };
    ContactRecorder& first = soldier("first", {0, 0, 0});
    // The hit box of the first soldier ends at x = 0.5 and the second one's bone starts at 0.7 -
    // 0.3 = 0.4. The other way round, the first bone ends at 0.3 and the second hit box starts at
    // 0.2, so both sides hear one report. The two hit boxes overlap as well, but a pair of
    // triggers stays silent.
    ContactRecorder& second = soldier("second", {0.7f, 0, 0});
    test.Steps(2);
    EXPECT_EQ(first.heard, Heard{"trigger:second"});
    EXPECT_EQ(second.heard, Heard{"trigger:first"});
}

TEST(PhysicsContacts, AKnownTriggerPairIsTestedAgainWhenEitherSideMoves) {
    // The box starts just outside the ball, though their bounding boxes
    // overlap, so the pair is already known before it touches.
    enum class Mover { Box, KinematicBox, Trigger };
    for (const Mover mover : {Mover::Box, Mover::KinematicBox, Mover::Trigger}) {
        SCOPED_TRACE(static_cast<int>(mover));
        PhysicsTest test;
        GameObject& ball = test.Sphere("ball", {0, 0, 0}, 1.0f, true);
        auto& ears = ball.AddComponent<ContactRecorder>();
        GameObject& box = test.Spawn("box");
        // The nearest corner of the box is at (0.75, 0.75), about 1.06 from the centre of the ball
        // and so outside its radius of 1.
        box.GetTransform().SetPosition({0.85f, 0.85f, 0});
        if (mover == Mover::KinematicBox) {
            box.AddComponent<Rigidbody>().SetIsKinematic(true);
        }
        box.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
        test.Steps(5);
        // Stops here if the pair touches too early, as the moves below would then prove nothing.
        ASSERT_TRUE(ears.heard.empty());
        const auto place = [&](const Vector3& offset) {
            if (mover == Mover::Trigger) {
                // Moving the ball the opposite way gives the same relative placement, so one set
                // of offsets serves every mover.
                ball.GetTransform().SetPosition(-offset);
            } else {
                box.GetTransform().SetPosition(Vector3(0.85f, 0.85f, 0) + offset);
            }
            test.Steps(3);
        };
        // The nearest corner comes to (0.5, 0.5), about 0.71 from the centre and thus inside.
        place({-0.25f, -0.25f, 0});
        EXPECT_EQ(ears.heard, Heard{"trigger:box"});
        // Back at the starting place the overlap ends, which the second enter depends on.
        place({0, 0, 0});
        place({-0.25f, -0.25f, 0});
        EXPECT_EQ(ears.heard, (Heard{"trigger:box", "trigger:box"})) << "out and in again";
    }
}

TEST(PhysicsContacts, ATriggerEnabledByAFlowOfThePhysicsStepReportsInThatStep) {
    struct Launcher : Component {
        Task Arm(SphereCollider& blast) {
            // The flow outlives this call, and the collider may be gone when it resumes. It
            // therefore keeps a handle and asks it again after the wait instead of using the
            // reference.
            const Handle<SphereCollider> sphere(blast);
            co_await NextPhysicsStep();
            if (SphereCollider* alive = sphere.get()) {
                alive->SetEnabled(true);
            }
        }
    };
    PhysicsTest test;
    test.Box("soldier", {0, 0, 0});
    GameObject& rocket = test.Sphere("rocket", {0, 0, 0}, 1.0f, true);
    auto& ears = rocket.AddComponent<ContactRecorder>();
    auto& blast = *rocket.GetComponent<SphereCollider>();
    blast.SetEnabled(false);
    rocket.AddComponent<Launcher>().Arm(blast).Forget();
    // A single step on purpose: a trigger enabled too late for this simulation would still be
    // silent at the check below.
    test.Steps(1);
    EXPECT_EQ(ears.heard, Heard{"trigger:soldier"}) << "flows of the step run before it simulates";
}

TEST(PhysicsContacts, TheDebugPictureIsOffUntilAskedThenOutlinesCollidersAndContacts) {
    PhysicsTest test;
    test.Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    // Its centre is 0.01 lower than the resting height of 0.5, so it already touches the ground in
    // the first step.
    test.Crate("crate", {0, 0.49f, 0});
    std::vector<DebugLine> lines;
    test.Steps(1);
    test.physics.DebugDraw(lines);
    EXPECT_TRUE(lines.empty());
    test.physics.SetDebugDrawEnabled(true);
    test.physics.DebugDraw(lines);
    ASSERT_GE(lines.size(), 24u + 3u);
    EXPECT_EQ(lines[0].color, DebugColors::Static);
    EXPECT_EQ(lines[12].color, DebugColors::Dynamic);
    EXPECT_EQ(lines.back().color, DebugColors::Contact);
}

}  // namespace

/*
 * Drives an Animator through a small vehicle state machine and checks which state it ends up in.
 * The tests set parameters, then call Advance, because it is the step that evaluates transitions
 * and not the setter. Most of them share the controller built by VehicleController, whose order of
 * transitions matters; one swaps in its own controller to run under the world's frame loop. One
 * test needs no animator and checks that the controller rejects bad authoring as it is put
 * together.
 */
#include "platform/animation/Animator.h"

#include "platform/core/Time.h"
#include "support/LogCapture.h"

#include "AnimationFixture.h"

#include <memory>
#include <stdexcept>

namespace animation_tests {
namespace {

using platform::AnimationClip;
using platform::AnimatorCondition;
using platform::AnimatorController;
using platform::ConditionMode;
using Strings = std::vector<std::string>;

std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool looping = true) {
    return std::make_shared<AnimationClip>(name, length, looping);
}

// Idle <-> Move on a bool, any state -> Dead on a trigger, Move -> Fast on a
// float, Idle -> Count on an int, Shoot -> Idle at its end.
std::shared_ptr<AnimatorController> VehicleController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("IsMoving");
    controller->AddTrigger("Dead");
    controller->AddTrigger("Shooting");
    controller->AddFloat("Speed");
    // Starts above zero, since a count of 0 would satisfy the Idle to Empty transition on the
    // first step.
    controller->AddInteger("Ammo", 5);
    controller->AddState("Idle", Clip("idle", 1));
    controller->AddState("Move", Clip("move", 1));
    controller->AddState("Fast", Clip("fast", 1));
    controller->AddState("Empty", Clip("empty", 1));
    controller->AddState("Shoot", Clip("shoot", 0.5f, false));
    controller->AddState("Dead", Clip("dead", 1, false));
    controller->AddTransition("Idle", "Move", {{"IsMoving", ConditionMode::If}});
    // Added before Move to Fast on purpose of order: when both hold in the same step, this one is
    // taken.
    controller->AddTransition("Move", "Idle", {{"IsMoving", ConditionMode::IfNot}});
    controller->AddTransition("Move", "Fast", {{"Speed", ConditionMode::Greater, 5}});
    controller->AddTransition("Idle", "Empty", {{"Ammo", ConditionMode::Equals, 0}});
    controller->AddTransition("Idle", "Shoot", {{"Shooting", ConditionMode::If}});
    // With no conditions, the exit time alone decides: 1.0 is one full play of the clip, here 0.5
    // s.
    controller->AddTransition("Shoot", "Idle", {}, 1.0f);
    controller->AddAnyStateTransition("Dead", {{"Dead", ConditionMode::If}});
    return controller;
}

class AnimatorTest : public AnimationFixture {
protected:
    AnimatorTest() : animator(test.Spawn("Vehicle").AddComponent<platform::Animator>()) {
        animator.SetController(VehicleController());
    }

    platform::Animator& animator;
};

TEST_F(AnimatorTest, BoolFloatAndIntConditionsMoveBetweenStates) {
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    animator.SetBool("IsMoving", true);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Move");
    // Equal to the threshold of 5, so Move to Fast must not be taken yet.
    animator.SetFloat("Speed", 5);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Move") << "greater means strictly greater";
    animator.SetBool("IsMoving", false);
    // Now both ways out of Move hold, IsMoving being false and 6 being above 5. The one added
    // first wins, and the step does not go on from Idle to a further state.
    animator.SetFloat("Speed", 6);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "one transition per step, the first that holds";

    animator.SetInteger("Ammo", 0);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Empty");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
    animator.SetTrigger("Shooting");
    EXPECT_TRUE(animator.IsTriggerSet("Shooting"));
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Shoot");
    EXPECT_FALSE(animator.IsTriggerSet("Shooting"));

    // Back to Idle once the shot has played through, and no second shot.
    animator.Advance(0.5f);
    // The step that entered Shoot already played 0.1 s, and the next 0.5 s brought the clip to 0.6
    // s, past its 0.5 s length. This further step leaves room for the exit to be taken.
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    // A trigger no transition wants stays set until it is reset.
    animator.SetBool("IsMoving", true);
    // Moves to the Move state first, as none of the transitions out of it ask for Shooting.
    animator.Advance(0.1f);
    animator.SetTrigger("Shooting");
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsTriggerSet("Shooting"));
    animator.ResetTrigger("Shooting");
    EXPECT_FALSE(animator.IsTriggerSet("Shooting"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButNotItself) {
    animator.SetBool("IsMoving", true);
    animator.Advance(0.1f);
    animator.SetTrigger("Dead");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Dead");

    animator.Advance(0.3f);
    // Set again while already in Dead, to show that the any-state transition does not restart its
    // own target.
    animator.SetTrigger("Dead");
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsTriggerSet("Dead")) << "not taken into the state it is already in";
    // The three steps since the trigger was first set add up: 0.1 + 0.3 + 0.1 = 0.5 of a
    // one-second clip. A restart on the last step would give 0.1.
    EXPECT_NEAR(animator.NormalizedTime(), 0.5, 1e-6) << "entered once, then played on";
}

TEST_F(AnimatorTest, EnablingRestartsTheDefaultStateAndKeepsParameters) {
    animator.SetBool("IsMoving", true);
    animator.Advance(0.1f);
    animator.GetGameObject().SetActive(false);
    animator.GetGameObject().SetActive(true);
    // Back in the default state without any Advance. The bool is kept, so the next step would be
    // free to leave for Move again.
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_TRUE(animator.GetBool("IsMoving"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreLoggedAndIgnored) {
    testing_support::LogCapture logs;
    animator.SetTrigger("Jump");
    // A float of 1 must not be converted to true: the call is dropped and the bool keeps its
    // value.
    animator.SetFloat("IsMoving", 1);
    EXPECT_FALSE(animator.GetBool("IsMoving"));
    // The parentheses around the list stop the macro from reading its commas as argument
    // separators.
    EXPECT_EQ(logs.Texts(spdlog::level::warn),
              (Strings{"Animator on 'Vehicle': parameter 'Jump' does not exist",
                       "Animator on 'Vehicle': parameter 'IsMoving' is a bool, not a float"}));
}

TEST(AnimatorController, AuthoringMistakesThrow) {
    AnimatorController controller;
    controller.AddBool("On");
    controller.AddFloat("Heat");
    // A state may have no clip. It has to exist here so that the transitions below from A to A can
    // fail on their conditions alone.
    controller.AddState("A", nullptr);
    // In turn: a parameter that was never added, a bool compared by size, and a float tested for
    // equality.
    const std::vector<AnimatorCondition> wrong[] = {
        {{"Missing", ConditionMode::If}},
        {{"On", ConditionMode::Greater, 1}},
        {{"Heat", ConditionMode::Equals, 1}},
    };
    for (const auto& conditions : wrong) {
        EXPECT_THROW(controller.AddTransition("A", "A", conditions), std::invalid_argument);
    }
    EXPECT_THROW(controller.AddTransition("A", "B", {}), std::invalid_argument);
    EXPECT_THROW(controller.AddState("A", nullptr), std::invalid_argument);
    // Parameter names are shared across types, so a trigger may not take the name of a bool.
    EXPECT_THROW(controller.AddTrigger("On"), std::invalid_argument);
}

TEST_F(AnimatorTest, RunsInTheFrameLoopWithScaledTimeAndFiresClipEvents) {
    auto controller = std::make_shared<AnimatorController>();
    auto pulse = Clip("pulse", 1);
    pulse->AddEvent(0.5f, "Beat");
    controller->AddState("Pulse", pulse);
    animator.SetController(controller);

    platform::Time::SetTimeScale(0.5f);
    // At half speed 2.05 s is 1.025 s of game time, which passes the beat at 0.5 but not the one
    // at 1.5. The next 2 s bring it to 2.025 and so pass the second beat.
    test.RunFor(2.05, 0.05f);  // one second of game time
    EXPECT_EQ(events, Strings{"Beat"});
    test.RunFor(2.0, 0.05f);
    EXPECT_EQ(events, (Strings{"Beat", "Beat"}));

    animator.SetEnabled(false);
    // Long enough for two more beats if the disabled animator were still running.
    test.RunFor(4.0, 0.05f);
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace
}  // namespace animation_tests

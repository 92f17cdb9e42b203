/*
 * Loads animators and clip players from scene text and checks that they play, change state and
 * call component methods as authored. Each test hands JSON to the fixture, which builds it into a
 * test world, and then moves time by advancing the component directly or by running the world's
 * frames. A logging component records the calls that clip events make, in order. The last test
 * goes the other way and checks that faulty JSON is refused with an error that names the field.
 */
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

#include "support/ContentFolder.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;
using Strings = std::vector<std::string>;

// What animation events reach: methods registered for authored calls.
class EventLog : public Component {
public:
    // The names given here are the ones a clip event's "method" is matched against.
    static void Describe(TypeSchema<EventLog>& schema) {
        schema.Method("Shoot", &EventLog::Shoot).Method("Damage", &EventLog::Damage).Method("Say", &EventLog::Say);
    }
    void Shoot() { calls.push_back("Shoot"); }
    // The cast keeps the log short: 30 is recorded as "Damage(30)", where std::to_string on the
    // float would give "30.000000".
    void Damage(float amount) { calls.push_back("Damage(" + std::to_string(static_cast<int>(amount)) + ")"); }
    void Say(std::string text) { calls.push_back("Say(" + text + ")"); }

    // Not registered: events may not reach it.
    void Hidden() { calls.push_back("Hidden"); }

    std::vector<std::string> calls;
};

// Registers the component types and provides a content folder and a world for each test.
class AnimationContent : public ::testing::Test {
protected:
    // This runs again for each test, so registering the same types repeatedly in one process has
    // to work. The catalog lists no assets because the tests write their clips and controllers
    // inline.
    AnimationContent() {
        RegisterUiTypes();
        RegisterAnimationTypes();
        RegisterComponentType<EventLog>("EventLog");
        folder.Write("catalog.json", R"({"assets": {}})");
    }

    // Wraps the given objects in a scene, builds it and spawns the first root. It needs at least
    // one object, and only the first is spawned. The returned reference is used after the library
    // and the build are gone, so the tests count on the object outliving both.
    GameObject& Load(const std::string& objects) {
        ContentLibrary library(folder.Root());
        Build build = library.BuildSceneText("scenes/test.json", R"({"objects": [)" + objects + "]}", test.scene);
        test.scene.Spawn(*build.roots.front());
        return *build.roots.front();
    }

    // Builds a scene with one object holding the given components and returns the error text, or
    // an empty string if the build succeeds. It uses its own folder and world, so a build that
    // fails midway leaves nothing in the fixture's scene. Exceptions other than ContentError pass
    // through to the test.
    static std::string LoadError(const std::string& components) {
        testing_support::ContentFolder folder;
        folder.Write("catalog.json", R"({"assets": {}})");
        testing_support::TestWorld test;
        ContentLibrary library(folder.Root());
        try {
            library.BuildSceneText("scenes/bad.json", R"({"objects": [{"id": "x", "components": [)" + components +
                                                          "]}]}",
                                   test.scene);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }

    // Members are destroyed in reverse order, so the world goes before the content folder.
    testing_support::ContentFolder folder;
    testing_support::TestWorld test;
};

// A turret: idle loops, a "Shot" trigger plays a shot clip whose events call
// back into the object, and the shot returns to idle at its end; "Dead" from
// any state. The shot clip moves the barrel child back and forth.
constexpr const char* Turret = R"({"id": "turret", "components": [
    {"type": "EventLog"},
    {"type": "Animator", "_controller": {
        "parameters": [{"name": "Shot", "type": "Trigger"}, {"name": "Dead", "type": "Trigger"},
                       {"name": "Heat", "type": "Float", "floatValue": 0.5}],
        "states": [
            {"name": "Idle", "clip": {"length": 1, "looping": true}},
            {"name": "Shoot", "clip": {"name": "shot", "length": 0.5,
                "curves": [{"path": "barrel", "property": "LocalPositionZ", "keys": [[0, 0], [0.25, -1], [0.5, 0]]}],
                "events": [{"time": 0.1, "method": "Shoot"}, {"time": 0.2, "method": "Damage", "argument": 30},
                           {"time": 0.3, "method": "Say", "argument": "bang"}]}},
            {"name": "Dead"}],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Shot", "mode": "If"}]},
            {"from": "Shoot", "to": "Idle", "hasExitTime": true, "exitTime": 1},
            {"to": "Dead", "conditions": [{"parameter": "Dead", "mode": "If"}]}]}}],
    "children": [{"id": "barrel"}]})";

TEST_F(AnimationContent, AuthoredAnimatorTakesTransitionsAndCallsRegisteredMethodsFromClipEvents) {
    GameObject& turret = Load(Turret);
    auto& animator = *turret.GetComponent<Animator>();
    const auto& log = turret.GetComponent<EventLog>()->calls;
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "the default state is entered when enabled";
    EXPECT_FLOAT_EQ(animator.GetFloat("Heat"), 0.5f) << "parameters start at their authored values";

    animator.SetTrigger("Shot");
    // One call both takes the transition and plays 0.25 s of the shot. That lands on the curve's
    // key of -1 and passes the events at 0.1 and 0.2, but not the one at 0.3.
    animator.Advance(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "Shoot");
    EXPECT_FALSE(animator.IsTriggerSet("Shot")) << "the transition consumed its trigger";
    EXPECT_FLOAT_EQ(turret.FindChild("barrel")->GetTransform().LocalPosition().z, -1.0f)
        << "the clip's curve drives the child at its path";
    EXPECT_EQ(log, (Strings{"Shoot", "Damage(30)"})) << "a whole number serves a float argument";

    // The shot is now 0.55 s in, past its 0.5 s length, and the last event must still fire on the
    // way.
    animator.Advance(0.3f);
    EXPECT_EQ(log, (Strings{"Shoot", "Damage(30)", "Say(bang)"}));
    // The small extra step means the check holds whether the return to idle comes in the step that
    // ends the clip or in the next one.
    animator.Advance(0.01f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "back to idle once the shot has played";

    animator.SetTrigger("Dead");
    // Nothing calls Advance here: running a world frame has to move the animator by itself.
    test.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Dead") << "any-state transition, in the frame loop";
}

TEST_F(AnimationContent, ClipPlayerPlaysAuthoredClipsByName) {
    GameObject& screen = Load(R"({"id": "screen", "components": [
        {"type": "EventLog"}, {"type": "Image", "_fillAmount": 1},
        {"type": "Animation", "_playAutomatically": false, "_clips": [
            {"name": "show", "length": 1, "curves": [{"property": "FillAmount", "keys": [[0, 0], [1, 1]]}]},
            {"name": "hide", "length": 1, "curves": [{"property": "FillAmount", "keys": [[0, 1], [1, 0]]}],
             "events": [{"time": 1, "method": "Shoot"}]}]}]})");
    auto& animation = *screen.GetComponent<Animation>();
    auto& image = *screen.GetComponent<Image>();
    // An assertion that stops the test, because the next line dereferences the clip.
    ASSERT_NE(animation.GetClip("hide"), nullptr);
    EXPECT_EQ(animation.GetClip("hide")->Length(), 1.0f);

    test.Frames(2);
    EXPECT_FALSE(animation.IsPlaying()) << "play automatically was authored off";
    EXPECT_TRUE(animation.Play("hide"));
    animation.Advance(0.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    // Halfway, "show" and "hide" both give 0.5, so only the end value of 0 proves that the right
    // clip plays. The step ends exactly on the clip's length, where the event at 1 must fire too.
    animation.Advance(0.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    EXPECT_EQ(screen.GetComponent<EventLog>()->calls, Strings{"Shoot"});
}

TEST_F(AnimationContent, AuthoredDefaultClipPlaysWhenTheObjectStarts) {
    // The default clip is second in the list, so playing the first one instead would fail the
    // test.
    GameObject& first = Load(R"({"id": "a", "components": [{"type": "Animation", "_defaultClip": "spin", "_clips": [
        {"name": "rise", "length": 1, "curves": [{"property": "LocalPositionY", "keys": [[0, 0], [1, 2]]}]},
        {"name": "spin", "length": 1, "looping": true,
         "curves": [{"property": "LocalScaleX", "keys": [[0, 1], [1, 3]]}]}]}]})");
    test.RunFor(0.5);
    EXPECT_TRUE(first.GetComponent<Animation>()->IsPlaying("spin"));
    EXPECT_FALSE(first.GetComponent<Animation>()->IsPlaying("rise"));
    // After half a second the scale should be near 2, halfway from 1 to 3. The looser bound leaves
    // room for the frame in which playback starts.
    EXPECT_GT(first.GetTransform().LocalScale().x, 1.5f);
}

TEST_F(AnimationContent, EventsReachOnlyRegisteredMethodsWithFittingArguments) {
    // The first event names an unregistered method, the second passes text to a float parameter,
    // and the third passes a number to a method that takes nothing.
    GameObject& object = Load(R"({"id": "o", "components": [{"type": "EventLog"},
        {"type": "Animation", "_playAutomatically": false, "_clips": [{"name": "c", "length": 1, "events": [
            {"time": 0.1, "method": "Hidden"}, {"time": 0.2, "method": "Damage", "argument": "lots"},
            {"time": 0.3, "method": "Shoot", "argument": 4}]}]}]})");
    testing_support::LogCapture logs;
    object.GetComponent<Animation>()->Play("c");
    // A single step passes all three events, so a refused event must not keep the later ones from
    // firing.
    object.GetComponent<Animation>()->Advance(1.0f);
    EXPECT_EQ(object.GetComponent<EventLog>()->calls, Strings{"Shoot"}) << "a method taking nothing ignores it";
    // The whole list is compared, so the ignored argument of "Shoot" must not log a warning of its
    // own.
    EXPECT_EQ(logs.Texts(spdlog::level::warn),
              (Strings{"Animation event 'Hidden' on 'o': no component has a method 'Hidden' that content may call; "
                       "register it with schema.Method",
                       "Animation event 'Damage' on 'o': EventLog.Damage takes a float; the event's argument does "
                       "not fit"}));
}

TEST_F(AnimationContent, AuthoringMistakesAreContentErrorsAtTheirField) {
    // Faults in how a controller fits together, such as a transition to an unknown state, are
    // reported at "_controller". An unknown value or key is reported at its own field, so the
    // misspelled "lenght" must be refused and not skipped.
    const struct {
        const char* components;
        const char* expected;
    } cases[] = {
        {R"({"type": "Animator", "_controller": {"states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "B"}]}})",
         "/objects/0/components/0/_controller: animator"},
        {R"({"type": "Animator", "_controller": {"parameters": [{"name": "On", "type": "Bool"}],
             "states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "On", "mode": "Greater"}]}]}})",
         "/objects/0/components/0/_controller: animator condition on 'On'"},
        {R"({"type": "Animator", "_controller": {"parameters": [{"name": "On", "type": "Boolean"}]}})",
         "/objects/0/components/0/_controller/parameters/0/type: unknown value \"Boolean\""},
        {R"({"type": "Animation", "_clips": [{"name": "c", "lenght": 1}]})",
         "/objects/0/components/0/_clips/0/lenght"},
        {R"({"type": "Animation", "_clips": [{"name": "c", "events": [{"time": 0, "method": "M", "argument": [1]}]}]})",
         "/objects/0/components/0/_clips/0/events/0/argument: expected null, true or false, a number or a string"},
        {R"({"type": "Animation", "_clips": [{"name": "c", "events": [{"time": 0}]}]})",
         "/objects/0/components/0/_clips/0: an event of clip \"c\" names no method"},
    };
    for (const auto& c : cases) {
        // Each snippet is the only component of the only object, hence the paths starting with
        // "/objects/0/components/0".
        const std::string error = LoadError(c.components);
        // The expected text only has to occur in the message, so the wording after it may change.
        // If the build raises no error, the empty string contains no match and the case fails.
        EXPECT_NE(error.find(std::string("scenes/bad.json: ") + c.expected), std::string::npos)
            << c.components << "\n  gave: " << error;
    }
}

}  // namespace

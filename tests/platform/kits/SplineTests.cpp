/*
 * Loads spline routes from JSON text, moves followers along them and checks position, progress and
 * the events run on the way. Load turns object text into a spawned scene, Route adds a standard 10
 * long route with a follower and a log, and Calls reads what that log received. Tests then advance
 * the follower either with whole frames or with direct calls to Step. Progress is the share of the
 * route's length covered, from 0 to 1.
 */
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/kits/spline/Spline.h"
#include "platform/kits/spline/SplineFollower.h"
#include "platform/kits/spline/SplineTypes.h"
#include "platform/math/Vector.h"

#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Counts the authored calls it receives, in order.
class SplineEvents : public Component {
public:
    // The names given here are the ones the scene text uses in its "method" fields, so they must
    // match the JSON in the tests.
    static void Describe(TypeSchema<SplineEvents>& schema) {
        schema.Method("Mark", &SplineEvents::Mark).Method("End", &SplineEvents::End);
    }
    void Mark(std::string name) { calls.push_back(name); }
    void End() { calls.push_back("end"); }
    std::vector<std::string> calls;
};

class SplineKit : public ::testing::Test {
protected:
    // Types have to be registered before scene text can name them, so it happens before any Load.
    // GoogleTest builds a new fixture for each test, so both registrations are repeated within one
    // process.
    SplineKit() {
        RegisterSplineTypes();
        RegisterComponentType<SplineEvents>("SplineEvents");
        folder.Write("catalog.json", R"({"assets": {}})");
    }

    // Takes one or more JSON objects separated by commas, without the enclosing array, and returns
    // the first root. The text must hold at least one object, since front needs a root to exist.
    // The library ends with this call, while the spawned objects live on in the scene.
    GameObject& Load(const std::string& objects) {
        ContentLibrary library(folder.Root());
        Build build = library.BuildSceneText("scenes/route.json", R"({"objects": [)" + objects + "]}", test.scene);
        for (GameObject* root : build.roots) {
            test.scene.Spawn(*root);
        }
        return *build.roots.front();
    }

    // Wraps the components in a single object, which is why error paths start at /objects/0. An
    // empty result means that the text loaded, and exceptions other than ContentError go on to the
    // test.
    std::string LoadError(const std::string& components) {
        try {
            Load(R"({"id": "x", "components": [)" + components + "]}");
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }

    // A straight route 10 long along +z, a follower on it and an event log.
    SplineFollower& Route(const std::string& followerFields) {
        // The extra fields are pasted right after the "_spline" entry, so a non-empty string must
        // begin with a comma, as in , "_speed": -3. The route is the first object, but the
        // follower is wanted, so it is looked up by its id.
        GameObject& root = Load(R"({"id": "route", "components": [{"type": "Spline", "id": "spline",
              "_shape": {"type": "CatmullRom", "points": [[0, 0, 0], [0, 0, 5], [0, 0, 10]]}}]},
            {"id": "log", "components": [{"type": "SplineEvents", "id": "events"}]},
            {"id": "car", "components": [{"type": "SplineFollower", "_spline": {"ref": "spline"})" +
                                followerFields + "}]}");
        (void)root;
        return *test.scene.Find("car")->GetComponent<SplineFollower>();
    }

    // Returns the live list, so a reference taken once also shows the calls made by later steps.
    std::vector<std::string>& Calls() { return test.scene.Find("log")->GetComponent<SplineEvents>()->calls; }

    testing_support::ContentFolder folder;
    testing_support::TestWorld test;
};

TEST_F(SplineKit, ShapesAreArcLengthParametrisedAndPassThroughTheirPoints) {
    // A right angle: 10 along z, then 10 along x. Equal distances along the
    // curve are equal steps of travel, wherever the control points sit.
    const SplineShape catmull(SplineType::CatmullRom, false, {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    // One cubic segment, four points, with the handles bunched near the start.
    const SplineShape bezier(SplineType::Bezier, false, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 12}});
    for (const SplineShape* shape : {&catmull, &bezier}) {
        EXPECT_NEAR(Distance(shape->PointAtDistance(0), shape->Points().front()), 0.0f, 1e-4f);
        EXPECT_NEAR(Distance(shape->PointAtDistance(shape->Length()), shape->Points().back()), 0.0f, 1e-4f);
        const int steps = 40;
        const double step = shape->Length() / steps;
        for (int i = 0; i < steps; ++i) {
            // A chord is slightly shorter than the arc it spans where the curve bends, hence a
            // tolerance of 2 percent of a step.
            const float chord = Distance(shape->PointAtDistance(i * step), shape->PointAtDistance((i + 1) * step));
            EXPECT_NEAR(chord, step, step * 0.02) << "step " << i;
        }
    }
    // Catmull-Rom passes through its middle point; a straight Bézier with
    // bunched handles still runs at an even pace: half way is z = 6.
    EXPECT_NEAR(Distance(catmull.Evaluate(1.0), Vector3(0, 0, 10)), 0.0f, 1e-5f);
    EXPECT_NEAR(bezier.Length(), 12.0f, 1e-3f);
    // Without the arc length conversion, the middle of the parameter range would give z = (3 * 1 +
    // 3 * 2 + 12) / 8 = 2.625 instead of 6.
    EXPECT_NEAR(bezier.PointAtDistance(6.0).z, 6.0f, 0.05f);

    // Closed: the end meets the start, distances wrap.
    const SplineShape loop(SplineType::CatmullRom, true, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    EXPECT_NEAR(Distance(loop.PointAtDistance(loop.Length()), Vector3(0, 0, 0)), 0.0f, 1e-4f);
    // One unit past a full lap is the same place as one unit from the start.
    EXPECT_NEAR(Distance(loop.PointAtDistance(loop.Length() + 1.0), loop.PointAtDistance(1.0)), 0.0f, 1e-4f);
}

TEST_F(SplineKit, AuthoringMistakesAreContentErrorsAtTheirField) {
    // The expected texts are searched for as parts of the message, so a case can pin the whole
    // path or only its end. Three Bezier points fail because 3n+1 allows 4, 7 and so on. The
    // misspelt key in the last case is the input under test; spelled correctly, it would no longer
    // give this error.
    const struct {
        const char* components;
        const char* expected;
    } cases[] = {
        {R"({"type": "Spline", "_shape": {"points": [[0, 0, 0]]}})",
         "/objects/0/components/0/_shape: a spline needs at least two control points, got 1"},
        {R"({"type": "Spline", "_shape": {"points": []}})", "_shape: a spline needs at least two control points, got 0"},
        {R"({"type": "Spline", "_shape": {"type": "Bezier", "points": [[0, 0, 0], [0, 0, 1], [0, 0, 2]]}})",
         "_shape: a open Bezier spline takes 3n+1 control points"},
        {R"({"type": "Spline", "_shape": {"type": "Spiral", "points": [[0, 0, 0], [0, 0, 1]]}})",
         "_shape/type: unknown value \"Spiral\""},
        {R"({"type": "SplineFollower", "_triggers": [{"progres": 0.5}]})", "_triggers/0/progres"},
    };
    for (const auto& c : cases) {
        const std::string error = LoadError(c.components);
        // The prefix is the scene name passed by Load. It also catches a case that loads without
        // error, since LoadError then returns an empty string.
        EXPECT_NE(error.find("scenes/route.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.components << "\n  gave: " << error;
    }
}

TEST_F(SplineKit, ControlPointsReadInWorldSpaceAndAMissingOneIsAnError) {
    GameObject& root = Load(R"({"id": "route", "position": [100, 0, 0], "components": [{"type": "Spline",
          "_shape": {"points": [[0, 0, 0], [0, 0, 5], [0, 0, 10]]}}]})");
    const Spline& spline = *root.GetComponent<Spline>();
    EXPECT_EQ(spline.ControlPointCount(), 3u);
    // The local point (0, 0, 10) is shifted by the object's position to x = 100.
    EXPECT_EQ(spline.ControlPointPosition(2), Vector3(100, 0, 10));
    // With three points the valid indices are 0 to 2, so an index equal to the count already
    // throws.
    EXPECT_THROW((void)spline.ControlPointPosition(3), std::out_of_range);
    // Evenly spaced points along a straight line sit at even progress.
    EXPECT_DOUBLE_EQ(spline.ControlPointProgress(0), 0.0);
    EXPECT_NEAR(spline.ControlPointProgress(1), 0.5, 1e-6);
    EXPECT_NEAR(spline.ControlPointProgress(2), 1.0, 1e-6);
    EXPECT_THROW((void)spline.ControlPointProgress(3), std::out_of_range);
}

TEST_F(SplineKit, FollowerClampsSpeedAndMovesInPhysicsSteps) {
    SplineFollower& follower = Route(R"(, "_speed": -3)");
    // The clamp applies on both ways in, the loaded field and the setter.
    EXPECT_EQ(follower.Speed(), 0.0f) << "an authored negative speed is stored as 0";
    follower.SetSpeed(-1.0f);
    EXPECT_EQ(follower.Speed(), 0.0f);
    follower.SetSpeed(5.0f);
    EXPECT_EQ(follower.Speed(), 5.0f);

    // 5 units per second on a 10 long route: 50 physics steps of 0.02 s are half of it.
    test.Frames(60);
    EXPECT_NEAR(follower.Progress(), 0.5, 1e-6);
    Transform& car = follower.GetTransform();
    EXPECT_NEAR(car.Position().z, 5.0f, 1e-3f);
    EXPECT_NEAR(Angle(car.Forward(), Axis::Forward), 0.0f, 0.1f) << "it faces along the route";

    follower.SetEnabled(false);
    // Half a second at this speed would add 2.5 units, or 0.25 of progress, if the follower still
    // moved.
    test.Frames(30);
    EXPECT_NEAR(follower.Progress(), 0.5, 1e-6) << "switched off, it stays";
    follower.SetEnabled(true);
    // Two seconds are enough for 10 units but only 5 remain, so this checks that progress stops at
    // 1 and does not run over.
    test.Frames(120);
    EXPECT_DOUBLE_EQ(follower.Progress(), 1.0) << "an open route ends at 1";
    EXPECT_NEAR(car.Position().z, 10.0f, 1e-3f);
}

TEST_F(SplineKit, TriggersRunOnceWhenPassedAndTheEndRunsOnArrival) {
    // The later trigger is listed first, so the order of calls has to come from progress and not
    // from the list. At speed 10 on a route of 10, a step of t seconds adds t to the progress.
    SplineFollower& follower = Route(R"(, "_speed": 10,
        "_triggers": [{"progress": 0.75, "event": [{"target": {"ref": "events"}, "method": "Mark", "argument": "b"}]},
                      {"progress": 0.25, "event": [{"target": {"ref": "events"}, "method": "Mark", "argument": "a"}]}],
        "_onEndReached": [{"target": {"ref": "events"}, "method": "End"}])");
    std::vector<std::string>& calls = Calls();
    follower.Step(0.2f);  // to 0.2
    EXPECT_TRUE(calls.empty());
    // Landing on a trigger counts as passing it. The next step starts from 0.25 and must not run
    // it again, so a step covers the range after its start up to and including its end.
    follower.Step(0.05f);  // exactly onto 0.25
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    follower.Step(1.0f);  // past 0.75 and the end in one step, in order
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "end"}));
    follower.Step(1.0f);
    EXPECT_EQ(calls.size(), 3u) << "an end reached runs once";

    // The trigger at 0.25 lies behind the new position and stays silent. Moving back also arms the
    // end event again.
    follower.SetProgress(0.5);  // moved back by hand: b and the end come again
    follower.Step(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "end", "b", "end"}));
}

TEST_F(SplineKit, AClosedRouteWrapsAndRunsTheEndEveryLap) {
    // The trigger sits at progress 0, the point where the end and the start of a closed route
    // meet.
    GameObject& root = Load(R"({"id": "loop", "components": [{"type": "Spline", "id": "spline",
          "_shape": {"closed": true, "points": [[0, 0, 0], [10, 0, 0], [10, 0, 10], [0, 0, 10]]}}]},
        {"id": "log", "components": [{"type": "SplineEvents", "id": "events"}]},
        {"id": "car", "components": [{"type": "SplineFollower", "_spline": {"ref": "spline"},
          "_triggers": [{"progress": 0, "event": [{"target": {"ref": "events"}, "method": "Mark", "argument": "start"}]}],
          "_onEndReached": [{"target": {"ref": "events"}, "method": "End"}]}]})");
    SplineFollower& follower = *test.scene.Find("car")->GetComponent<SplineFollower>();
    const float lap = root.GetComponent<Spline>()->Length();
    // With the speed equal to the length, the seconds given to Step are laps, whatever the curve's
    // exact length is.
    follower.SetSpeed(lap);  // one lap per second
    follower.Step(0.5f);
    // 0.5 + 0.75 = 1.25 laps. The first step did not run the trigger at 0, because the follower
    // began on it; it runs on the wrap, after the end event.
    follower.Step(0.75f);  // past the end: wraps to 0.25
    EXPECT_NEAR(follower.Progress(), 0.25, 1e-6);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"end", "start"}));
    // From 0.25 to 2.25 the seam is crossed twice, so the pair of calls comes twice, in the same
    // order.
    follower.Step(2.0f);  // two laps in one step: each counted
    EXPECT_EQ(Calls(), (std::vector<std::string>{"end", "start", "end", "start", "end", "start"}));
}

}  // namespace

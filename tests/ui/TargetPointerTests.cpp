/*
 * Puts a camera, a player and a target into a small scene and checks when a TargetPointer shows
 * its marker, where, and how far turned. The pointer follows the line from the player to the
 * target and looks for the point where it leaves the camera's view. Tests move the target with
 * Aim(), which also runs the frame in which the pointer reacts, and then read the marker. The last
 * two tests do without the fixture: one calls the static maths directly, the other loads a scene
 * that has no target.
 */
#include "HudStage.h"

#include "ui/TargetPointer.h"

#include "platform/core/Transform.h"
#include "platform/math/QuaternionMath.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace hud_testing {
namespace {

using Implementations::UI::TargetPointer;
using platform::Vector3;

// The main camera at the origin looking along +z, one target, and two
// pointers at it that differ only in their margin.
const char* PointerScene = R"({"objects": [
    {"id": "camera", "name": "camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"id": "target", "name": "target"},
    {"id": "canvas", "name": "canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "marker", "name": "marker", "components": [{"type": "RectTransform", "_sizeDelta": [40, 40]}]},
        {"id": "wideMarker", "name": "wideMarker", "components": [{"type": "RectTransform"}]}]},
    {"id": "pointer", "name": "pointer", "components": [{"type": "TargetPointer",
        "_marker": {"ref": "marker"}, "_target": {"ref": "target"}, "_distanceForMarker": 0}]},
    {"id": "widePointer", "name": "widePointer", "components": [{"type": "TargetPointer",
        "_marker": {"ref": "wideMarker"}, "_target": {"ref": "target"}, "_distanceForMarker": 40}]}]})";

// The members at the bottom are initialised before this constructor's body runs, so the stage and
// the player already exist here.
struct Pointer : testing::Test {
    Pointer() {
        // The size is global state that another test may have changed. The positions expected
        // below belong to a 1280 by 720 view, with its centre at 640, 360.
        platform::Screen::ResetSize();
        player.GetTransform().SetPosition({0, 0, 5});
        // Bound before the scene is loaded, so the pointers can be given the player's transform.
        stage.project.BindInstance<platform::Transform>(player.GetTransform());
        scene = &stage.Load("pointer");
    }

    // Puts the target there and runs a frame; the pointer acts after the updates.
    void Aim(const Vector3& target) {
        HudStage::Object(*scene, "target").GetTransform().SetPosition(target);
        stage.world.Frames(1);
    }
    const platform::GameObject& Marker() const { return HudStage::Object(*scene, "marker"); }
    platform::Vector2 MarkerAt() const { return Marker().GetComponent<platform::RectTransform>()->Position(); }
    // Angle() has no sign, so the sign is taken from the z angle, which runs from 0 to 360. A
    // marker turned to 270 has an angle of 90 and gives -90; exactly 180 stays positive.
    float Turn() const {
        return platform::Angle(Marker().GetTransform().Rotation(), platform::Identity()) *
               (platform::EulerAngles(Marker().GetTransform().Rotation()).z > 180 ? -1.0f : 1.0f);
    }

    HudStage stage{std::map<std::string, std::string>{{"pointer", PointerScene}}};
    // Spawned in the stage's world, so it has to be declared after the stage.
    platform::GameObject& player = stage.world.Spawn("player");
    platform::Scene* scene = nullptr;
};

TEST_F(Pointer, TargetInViewHidesTheMarker) {
    Aim({0, 0, 40});
    EXPECT_FALSE(Marker().ActiveSelf());
    // The player stands at z = 5 and the target at z = 40, so 35 is the whole way: no edge was
    // crossed sooner.
    EXPECT_FLOAT_EQ(HudStage::Find<TargetPointer>(*scene, "pointer").MinDistance(), 35) << "the target itself";
    EXPECT_NEAR(Turn(), 90, 0.01) << "nothing crossed: the plane index stays 0";
}

TEST_F(Pointer, TargetBeyondAnEdgeShowsTheMarkerOnThatEdgeTurnedOutward) {
    struct Case {
        const char* edge;
        Vector3 target;
        float turn;
        float x;  // NaN: anywhere along that axis
        float y;
    };
    const float any = std::nanf("");
    // On the edge, moved in by half the 40x40 marker so that all of it shows.
    const Case cases[] = {{"left", {-200, 0, 30}, 90, 20, 360},
                          {"right", {200, 0, 30}, -90, 1260, 360},
                          {"bottom", {0, -200, 30}, 180, 640, 20},
                          {"top", {0, 200, 30}, 0, 640, 700},
                          {"top before right", {60, 200, 30}, 0, any, 700}};
    // Half of the 40-unit marker is 20, so the left edge gives 0 + 20, the right 1280 - 20 = 1260
    // and the top 720 - 20 = 700. In the last case the line passes two edges, and the one it meets
    // first decides. The cases share a scene, so the marker also has to move over from the
    // previous edge.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        Aim(c.target);
        EXPECT_TRUE(Marker().ActiveSelf());
        EXPECT_NEAR(Turn(), c.turn, 0.01);
        // A comparison with NaN is false, so EXPECT_NEAR would fail for the case that leaves x
        // open.
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(MarkerAt().x, c.x, 0.5);
        }
        EXPECT_NEAR(MarkerAt().y, c.y, 0.5);
    }
}

TEST_F(Pointer, MarginKeepsAMarkerHiddenWhileTheTargetIsThatCloseToTheEdge) {
    // The line to the target leaves the view through the left edge about 30
    // units before it reaches the target.
    Aim({-48, 0, 40});
    // The vector leads from the player at (0, 0, 5) to the target and is about 59.4 long; taking
    // off the distance to the edge leaves the part outside the view.
    const float beyond = platform::Magnitude(Vector3{-48, 0, 35}) - HudStage::Find<TargetPointer>(*scene, "pointer").MinDistance();
    // These two bounds make the case meaningful: the excess lies between the margins of 0 and 40,
    // so the two pointers have to disagree.
    ASSERT_GT(beyond, 0);
    ASSERT_LT(beyond, 40);
    EXPECT_TRUE(Marker().ActiveSelf());
    EXPECT_FALSE(HudStage::Object(*scene, "wideMarker").ActiveSelf()) << "within the 40-unit margin";
    // Now about 203 units from the player and mostly outside the view, so the wide margin is
    // exceeded too.
    Aim({-200, 0, 40});
    EXPECT_TRUE(HudStage::Object(*scene, "wideMarker").ActiveSelf());
}

TEST_F(Pointer, PlayerBelowTheViewCountsOnlyWhereTheLineLeavesIt) {
    // A turret's view: the vehicle's own point lies under the bottom edge.
    player.GetTransform().SetPosition({0, -6, 5});
    // The line crosses the bottom edge on its way in. Counting that crossing would show the marker
    // for a target in plain view.
    Aim({0, 0, 40});
    EXPECT_FALSE(Marker().ActiveSelf()) << "the line comes into the view through the bottom edge, and ends in it";
    // From the same low position, only the edge the line goes out through may set the turn and the
    // place.
    Aim({-200, 0, 30});
    EXPECT_TRUE(Marker().ActiveSelf());
    EXPECT_NEAR(Turn(), 90, 0.01) << "it leaves through the left edge";
    EXPECT_NEAR(MarkerAt().x, 20, 0.5);
}

TEST_F(Pointer, TargetOnThePlayerCrossesNothingAndHides) {
    Aim({0, 0, 5});
    EXPECT_FALSE(Marker().ActiveSelf());
    EXPECT_EQ(HudStage::Find<TargetPointer>(*scene, "pointer").MinDistance(), 0);
    // The direction has zero length here; dividing by that length would put NaN into the marker's
    // position.
    EXPECT_TRUE(std::isfinite(MarkerAt().x) && std::isfinite(MarkerAt().y));
}

TEST(TargetPointerMath, PlaneCrossingsOnlyAheadAndNeverAlongThePlane) {
    const platform::Plane floor{{0, 1, 0}, 0};
    // Starts 2 above the plane and heads straight down with a unit direction, so the distance is
    // 2.
    EXPECT_FLOAT_EQ(TargetPointer::Raycast(floor, {{0, 2, 0}, {0, -1, 0}}).value(), 2);
    EXPECT_FALSE(TargetPointer::Raycast(floor, {{0, 2, 0}, {0, 1, 0}})) << "behind the start";
    EXPECT_FALSE(TargetPointer::Raycast(floor, {{0, 2, 0}, {1, 0, 0}})) << "parallel";
    EXPECT_FALSE(TargetPointer::Raycast(floor, {{0, 0, 0}, {0, -1, 0}})) << "at the start";
    EXPECT_FALSE(TargetPointer::Raycast(floor, {{0, 2, 0}, {0, 0, 0}})) << "no direction";
    // An index of 4, after 0 to 3 for the four edges, gives no turn.
    EXPECT_FLOAT_EQ(platform::Angle(TargetPointer::GetIconRotation(4), platform::Identity()), 0);
}

TEST(TargetPointerMissing, NoTargetSkipsTheFrameWithOneWarning) {
    HudStage stage(std::map<std::string, std::string>{{"lonely", R"({"objects": [
        {"id": "marker", "name": "marker"},
        {"id": "pointer", "name": "pointer", "components": [{"type": "TargetPointer", "_marker": {"ref": "marker"}}]}]})"}});
    stage.project.BindInstance<platform::Transform>(stage.world.Spawn("player").GetTransform());
    // Created before the scene is loaded, so a warning given while loading would be counted as
    // well.
    testing_support::LogCapture log;
    stage.Load("lonely");
    // Several frames, to show that the warning is given once and not in each frame.
    stage.world.Frames(3);
    EXPECT_EQ(log.Texts(spdlog::level::warn).size(), 1u);
    EXPECT_TRUE(log.Contains("no target (_target)"));
}

}  // namespace
}  // namespace hud_testing

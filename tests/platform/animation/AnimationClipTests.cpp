/*
 * Checks keyframe curves, the sampling of a clip onto an object tree, and the firing of a clip's
 * events during playback. The curve test works on bare values, and the sampling test poses a small
 * tree at chosen times. The last three tests step a ClipPlayback by hand and compare the full list
 * of events that the fixture records, so a missing, repeated or misplaced event fails them.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/animation/ClipPlayback.h"
#include "platform/core/Transform.h"
#include "platform/math/QuaternionMath.h"
#include "platform/ui/Image.h"

#include "AnimationFixture.h"

#include <memory>

namespace animation_tests {
namespace {

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::AnimationCurve;
using Strings = std::vector<std::string>;

TEST(AnimationCurve, IsLinearBetweenKeysAndHeldOutside) {
    const AnimationCurve curve{{1, 10}, {0, 0}, {3, 30}, {1, 20}};  // the second key at 1 replaces the first
    // Time 2 tells the two readings apart: halfway from 20 at 1 to 30 at 3 the linear value is 25,
    // while the step value still holds 20.
    const struct {
        float time;
        float linear;
        float step;
    } cases[] = {{-1, 0, 0}, {0, 0, 0}, {0.5f, 10, 0}, {1, 20, 20}, {2, 25, 20}, {3, 30, 30}, {9, 30, 30}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.linear) << "at " << c.time;
        EXPECT_FLOAT_EQ(curve.EvaluateStep(c.time), c.step) << "at " << c.time;
    }
    // A curve without keys reads as 0.
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(1), 0);
}

using AnimationClipSampling = AnimationFixture;

TEST_F(AnimationClipSampling, PosesTheObjectAndItsChildrenAtATime) {
    platform::GameObject& root = test.Spawn("Root");
    platform::GameObject& bar = test.Spawn("Bar", &test.Spawn("Panel", &root));
    platform::Image& image = bar.AddComponent<platform::Image>();
    AnimationClip clip("show", 2);
    // An empty path means the sampled object itself; "Panel/Bar" goes down by child names from
    // there.
    clip.AddCurve("", AnimatedProperty::LocalPositionY, {{0, 0}, {2, 10}});
    clip.AddCurve("", AnimatedProperty::LocalEulerY, {{0, 0}, {2, 90}});
    clip.AddCurve("", AnimatedProperty::LocalScaleX, {{0, 1}, {2, 3}});
    clip.AddCurve("Panel/Bar", AnimatedProperty::FillAmount, {{0, 0}, {2, 1}});
    clip.AddCurve("Panel/Bar", AnimatedProperty::ColorA, {{0, 1}, {2, 0}});
    clip.AddCurve("Panel/Bar", AnimatedProperty::Active, {{0, 1}, {1.5f, 0}});
    // No child has this path. Sampling has to pass over the curve and still pose the rest.
    clip.AddCurve("Panel/Missing", AnimatedProperty::FillAmount, {{0, 0}});

    clip.Sample(root, 1);
    const platform::Transform& transform = root.GetTransform();
    EXPECT_FLOAT_EQ(transform.LocalPosition().y, 5);
    EXPECT_NEAR(platform::EulerAngles(transform.LocalRotation()).y, 45, 1e-3);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 2);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.5f);
    EXPECT_TRUE(bar.ActiveSelf()) << "on/off keys do not pass through the middle";

    // Past the last on/off key at 1.5 its value 0 holds, so the bar is off. This call also leaves
    // y at 9.5, where the half-weight sample below starts: halfway from 9.5 to 0 is 4.75.
    clip.Sample(root, 1.9f);
    EXPECT_FALSE(bar.ActiveSelf());

    // Half weight moves each property half way from where it stands.
    clip.Sample(root, 0, 0.5f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().y, 9.5f / 2);
}

TEST_F(AnimationClipSampling, EventsFireOncePerPassInOrder) {
    platform::GameObject& object = test.Spawn("Gun");
    auto clip = std::make_shared<AnimationClip>("shoot", 1);
    // Events are added out of time order, yet must fire by time; the two at 0.5 keep the order
    // they were added in.
    clip->AddEvent(1, "End");
    clip->AddEvent(0, "Begin");
    clip->AddEvent(0.5f, "Shoot", 3);
    clip->AddEvent(0.5f, "Smoke", std::string("grey"));
    platform::ClipPlayback playback(clip);

    const auto keepGoing = [] { return true; };
    // Thirty steps of 0.1 run well past the 1 s length, so an event that fired again after the end
    // would show.
    for (int i = 0; i < 30; ++i) {
        playback.Step(object, 0.1, 1, keepGoing);
    }
    EXPECT_EQ(events, (Strings{"Begin", "Shoot(3)", "Smoke(grey)", "End"}));
    EXPECT_TRUE(playback.Finished());
}

TEST_F(AnimationClipSampling, LoopingClipFiresItsEventsAtEveryLoop) {
    platform::GameObject& object = test.Spawn("Light");
    auto clip = std::make_shared<AnimationClip>("blink", 1, true);
    clip->AddEvent(0, "On");
    clip->AddEvent(0.5f, "Off");
    platform::ClipPlayback playback(clip);

    // Steps that straddle loop ends, one of them more than a whole loop long.
    for (const double step : {0.3, 0.9, 1.4, 0.1}) {
        // Clip time runs 0.3, 1.2, 2.6, 2.7: the steps fire On; Off, On; Off, On, Off; and
        // nothing.
        playback.Step(object, step, 1, [] { return true; });
    }
    // 2.7 s of a 1 s loop: passes start at 0, 1 and 2, and the third is past its half.
    EXPECT_EQ(events, (Strings{"On", "Off", "On", "Off", "On", "Off"}));
    EXPECT_FLOAT_EQ(playback.ClipTime(), 0.7f);
    EXPECT_FALSE(playback.Finished());
}

TEST_F(AnimationClipSampling, EventsAfterOneThatStopsThePlayerAreDropped) {
    platform::GameObject& object = test.Spawn("Door");
    auto clip = std::make_shared<AnimationClip>("open", 1);
    clip->AddEvent(0.2f, "Stop");
    clip->AddEvent(0.4f, "Late");
    platform::ClipPlayback playback(clip);
    bool playing = true;
    onEvent = [&](const std::string& method) { playing = method != "Stop"; };

    // One step covers both events, so the callback has to be asked again after "Stop" for "Late"
    // to be dropped.
    playback.Step(object, 1, 1, [&] { return playing; });
    EXPECT_EQ(events, Strings{"Stop"});
}

}  // namespace
}  // namespace animation_tests

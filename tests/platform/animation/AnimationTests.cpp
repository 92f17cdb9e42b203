/*
 * Checks playing, cross-fading, blending and automatic starting of clips on an Animation
 * component. Clips are built in code with simple curves, so the pose at a given time can be worked
 * out by hand. Some tests step the fixture's component with Advance; those on automatic play add a
 * second component and run world frames instead. Results are read back from the transform, the
 * clip weights and the recorded events.
 */
#include "platform/animation/Animation.h"

#include "platform/core/Transform.h"
#include "support/LogCapture.h"

#include "AnimationFixture.h"

#include <memory>

namespace animation_tests {
namespace {

using platform::AnimatedProperty;
using platform::AnimationClip;
using Strings = std::vector<std::string>;

// A clip that moves x to `x` and holds it there.
std::shared_ptr<AnimationClip> MoveTo(const char* name, float x, bool looping = false) {
    auto clip = std::make_shared<AnimationClip>(name, 1, looping);
    clip->AddCurve("", AnimatedProperty::LocalPositionX, {{0, x}, {1, x}});
    return clip;
}

class AnimationTest : public AnimationFixture {
protected:
    // `animation` is built from `object`, which must therefore stay declared before it. Automatic
    // play is off so that time passes in a clip only where a test plays and advances it.
    AnimationTest() : object(test.Spawn("Screen")), animation(object.AddComponent<platform::Animation>()) {
        animation.SetPlayAutomatically(false);
    }

    float X() const { return object.GetTransform().LocalPosition().x; }

    platform::GameObject& object;
    platform::Animation& animation;
};

TEST_F(AnimationTest, PlaysClipsByNameAndStopsAtTheEnd) {
    auto hide = std::make_shared<AnimationClip>("hide", 1);
    hide->AddCurve("", AnimatedProperty::LocalPositionX, {{0, 0}, {1, 100}});
    hide->AddEvent(1, "Hidden");
    animation.AddClip(hide);
    animation.AddClip(MoveTo("idle", 5, true));
    EXPECT_EQ(animation.DefaultClip(), "hide");

    EXPECT_TRUE(animation.Play("hide"));
    // A quarter of the way along a straight curve from 0 to 100 gives 25.
    animation.Advance(0.25f);
    EXPECT_FLOAT_EQ(X(), 25);
    EXPECT_TRUE(animation.IsPlaying("hide"));
    // This brings the time to 1.25 s, past the end of a one-second clip: the pose stays at the
    // last key and the event placed exactly at the end still fires, once.
    animation.Advance(1.0f);
    EXPECT_FLOAT_EQ(X(), 100) << "posed at its last frame";
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(events, Strings{"Hidden"});

    EXPECT_TRUE(animation.Play("idle"));
    animation.Advance(5.0f);
    EXPECT_TRUE(animation.IsPlaying("idle")) << "a looping clip plays on";
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());

    testing_support::LogCapture logs;
    EXPECT_FALSE(animation.Play("missing"));
    EXPECT_EQ(logs.Texts(spdlog::level::warn), Strings{"Animation on 'Screen': no clip 'missing' to play"});
}

TEST_F(AnimationTest, CrossFadeMovesTheWeightOverAndStopsTheOldClip) {
    animation.AddClip(MoveTo("left", 0, true));
    animation.AddClip(MoveTo("right", 100, true));
    animation.Play("left");
    animation.Advance(0.1f);

    animation.CrossFade("right", 0.4f);
    // Half of the 0.4 s fade gives both clips weight 0.5, so x is 0.5 * 0 + 0.5 * 100 = 50.
    animation.Advance(0.2f);
    EXPECT_FLOAT_EQ(animation.Weight("right"), 0.5f);
    EXPECT_FLOAT_EQ(animation.Weight("left"), 0.5f);
    EXPECT_FLOAT_EQ(X(), 50);
    animation.Advance(0.2f);
    EXPECT_FALSE(animation.IsPlaying("left"));
    EXPECT_FLOAT_EQ(X(), 100);
}

TEST_F(AnimationTest, BlendFadesOneClipInOverTheOthers) {
    animation.AddClip(MoveTo("base", 0, true));
    animation.AddClip(MoveTo("hide", 40));
    animation.Play("base");

    animation.Blend("hide", 1, 0.3f);
    EXPECT_TRUE(animation.IsPlaying("hide"));
    EXPECT_FLOAT_EQ(animation.Weight("hide"), 0);
    // Half of the 0.3 s fade puts x halfway from 0 to 40. At full weight the base clip no longer
    // shows in x, though it is still playing.
    animation.Advance(0.15f);
    EXPECT_FLOAT_EQ(X(), 20);
    animation.Advance(0.15f);
    EXPECT_FLOAT_EQ(X(), 40);
    EXPECT_TRUE(animation.IsPlaying("base")) << "blending leaves the other clips playing";
}

TEST_F(AnimationTest, PlaysTheDefaultClipAutomaticallyWhenItStarts) {
    platform::GameObject& other = test.Spawn("Button");
    auto& player = other.AddComponent<platform::Animation>();
    player.AddClip(MoveTo("pulse", 7, true));
    test.Frames(2);
    EXPECT_TRUE(player.IsPlaying("pulse"));
    EXPECT_FLOAT_EQ(other.GetTransform().LocalPosition().x, 7);
    EXPECT_FALSE(animation.IsPlaying());
}

// A pooled effect is switched off when it is handed back and on for its next
// use: each use plays its clip from the start.
TEST_F(AnimationTest, PlaysTheDefaultClipAgainEachTimeItIsEnabled) {
    platform::GameObject& mark = test.Spawn("Hit Mark");
    auto& player = mark.AddComponent<platform::Animation>();
    auto pop = std::make_shared<AnimationClip>("pop", 0.3f);
    pop->AddCurve("", AnimatedProperty::LocalScaleX, {{0, 0.6f}, {0.3f, 1}});
    player.AddClip(pop);
    test.Frames(30);
    ASSERT_FALSE(player.IsPlaying()) << "played once to its end";
    mark.SetActive(false);
    mark.SetActive(true);
    EXPECT_TRUE(player.IsPlaying("pop"));
    // The scale climbs by 0.4 in 0.3 s, so a value below 0.7 means less than 0.075 s into the
    // clip. Left at its old last frame it would read 1.
    test.Frames(1);
    EXPECT_LT(mark.GetTransform().LocalScale().x, 0.7f) << "from its first frame";
}

}  // namespace
}  // namespace animation_tests

/*
 * Checks what is left on the animated objects when a clip stops applying: the values it found, or
 * its last frame. A reticle with a child mark and a tint is put into a known rest state, a flash
 * clip moves all of it away from rest, and a table of endings then leaves the clip in different
 * ways. The first test does this with an Animation, the second with an Animator. Both reuse the
 * same objects for every row, so each row ends by removing its player and resetting the objects by
 * hand.
 */
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"

#include "platform/core/Transform.h"
#include "platform/math/QuaternionMath.h"
#include "platform/ui/Image.h"

#include "AnimationFixture.h"

#include <functional>
#include <memory>

namespace animation_tests {
namespace {

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::ConditionMode;

// A reticle as the HUD authors it: a red kill mark, off, under an object at
// scale 1 whose tint starts see-through.
class ReticleTest : public AnimationFixture {
protected:
    // The mark is spawned under the reticle because the clip finds it by the path "Kill Mark". The
    // values set here, with scale 1 and no turn, are the rest state the tests expect to get back.
    ReticleTest()
        : reticle(test.Spawn("Reticle")),
          mark(test.Spawn("Kill Mark", &reticle)),
          tint(reticle.AddComponent<platform::Image>()) {
        mark.SetActive(false);
        tint.SetColor({0.98f, 0.25f, 0.27f, 0.0f});
    }

    // Switches the mark on, grows the reticle and flashes its tint over `length` seconds.
    static std::shared_ptr<AnimationClip> Flash(const char* name, float length, bool looping) {
        // Neither the first nor the last keys for scale, turn and alpha equal the rest values, so
        // a restored value can be told from a kept frame. The mark is the exception: its last key
        // is off, the same as at rest.
        auto clip = std::make_shared<AnimationClip>(name, length, looping);
        clip->AddCurve("Kill Mark", AnimatedProperty::Active, {{0, 1}, {length, 0}});
        clip->AddCurve("", AnimatedProperty::LocalScaleX, {{0, 1.5f}, {length, 1.2f}});
        clip->AddCurve("", AnimatedProperty::LocalEulerZ, {{0, 30}, {length, 10}});
        clip->AddCurve("", AnimatedProperty::ColorA, {{0, 0.5f}, {length * 0.5f, 0.85f}, {length, 0.4f}});
        return clip;
    }

    float Scale() const { return reticle.GetTransform().LocalScale().x; }
    float Alpha() const { return tint.GetColor().a; }
    float Turn() const {
        const float z = platform::EulerAngles(reticle.GetTransform().LocalRotation()).z;
        // Maps angles above 180 to negative ones, for example 359.9 to -0.1, so that a tiny turn
        // either way compares as near zero.
        return z > 180.0f ? z - 360.0f : z;
    }

    platform::GameObject& reticle;
    platform::GameObject& mark;
    platform::Image& tint;
};

// One way for a clip to end; `cutShort` picks both the expected result and whether the clip loops.
struct Ending {
    const char* name;
    std::function<void(platform::Animation&)> end;
    bool cutShort;  // false: the clip played to its end
};

// However a clip player's clip is cut short it puts back what it found; a
// clip that plays to its end keeps its last frame.
TEST_F(ReticleTest, ClipCutShortPutsBackWhatItFoundAndOneThatEndsKeepsItsLastFrame) {
    const Ending endings[] = {
        {"Stop()", [](platform::Animation& player) { player.Stop(); }, true},
        {"Stop(name)", [](platform::Animation& player) { player.Stop("flash"); }, true},
        {"replaced by Play(other)", [](platform::Animation& player) { player.Play("still"); }, true},
        {"restarted by Play(same), then stopped",
         [](platform::Animation& player) {
             // The restart happens while the flash is still showing. If it took that pose as the
             // one it found, the later Stop would put back a half-played flash instead of the rest
             // state.
             player.Play("flash");
             player.Advance(0.1f);
             player.Stop();
         },
         true},
        {"plays to its end", [](platform::Animation& player) { player.Advance(1.0f); }, false},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        platform::GameObject& object = reticle;
        auto& player = object.AddComponent<platform::Animation>();
        player.SetPlayAutomatically(false);
        // Looping in the rows that cut it short, so it cannot reach an end by itself. In the last
        // row it plays once, and 0.2 + 1.0 s goes well past its 0.5 s.
        player.AddClip(Flash("flash", 0.5f, ending.cutShort));
        // Has no curves and so writes nothing: after switching to it, the objects show just what
        // the flash left behind.
        player.AddClip(std::make_shared<AnimationClip>("still", 1.0f, true));

        player.Play("flash");
        player.Advance(0.2f);
        ASSERT_TRUE(mark.ActiveSelf());
        // At 0.2 s the alpha is on its way from 0.5 to 0.85 and the mark is on. These checks make
        // sure there is something to put back.
        ASSERT_GT(Alpha(), 0.5f);
        ending.end(player);
        if (ending.cutShort) {
            EXPECT_FALSE(mark.ActiveSelf());
            EXPECT_FLOAT_EQ(Scale(), 1.0f);
            EXPECT_NEAR(Turn(), 0.0f, 1e-3f);
            EXPECT_FLOAT_EQ(Alpha(), 0.0f);
        } else {
            EXPECT_FALSE(mark.ActiveSelf()) << "its last key switches the mark off";
            EXPECT_FLOAT_EQ(Scale(), 1.2f);
            EXPECT_NEAR(Turn(), 10.0f, 1e-3f);
            EXPECT_FLOAT_EQ(Alpha(), 0.4f);
        }
        // The frame lets the destroyed player go before the reset below, so nothing it writes on
        // the way out can reach the next row.
        platform::GameObject::Destroy(player);
        test.Frames(1);
        reticle.GetTransform().SetLocalScale({1, 1, 1});
        reticle.GetTransform().SetLocalRotation(platform::Identity());
        tint.SetColor({0.98f, 0.25f, 0.27f, 0.0f});
        mark.SetActive(false);
    }
}

// One way for the animator to leave the Kill state, with the mark and scale expected afterwards.
struct Leaving {
    const char* name;
    std::function<void(platform::Animator&)> leave;
    bool markOn;
    float scale;
};

// An animator disabled in a state before its clip's end puts back what the
// clip found; enabled again it starts from that, not from the frame it was
// cut at. A transition hands over; a clip played to its end keeps its last frame.
TEST_F(ReticleTest, AnimatorDisabledMidStatePutsBackWhatItsClipFound) {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddTrigger("Killing");
    controller->AddTrigger("Shooting");
    // Has no clip, so being in Idle leaves the objects as they are.
    controller->AddState("Idle", nullptr);
    controller->AddState("Kill", Flash("kill", 0.45f, false));
    auto shot = std::make_shared<AnimationClip>("shot", 0.12f);
    // Moves the scale alone. Whatever Kill did to the mark therefore stays visible after the
    // handover.
    shot->AddCurve("", AnimatedProperty::LocalScaleX, {{0, 1.25f}, {0.12f, 1.0f}});
    controller->AddState("Shot", shot);
    controller->AddAnyStateTransition("Kill", {{"Killing", ConditionMode::If}});
    controller->AddAnyStateTransition("Shot", {{"Shooting", ConditionMode::If}});
    controller->AddTransition("Kill", "Idle", {}, 1.0f);
    controller->AddTransition("Shot", "Idle", {}, 1.0f);

    const Leaving cases[] = {
        {"disabled mid-clip, then enabled",
         [&](platform::Animator& animator) {
             reticle.SetActive(false);
             reticle.SetActive(true);
             // The restarted animator is in Idle and the trigger was already used up, so this step
             // must leave the rest state untouched.
             animator.Advance(0.1f);
         },
         false, 1.0f},
        {"left by a transition mid-clip: handed over as it stands",
         [](platform::Animator& animator) {
             animator.SetTrigger("Shooting");
             // A step of no length still takes the transition and poses the new clip at its first
             // key, scale 1.25.
             animator.Advance(0.0f);
         },
         true, 1.25f},
        {"played to its end",
         [](platform::Animator& animator) {
             // With the 0.1 s played on entry this makes 0.4 s, then 0.5 s, past the 0.45 s clip.
             // The mark is off here as in the disabled case, so it is the scale of 1.2 that proves
             // the last frame was kept.
             animator.Advance(0.3f);
             animator.Advance(0.1f);
         },
         false, 1.2f},
    };
    for (const Leaving& leaving : cases) {
        SCOPED_TRACE(leaving.name);
        auto& animator = reticle.AddComponent<platform::Animator>();
        animator.SetController(controller);
        animator.SetTrigger("Killing");
        animator.Advance(0.1f);
        ASSERT_EQ(animator.CurrentStateName(), "Kill");
        ASSERT_TRUE(mark.ActiveSelf());
        leaving.leave(animator);
        EXPECT_EQ(mark.ActiveSelf(), leaving.markOn);
        EXPECT_FLOAT_EQ(Scale(), leaving.scale);
        platform::GameObject::Destroy(animator);
        test.Frames(1);
        reticle.GetTransform().SetLocalScale({1, 1, 1});
        reticle.GetTransform().SetLocalRotation(platform::Identity());
        tint.SetColor({0.98f, 0.25f, 0.27f, 0.0f});
        mark.SetActive(false);
    }
}

}  // namespace
}  // namespace animation_tests

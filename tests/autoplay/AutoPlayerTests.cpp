#include "autoplay/AutoPlayer.h"
#include "autoplay/AutoplayDecisions.h"

#include "app/GameTypeRegistry.h"
#include "controls/JoystickOverride.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiScreen.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Implementations::Autoplay;
using Implementations::UI::JoystickOverride;
using platform::Vector2;
using platform::Vector3;

TEST(AutoplayDecisions, PicksTheNearestTargetAndSteersTowardIt) {
    EXPECT_EQ(NearestTarget({}), nullptr);
    const std::vector<SeenTarget> targets{{{100, 100}, 40.0f}, {{900, 300}, 12.0f}, {{500, 500}, 25.0f}};
    ASSERT_NE(NearestTarget(targets), nullptr);
    EXPECT_FLOAT_EQ(NearestTarget(targets)->depth, 12.0f);
    // One that shows only at the screen's edge comes after any within it.
    const std::vector<SeenTarget> edge{{{100, 100}, 40.0f}, {{900, 720}, 12.0f, true}, {{1280, 500}, 8.0f, true}};
    EXPECT_FLOAT_EQ(NearestTarget(edge)->depth, 40.0f);
    EXPECT_FLOAT_EQ(NearestTarget(std::span(edge).subspan(1))->depth, 8.0f) << "all at the edge: the nearest";

    struct Case {
        Vector2 target;
        Vector2 expected;
    };
    const Vector2 reticle{640, 360};
    for (const Case& c : std::vector<Case>{
             {{1640, 360}, {1, 0}},      // far right: the whole joystick
             {{640, 260}, {0, -0.5f}},   // half the full distance below: half strength down
             {{643, 362}, {0, 0}},       // on the reticle: the aim rests
             {{440, 560}, {-0.70711f, 0.70711f}},
         }) {
        const Vector2 input = AimInput(c.target, reticle, 200.0f, 6.0f);
        EXPECT_NEAR(input.x, c.expected.x, 1e-4f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(input.y, c.expected.y, 1e-4f) << c.target.x << "," << c.target.y;
    }
}

TEST(AutoplayDecisions, ReadsWhichButtonAHintsArrowPointsAt) {
    // A shaft with a head drawn under it in shrinking bars: the arrow points down.
    const std::vector<ArrowPiece> down{{{500, 418}, 756}, {{500, 384}, 400}, {{500, 374}, 280}, {{500, 364}, 160}};
    const std::optional<ArrowLine> arrow = ReadArrow(down);
    ASSERT_TRUE(arrow.has_value());
    EXPECT_NEAR(arrow->tip.y, 364.0f, 1e-3f);
    EXPECT_NEAR(arrow->direction.x, 0.0f, 1e-3f);
    EXPECT_NEAR(arrow->direction.y, -1.0f, 1e-3f);
    EXPECT_FALSE(ReadArrow(std::span(down).first(1)).has_value()) << "one piece has no direction";
    EXPECT_FALSE(ReadArrow(std::vector<ArrowPiece>{{{5, 5}, 10}, {{5, 5}, 10}}).has_value()) << "no length";

    struct Case {
        const char* what;
        std::vector<Vector2> buttons;
        int expected;
    };
    for (const Case& c : std::vector<Case>{
             {"the one below", {{900, 100}, {510, 150}, {100, 600}}, 1},
             {"the nearer of two in line", {{500, 50}, {500, 200}}, 1},
             {"one under the tip itself", {{500, 364}}, 0},
             {"none ahead of the arrow", {{500, 700}, {1200, 360}}, -1},
             {"none", {}, -1},
         }) {
        EXPECT_EQ(PointedAt(*arrow, c.buttons), c.expected) << c.what;
    }
}

TEST(AutoplayDecisions, BuysTheCheapestUpgradeTheMoneyPaysFor) {
    const std::vector<SeenOffer> offers{{120}, {45}, {80}, {45}};
    EXPECT_EQ(CheapestAffordable(offers, 200), 1);  // the first of equal prices
    EXPECT_EQ(CheapestAffordable(offers, 45), 1);   // exactly the price pays
    EXPECT_EQ(CheapestAffordable(offers, 44), -1);
    EXPECT_EQ(CheapestAffordable({}, 1000), -1);
}

TEST(AutoplayDecisions, LetsGoBeforeTheGunLocksAndHoldsAgainOnceCool) {
    Trigger trigger;
    EXPECT_FALSE(trigger.Update(false, 0.0f, 10.0f)) << "nothing in view: no fire";
    EXPECT_TRUE(trigger.Update(true, 0.0f, 0.0f)) << "no maximum on the bar yet: fire";
    EXPECT_TRUE(trigger.Update(true, 7.9f, 10.0f));
    EXPECT_FALSE(trigger.Update(true, 8.0f, 10.0f)) << "let go at 80 %";
    EXPECT_FALSE(trigger.Update(true, 5.0f, 10.0f)) << "still cooling";
    EXPECT_TRUE(trigger.Update(true, 3.5f, 10.0f)) << "cool enough again";

    EXPECT_FALSE(WantsRocket(true, RocketGroupSize - 1));
    EXPECT_TRUE(WantsRocket(true, RocketGroupSize));
    EXPECT_FALSE(WantsRocket(false, 10));
}

TEST(AutoplayDecisions, TellsABodyOnTheGroundFromOneStillUp) {
    struct Case {
        const char* what;
        Vector3 size;
        bool lying;
    };
    const Case cases[] = {
        {"a soldier standing", {0.7f, 1.7f, 0.3f}, false},
        {"a soldier crouching", {0.8f, 1.1f, 0.6f}, false},
        {"a body at rest", {0.7f, 0.3f, 1.7f}, true},
        {"a body falling", {1.0f, 0.8f, 1.7f}, false},
        {"a car", {4.6f, 2.0f, 4.5f}, false},
        {"a small thing as high as it is long", {0.3f, 0.4f, 0.3f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LiesOnTheGround(c.size), c.lying) << c.what;
    }
}

TEST(AutoplayDecisions, TellsAPersonStillUpLongAfterAKillMarkFromOneThatFell) {
    struct Case {
        const char* what;
        Vector3 size;
        double seconds;
        bool stands;
    };
    const Case cases[] = {
        {"a soldier still up well after the mark", {0.7f, 1.7f, 0.3f}, FallSeconds + 0.5, true},
        {"a soldier still falling", {0.7f, 1.7f, 0.3f}, FallSeconds - 0.5, false},
        {"a body on the ground", {0.7f, 0.3f, 1.7f}, FallSeconds + 0.5, false},
        {"a car's wreck, which never falls", {4.6f, 2.0f, 4.5f}, FallSeconds + 5.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StillStandsAfterItsKillMark(c.size, c.seconds), c.stands) << c.what;
    }
}

TEST(AutoplayDecisions, LooksRoundInLegsThatEachReachFurtherPastTheStart) {
    Sweep sweep;
    EXPECT_FLOAT_EQ(sweep.Update(0.0, -1.0f), -Sweep::Input) << "first toward where the last enemy stood";
    EXPECT_FLOAT_EQ(sweep.Update(Sweep::FirstLegSeconds - 0.01, 1.0f), -Sweep::Input);
    EXPECT_FLOAT_EQ(sweep.Update(Sweep::FirstLegSeconds, 1.0f), Sweep::Input) << "then back";
    EXPECT_EQ(sweep.Legs(), 1);
    const double second = Sweep::FirstLegSeconds * 3.0;  // twice as long as the first
    EXPECT_FLOAT_EQ(sweep.Update(second - 0.01, 1.0f), Sweep::Input);
    EXPECT_FLOAT_EQ(sweep.Update(second, 1.0f), -Sweep::Input);
    sweep.Stop();
    EXPECT_FLOAT_EQ(sweep.Update(100.0, 1.0f), Sweep::Input) << "a new look starts afresh";
    EXPECT_EQ(sweep.Legs(), 0);
}

// A HUD as the level shows it, at 1280×720: the aim joystick over the whole
// screen (its ring the first child), the reticle in the middle with its kill
// mark, the heat bar, the rocket button with its cooldown bar, a hidden
// "TAP" hint whose arrow points down at the rocket button, another button,
// the route bar's mark of a fight spot, and a rocket-unlock screen that
// starts hidden. A camera at
// the origin looks along +z at whatever enemies a test places.
const char* HudScene = R"({"objects": [{"id": "canvas", "components": [{"type": "Canvas"}], "children": [
  {"id": "joystick", "components": [
     {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
     {"type": "Image", "_color": "#00000000"},
     {"type": "JoystickOverride", "background": {"ref": "ring"}, "handle": {"ref": "knob"}}],
   "children": [{"id": "ring", "components": [{"type": "RectTransform", "_anchorMin": [0, 0],
                   "_anchorMax": [0, 0], "_sizeDelta": [200, 200]}, {"type": "Image"}],
                 "children": [{"id": "knob", "components": [{"type": "RectTransform", "_sizeDelta": [80, 80]},
                   {"type": "Image"}]}]}]},
  {"id": "aim", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
      {"type": "AimController", "_aim": {"ref": "reticle"}}],
   "children": [{"id": "reticle", "name": "Reticle", "components": [{"type": "RectTransform", "_anchorMin": [0.5, 0.5],
      "_anchorMax": [0.5, 0.5], "_sizeDelta": [120, 120]}, {"type": "Animator"}],
      "children": [{"id": "killMark", "name": "Kill Mark", "active": false, "components": [{"type": "RectTransform"}]}]}]},
  {"id": "heat", "components": [{"type": "RectTransform", "_anchorMin": [0, 1], "_anchorMax": [0, 1],
      "_anchoredPosition": [200, -40], "_sizeDelta": [300, 30]}, {"type": "OverheatUI", "_overheatSlider": {"ref": "heatSlider"}}],
   "children": [{"id": "heatSlider", "components": [{"type": "RectTransform"}, {"type": "Slider", "_maxValue": 10}]}]},
  {"id": "rocket", "components": [{"type": "RectTransform", "_anchorMin": [1, 0], "_anchorMax": [1, 0],
      "_anchoredPosition": [-120, 120], "_sizeDelta": [160, 160]}, {"type": "Image"}, {"type": "Button"},
      {"type": "RocketButton", "_cooldownSlider": {"ref": "cooldown"}}],
   "children": [{"id": "cooldown", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]},
  {"id": "hint", "active": false, "components": [{"type": "RectTransform", "_anchorMin": [1, 0], "_anchorMax": [1, 0],
      "_anchoredPosition": [-120, 420], "_sizeDelta": [400, 120]}, {"type": "Image"}],
   "children": [{"id": "hintText", "components": [{"type": "RectTransform", "_sizeDelta": [400, 50]},
      {"type": "Text", "_text": "TAP TO LAUNCH A ROCKET"}]},
    {"id": "arrow", "components": [{"type": "RectTransform", "_anchoredPosition": [0, -80], "_sizeDelta": [40, 90]}],
     "children": [{"id": "shaft", "components": [{"type": "RectTransform", "_anchoredPosition": [0, 18], "_sizeDelta": [14, 54]},
                    {"type": "Image"}]},
                  {"id": "head", "components": [{"type": "RectTransform", "_anchoredPosition": [0, -16], "_sizeDelta": [40, 10]},
                    {"type": "Image"}]},
                  {"id": "tip", "components": [{"type": "RectTransform", "_anchoredPosition": [0, -30], "_sizeDelta": [16, 10]},
                    {"type": "Image"}]}]}]},
  {"id": "other", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0],
      "_anchoredPosition": [120, 120], "_sizeDelta": [160, 160]}, {"type": "Image"}, {"type": "Button"}]},
  {"id": "spotMark", "components": [{"type": "RectTransform", "_anchorMin": [0, 1], "_anchorMax": [0, 1],
      "_anchoredPosition": [60, -160], "_sizeDelta": [22, 22]},
      {"type": "SpotController", "_spotState": [{"ref": "fighting"}, {"ref": "cleared"}], "_spotNumber": 1}],
   "children": [{"id": "fighting", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                {"id": "cleared", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
  {"id": "unlock", "active": false, "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1],
      "_sizeDelta": [0, 0]}, {"type": "Image"}, {"type": "GetRocketScreen"}],
   "children": [{"id": "unlockButton", "components": [{"type": "RectTransform", "_sizeDelta": [300, 100]},
      {"type": "Image"}, {"type": "Button"}]}]}]}]})";

class AutoplayOnTheHud : public ::testing::Test {
protected:
    AutoplayOnTheHud() : events(test.world) {
        app::RegisterAllTypes();
        platform::Screen::ResetSize();
        platform::UiScreen::SetSize({1280.0f, 720.0f});
        platform::Random::Seed(7);
        JoystickOverride::Pressed = false;
        folder.Write("catalog.json", R"({"assets": {}})");
        platform::ContentLibrary library(folder.Root());
        platform::Build build = library.BuildSceneText("scenes/hud.json", HudScene, test.scene);
        test.scene.Spawn(*build.roots.front());
        platform::GameObject& eye = test.Spawn("Main Camera");
        eye.SetTag(platform::Camera::MainCameraTag);
        eye.AddComponent<platform::Camera>();
        test.Frames(1);
        joystick = test.scene.Find("joystick")->GetComponent<JoystickOverride>();
        player.emplace(test.world, events);
    }
    ~AutoplayOnTheHud() override {
        player.reset();
        JoystickOverride::Pressed = false;
        platform::UiScreen::ResetSize();
    }

    // An enemy drawn in two tagged parts, one under the other, as a
    // soldier's bones are; it counts as one target.
    platform::GameObject& Enemy(platform::Vector3 at, const char* tag = "Enemy") {
        platform::GameObject& body = test.Spawn("enemy");
        body.SetTag(tag);
        platform::GameObject& head = test.Spawn("head", &body);
        head.SetTag(tag);
        body.GetTransform().SetPosition(at);
        head.GetTransform().SetLocalPosition({0, 1.5f, 0});
        body.AddComponent<platform::Renderer>();
        head.AddComponent<platform::Renderer>();
        return body;
    }
    // Builds one object from its content text and stands it at `at`.
    void Place(const std::string& object, platform::Vector3 at) {
        platform::ContentLibrary library(folder.Root());
        platform::Build build =
            library.BuildSceneText("scenes/world.json", R"({"objects": [)" + object + "]}", test.scene);
        platform::GameObject& spawned = *build.roots.front();
        spawned.GetTransform().SetPosition(at);
        test.scene.Spawn(spawned);
    }
    platform::Slider& Heat() { return *test.scene.Find("heatSlider")->GetComponent<platform::Slider>(); }
    platform::Button& Button(const char* name) { return *test.scene.Find(name)->GetComponent<platform::Button>(); }

    testing_support::TestWorld test;
    testing_support::ContentFolder folder;
    platform::EventSystem events;
    JoystickOverride* joystick = nullptr;
    std::optional<AutoPlayer> player;
};

TEST_F(AutoplayOnTheHud, DragsTheJoystickTowardTheNearestEnemyInView) {
    Enemy({4, 0, 20});            // nearest in view, right of the reticle
    Enemy({-3, 1, 40});           // in view, further
    Enemy({0, 0, -10});           // behind the camera
    Enemy({-1, 0, 5}, "Untagged");  // nearer, but not an enemy
    test.Frames(10);
    EXPECT_EQ(player->TargetsInView(), 2u);
    EXPECT_TRUE(JoystickOverride::Pressed) << "a target in view: the aim finger holds the joystick";
    EXPECT_GT(joystick->Input().x, 0.3f) << "dragged right, toward the nearest enemy";
    EXPECT_LT(std::abs(joystick->Input().y), 0.2f) << "toward its middle, a little above its feet";
}

TEST_F(AutoplayOnTheHud, SeesEnemiesThatAreOnlyHitBoxes) {
    // A soldier, an animated figure whose bones are tagged hit boxes side by
    // side; a car, one tagged box; a crate, a box that is no enemy.
    Place(R"({"id": "soldier", "components": [{"type": "Animator"}], "children": [
               {"id": "hips", "tag": "Enemy", "components": [{"type": "BoxCollider"}]},
               {"id": "chest", "tag": "Enemy", "components": [{"type": "BoxCollider"}]}]})",
          {-3, 0, 20});
    Place(R"({"id": "car", "tag": "EnemyCar", "components": [{"type": "BoxCollider"}]})", {3, 0, 15});
    Place(R"({"id": "crate", "components": [{"type": "BoxCollider"}]})", {0, 0, 10});
    test.scene.Find("chest")->GetTransform().SetLocalPosition({0, 1.5f, 0});
    test.RunFor(0.5);
    EXPECT_EQ(player->TargetsInView(), 2u) << "the soldier once, the car; the untagged crate is none";
    EXPECT_GT(joystick->Input().x, 0.3f) << "toward the car, the nearer";
}

TEST_F(AutoplayOnTheHud, TurnsToTheNextEnemyOnceTheOneUnderTheReticleFalls) {
    Enemy({0, 0, 20});   // under the reticle, nearest
    Enemy({-4, 0, 30});  // left
    test.Frames(5);
    ASSERT_TRUE(JoystickOverride::Pressed);
    EXPECT_NEAR(joystick->Input().x, 0.0f, 0.05f) << "resting on the enemy under the reticle";
    test.scene.Find("Kill Mark")->SetActive(true);  // the shot killed it
    test.Frames(2);
    test.scene.Find("Kill Mark")->SetActive(false);
    test.Frames(3);
    EXPECT_LT(joystick->Input().x, -0.3f) << "turning left to the one still standing";
}

TEST_F(AutoplayOnTheHud, GivesUpOnAnEnemyThatDoesNotFallUnderFireAndLooksRoundWhenNoneElseIsLeft) {
    platform::GameObject& wreck = Enemy({0, 0, 20});
    platform::GameObject& other = Enemy({4, 0, 30});
    // The gun fires: the heat bar rises a little with every shot.
    const auto fireFor = [&](double seconds) {
        for (double t = 0.0; t < seconds; t += 0.15) {
            Heat().SetValue(Heat().Value() + 0.01f);
            test.RunFor(0.15);
        }
    };
    fireFor(AutoPlayer::GiveUpSeconds - 0.5);
    EXPECT_NEAR(joystick->Input().x, 0.0f, 0.05f) << "still on the first";
    fireFor(1.0);
    EXPECT_GT(joystick->Input().x, 0.3f) << "given up: turning right to the other";
    platform::GameObject::Destroy(other);
    test.Frames(5);
    EXPECT_TRUE(JoystickOverride::Pressed) << "only the given-up one is left in view: the aim looks round";
    // Off to the right now, it would pull the aim hard that way if it were tried again.
    wreck.GetTransform().SetPosition({4, 0, 20});
    fireFor(AutoPlayer::GiveUpSeconds * 2.0);
    EXPECT_LT(std::abs(joystick->Input().x), 0.15f) << "it stays given up while the fight goes on";
    test.scene.Find("Kill Mark")->SetActive(true);  // another enemy falls
    fireFor(0.3);
    test.scene.Find("Kill Mark")->SetActive(false);
    fireFor(0.3);
    EXPECT_LT(std::abs(joystick->Input().x), 0.15f) << "a wreck is not brought back by the next kill";
    fireFor(AutoPlayer::WreckPassSeconds - AutoPlayer::GiveUpSeconds * 2.0);
    EXPECT_GT(joystick->Input().x, 0.3f) << "much later it is tried again";
}

TEST_F(AutoplayOnTheHud, LooksPastAnEnemyTheGunHoldsFireOn) {
    Enemy({0, 0, 20});  // under the reticle, but the heat bar never rises: not in the fight yet
    Enemy({4, 0, 30});
    test.RunFor(AutoPlayer::HoldFireSeconds - 0.3);
    EXPECT_NEAR(joystick->Input().x, 0.0f, 0.05f) << "waiting on the first";
    test.RunFor(0.6);
    EXPECT_GT(joystick->Input().x, 0.3f) << "looking past it to the other";
}

TEST_F(AutoplayOnTheHud, EnemiesTheGunHoldsFireOnAreLookedPastUntilTheFightChanges) {
    // Two in line under the reticle, the gun silent on both: a group further down the road.
    platform::GameObject& near = Enemy({0, 0, 20});
    platform::GameObject& far = Enemy({0, 0, 30});
    test.RunFor(2.0 * AutoPlayer::HoldFireSeconds + 0.5);
    // Off to the right now, either would pull the aim hard that way if it were tried again.
    near.GetTransform().SetPosition({4, 0, 20});
    far.GetTransform().SetPosition({4, 0, 30});
    test.RunFor(AutoPlayer::PassSeconds + 1.0);
    EXPECT_LT(std::abs(joystick->Input().x), 0.15f) << "neither pulls the aim while this fight goes on";
    test.scene.Find("fighting")->SetActive(true);  // their fight starts
    test.Frames(3);
    EXPECT_GT(joystick->Input().x, 0.3f) << "the fight has changed: turning to them";
}

TEST_F(AutoplayOnTheHud, StaysOnTheEnemyItAimsAtWhenANearerOneComesIntoView) {
    Enemy({4, 0, 30});
    for (int i = 0; i < 4; ++i) {  // the gun fires: the heat bar rises
        Heat().SetValue(Heat().Value() + 0.01f);
        test.RunFor(0.1);
    }
    ASSERT_GT(joystick->Input().x, 0.3f);
    Enemy({-4, 0, 20});  // nearer, on the other side
    for (int i = 0; i < 4; ++i) {
        Heat().SetValue(Heat().Value() + 0.01f);
        test.RunFor(0.1);
    }
    EXPECT_GT(joystick->Input().x, 0.3f) << "still turning toward the first";
}

TEST_F(AutoplayOnTheHud, ASilentGunOnTheWayToAnEnemyLooksPastIt) {
    Enemy({4, 0, 20});  // right of the reticle; the camera in this scene does not turn
    test.RunFor(0.5);
    ASSERT_GT(joystick->Input().x, 0.3f);
    test.RunFor(AutoPlayer::HoldFireSeconds);
    EXPECT_LT(std::abs(joystick->Input().x), 0.15f) << "the gun stayed silent all the way: not in this fight";
}

TEST_F(AutoplayOnTheHud, TheGunsSilenceWhileARocketFliesDoesNotCount) {
    test.scene.Find("cooldown")->SetActive(false);  // the rocket is ready
    int presses = 0;
    Button("rocket").AddListener([&] {
        ++presses;
        test.scene.Find("cooldown")->SetActive(true);
    });
    Enemy({0, 0, 20});  // under the reticle, the nearest
    Enemy({-4, 0, 22});
    Enemy({4, 0, 25});
    while (presses == 0 && test.world.GetClock().time < 3.0) {
        Heat().SetValue(Heat().Value() + 0.01f);  // the gun fires until the rocket goes
        test.RunFor(0.1);
    }
    ASSERT_EQ(presses, 1) << "a group in view: a rocket";
    test.RunFor(AutoPlayer::HoldFireSeconds + 0.5);  // the launcher's turn: the gun is silent
    EXPECT_NEAR(joystick->Input().x, 0.0f, 0.05f) << "still on the one it aimed at";
}

TEST_F(AutoplayOnTheHud, OneTakenForDownThatIsStillUpLaterIsATargetAgain) {
    platform::GameObject& soldier = Enemy({0, 0, 20});
    const auto fireFor = [&](double seconds) {
        for (double t = 0.0; t < seconds; t += 0.1) {
            Heat().SetValue(Heat().Value() + 0.01f);
            test.RunFor(0.1);
        }
    };
    fireFor(0.3);
    test.scene.Find("Kill Mark")->SetActive(true);  // another enemy fell, out of sight
    fireFor(0.2);
    test.scene.Find("Kill Mark")->SetActive(false);
    // Off to the right now, it would pull the aim hard that way if it were a target.
    soldier.GetTransform().SetPosition({4, 0, 20});
    fireFor(FallSeconds - 1.0);
    EXPECT_LT(std::abs(joystick->Input().x), 0.15f) << "taken for the one that fell";
    fireFor(1.5);
    EXPECT_GT(joystick->Input().x, 0.3f) << "it never went down: turning back to it";
}

TEST_F(AutoplayOnTheHud, AKillMarkFarFromEveryEnemyInViewMarksNoneDown) {
    Enemy({4, 0, 20});  // right of the reticle; the camera in this scene does not turn
    test.Frames(5);
    ASSERT_GT(joystick->Input().x, 0.3f);
    test.scene.Find("Kill Mark")->SetActive(true);  // something elsewhere fell to a blast
    test.Frames(2);
    test.scene.Find("Kill Mark")->SetActive(false);
    test.Frames(3);
    EXPECT_GT(joystick->Input().x, 0.3f) << "still turning toward the one in view";
}

TEST_F(AutoplayOnTheHud, LetsGoOfFireNearTheEndOfTheHeatBarAndTakesHoldOnceCool) {
    Enemy({0, 0, 20});
    test.Frames(5);
    ASSERT_TRUE(JoystickOverride::Pressed);
    Heat().SetValue(8.5f);
    test.Frames(1);
    EXPECT_FALSE(JoystickOverride::Pressed) << "let go before the gun locks";
    Heat().SetValue(5.0f);
    test.Frames(5);
    EXPECT_FALSE(JoystickOverride::Pressed) << "waits for the gun to cool";
    Heat().SetValue(1.0f);
    test.Frames(2);
    EXPECT_TRUE(JoystickOverride::Pressed);
    // The game clears the joystick's flag under the finger: it takes hold again.
    JoystickOverride::Pressed = false;
    test.Frames(3);
    EXPECT_TRUE(JoystickOverride::Pressed);
}

TEST_F(AutoplayOnTheHud, FiresARocketOnlyWhenReadyAndAGroupIsInView) {
    int presses = 0;
    // As the real button does, a press shows the cooldown bar again.
    Button("rocket").AddListener([&] {
        ++presses;
        test.scene.Find("cooldown")->SetActive(true);
    });
    Enemy({0, 0, 20});
    Enemy({2, 0, 25});
    test.RunFor(1.5);
    EXPECT_EQ(presses, 0) << "cooling down";
    Enemy({-2, 0, 22});
    test.RunFor(1.5);
    EXPECT_EQ(presses, 0) << "a group, but the cooldown bar still covers the button";
    test.scene.Find("cooldown")->SetActive(false);
    test.RunFor(1.0);
    EXPECT_EQ(presses, 1) << "ready, and three enemies in view";
    EXPECT_EQ(player->RocketsFired(), 1);
}

TEST_F(AutoplayOnTheHud, TapsThroughAResultScreenAfterAReactionTime) {
    int taps = 0;
    Button("unlockButton").AddListener([&] {
        ++taps;
        test.scene.Find("unlock")->SetActive(false);
    });
    Enemy({0, 0, 20});
    test.Frames(5);
    ASSERT_TRUE(JoystickOverride::Pressed);
    test.scene.Find("unlock")->SetActive(true);
    test.RunFor(AutoPlayer::MinReactionSeconds - 0.05);
    EXPECT_EQ(taps, 0) << "a person reads the screen first";
    EXPECT_FALSE(JoystickOverride::Pressed) << "the aim finger lets go while a screen is up";
    test.RunFor(AutoPlayer::MaxReactionSeconds);
    EXPECT_EQ(taps, 1);
}

TEST_F(AutoplayOnTheHud, TapsTheButtonAHintPointsAtWithNoEnemyInView) {
    int rockets = 0;
    int others = 0;
    Button("rocket").AddListener([&] {
        ++rockets;
        test.scene.Find("hint")->SetActive(false);  // the step is done: its hint goes
    });
    Button("other").AddListener([&] { ++others; });
    test.RunFor(1.5);
    EXPECT_EQ(rockets, 0) << "no hint, no group: the rocket waits";
    test.scene.Find("hint")->SetActive(true);
    test.RunFor(AutoPlayer::MinReactionSeconds - 0.05);
    EXPECT_EQ(rockets, 0) << "a person reads the hint first";
    test.RunFor(AutoPlayer::MaxReactionSeconds);
    EXPECT_EQ(rockets, 1) << "the button the arrow points at, though its cooldown bar shows";
    EXPECT_EQ(others, 0);
    EXPECT_EQ(player->PromptsFollowed(), 1);
    test.RunFor(1.5);
    EXPECT_EQ(rockets, 1) << "the hint has gone";
}

TEST_F(AutoplayOnTheHud, LooksRoundWhileTheRouteBarSaysTheFightRuns) {
    test.RunFor(AutoPlayer::FightTurnSeconds + 0.5);
    EXPECT_FALSE(JoystickOverride::Pressed) << "no fight and nothing seen: the aim rests";
    test.scene.Find("fighting")->SetActive(true);
    test.RunFor(AutoPlayer::FightTurnSeconds - 0.5);
    EXPECT_FALSE(JoystickOverride::Pressed) << "the fight camera turns to the group first";
    test.RunFor(1.0);
    EXPECT_TRUE(JoystickOverride::Pressed) << "an enemy the fight still counts is out of view: look round";
    test.scene.Find("fighting")->SetActive(false);
    test.scene.Find("cleared")->SetActive(true);
    test.RunFor(0.5);
    EXPECT_FALSE(JoystickOverride::Pressed) << "the fight is over";
}

TEST_F(AutoplayOnTheHud, TurnsTowardAnEnemyThatShowsOnlyAtTheScreensTopEdge) {
    // A helicopter high above the view, its tail dipping into the picture:
    // the middle of its box lies past the top of the screen.
    Place(R"({"id": "helicopter", "tag": "Helicopter", "components": [{"type": "BoxCollider", "_size": [2, 20, 2]}]})",
          {0, 30, 40});
    test.RunFor(0.5);
    ASSERT_EQ(player->TargetsInView(), 1u);
    EXPECT_TRUE(JoystickOverride::Pressed);
    EXPECT_GT(joystick->Input().y, 0.3f) << "pitching up onto it";
}

}  // namespace

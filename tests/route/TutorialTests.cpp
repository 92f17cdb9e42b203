/*
 * Runs tutorials and cutscenes, first with probe steps added in code and then with real steps
 * authored as JSON. As it wakes, a tutorial compares the stored level counter with its listed
 * levels and, for each match, fires a signal that starts that level's steps, so the counter has to
 * be saved beforehand. Further signals let a waiting step go or end the tutorial. Cutscenes have
 * no level key and run one list of states. The time scale is global, so tests that slow the game
 * rely on the fixture to put it back.
 */
#include "controls/JoystickOverride.h"
#include "route/ButtonPressBehavior.h"
#include "route/CutScenes.h"
#include "route/ObjectActivatorBehavior.h"
#include "route/Tutorial.h"
#include "route/TutorialCameraBehavior.h"
#include "route/TutorialNextBehavior.h"
#include "route/WaitState.h"
#include "RouteFixture.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "support/ContentFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace route_testing;
using Implementations::Game::CameraChangeSignal;
using Implementations::Game::GameplayResultSignal;
using Implementations::Game::GetRocketScreenSignal;
using Implementations::Game::TutorialActivateSignal;
using Implementations::Game::TutorialNextBehaviorSignal;
using Implementations::Tutorials::Tutorial;
using Finish = ProbeStep::Finish;

class TutorialRun : public testing::Test {
protected:
    // Steps added under the same key form one ordered list; the key is "Level " followed by the
    // counter value.
    ProbeStep& Add(const std::string& key, const std::string& name, Finish finish = Finish::AtOnce) {
        auto step = stage.Probe(name, finish);
        ProbeStep& added = *step;
        tutorial.AddStep(key, std::move(step));
        return added;
    }

    RouteStage stage;
    Tutorial& tutorial = stage.Spawn<Tutorial>("Tutorial");
};

TEST_F(TutorialRun, StartsOneRunPerListingOfTheStoredCounterLevel) {
    stage.recorder.Listen<TutorialActivateSignal>();
    Add("Level 0", "fresh install");
    Add("Level 2", "second");
    // The counter 2 is listed twice, so two signals go out and the same list starts twice in frame
    // 0; level 0 is listed too but does not match.
    tutorial.SetLevelTutorial({2, 0, 2});
    stage.Save().SaveForceParameter("CounterLevel", 2);

    tutorial.Awake();
    EXPECT_EQ(stage.recorder.Count<TutorialActivateSignal>(), 2u);
    EXPECT_EQ(stage.journal, (std::vector<std::string>{"second frame 0", "second frame 0"}));
}

TEST_F(TutorialRun, AMissingListRunsNothingAndTheNextSignalReachesOnlyTheCurrentStep) {
    stage.bus.Fire(TutorialActivateSignal{7});
    stage.bus.Fire(TutorialNextBehaviorSignal{});
    EXPECT_EQ(tutorial.CurrentStep(), nullptr);

    ProbeStep& first = Add("Level 1", "first");
    ProbeStep& second = Add("Level 1", "second", Finish::Never);
    stage.bus.Fire(TutorialActivateSignal{1});
    stage.bus.Fire(TutorialNextBehaviorSignal{});  // same frame: the finished first step takes it
    EXPECT_TRUE(first.nextBehavior());
    // The current step changes only when the next one starts. In frame 0 first had reported done
    // but was still current, so the signal stayed with it and second starts without one.
    stage.Frames(1);
    EXPECT_EQ(tutorial.CurrentStep(), &second);
    EXPECT_FALSE(second.nextBehavior());
    stage.bus.Fire(TutorialNextBehaviorSignal{});
    EXPECT_TRUE(second.nextBehavior());
}

// Real steps, authored in a scene as a level designer writes them.
class TutorialSteps : public testing::Test {
protected:
    // The text is pasted into the "Level 1" list, so it has to be one or more step objects
    // separated by commas. Spawning wakes the tutorial at once, and the first step has already
    // started when this returns; save the counter and register listeners before calling it.
    void Build(const std::string& steps) {
        folder.Add("catalog-dummy", "scene", "scenes/dummy.json", R"({"objects": []})");
        library = std::make_unique<platform::ContentLibrary>(folder.Root());
        const std::string scene = R"({"objects": [
            {"name": "Hint", "id": "Hint", "active": false},
            {"name": "Home", "id": "Home", "children": [{"name": "Gauge", "id": "Gauge"}]},
            {"name": "Overlay", "id": "Overlay", "active": false},
            {"name": "Tap", "id": "Tap", "components": [{"type": "Button"}]},
            {"name": "Tutorial", "components": [{"type": "Tutorial", "_levelTutorial": [1],
                "_tutorialBehaviors": {"Level 1": [)" + steps + R"(]}}]}]})";
        const platform::Build build = library->BuildSceneText("scenes/test.json", scene, stage.world.scene);
        for (platform::Component* component : build.components) {
            stage.container.InjectDynamic(*component);
        }
        for (platform::GameObject* root : build.roots) {
            stage.world.scene.Spawn(*root);
        }
    }
    platform::GameObject& Find(const char* name) { return *stage.world.scene.Find(name); }
    // The scale is static state, so a test that ends while the game is slowed would otherwise pass
    // its speed on to the next one.
    void TearDown() override { platform::Time::SetTimeScale(1.0f); }

    RouteStage stage;
    testing_support::ContentFolder folder;
    std::unique_ptr<platform::ContentLibrary> library;
};

TEST_F(TutorialSteps, ShowAnObjectWaitForAButtonThenSwitchTheCamera) {
    stage.Save().SaveForceParameter("CounterLevel", 1);
    stage.recorder.Listen<CameraChangeSignal>().Listen<TutorialNextBehaviorSignal>();
    Build(R"({"type": "ObjectActivatorBehavior", "_gameObject": {"ref": "Hint"}, "_objectActive": true,
              "_autoNextBehavior": true},
             {"type": "ButtonPressBehavior", "_button": {"ref": "Tap", "component": "Button"}},
             {"type": "TutorialCameraBehavior", "_cameraTutorialSet": true},
             {"type": "ObjectActivatorBehavior", "_gameObject": {"ref": "Hint"}, "_objectActive": false})");
    platform::Button& tap = *Find("Tap").GetComponent<platform::Button>();
    EXPECT_TRUE(Find("Hint").ActiveSelf());

    tap.Click();  // before its step runs: not counted
    stage.Frames(5);
    // The first step moves on by itself, so the run is now held by the button step; a camera
    // signal here would mean the early click had been remembered.
    EXPECT_EQ(stage.recorder.Count<CameraChangeSignal>(), 0u);
    tap.Click();
    // The button step answers the click by firing the next signal itself. That releases only the
    // button step: the camera step behind it still needs a signal of its own.
    EXPECT_EQ(stage.recorder.Count<TutorialNextBehaviorSignal>(), 1u);
    stage.Frames(2);
    EXPECT_EQ(stage.recorder.Last<CameraChangeSignal>().nameBeh, "tutorial");
    EXPECT_EQ(tap.ListenerCount(), 0u) << "the step removed its listener";

    stage.Frames(10);
    EXPECT_TRUE(Find("Hint").ActiveSelf()) << "the camera step waits to be let on";
    stage.bus.Fire(TutorialNextBehaviorSignal{});
    stage.Frames(2);
    EXPECT_FALSE(Find("Hint").ActiveSelf());
}

TEST_F(TutorialSteps, AButtonThatOutlivesItsTutorialKeepsNoListenerOfIt) {
    stage.Save().SaveForceParameter("CounterLevel", 1);
    stage.recorder.Listen<TutorialNextBehaviorSignal>();
    Build(R"({"type": "ButtonPressBehavior", "_button": {"ref": "Tap", "component": "Button"}})");
    platform::Button& tap = *Find("Tap").GetComponent<platform::Button>();
    ASSERT_EQ(tap.ListenerCount(), 1u);
    platform::GameObject::Destroy(Find("Tutorial"));
    stage.Frames(1);
    EXPECT_EQ(tap.ListenerCount(), 0u) << "the wait took its listener with it";
    tap.Click();
    EXPECT_EQ(stage.recorder.Count<TutorialNextBehaviorSignal>(), 0u);
}

TEST_F(TutorialSteps, DimmingSlowsTheGameReleasesTheAimAndLiftsObjectsUntilSwitchedOff) {
    stage.Save().SaveForceParameter("CounterLevel", 1);
    Implementations::UI::JoystickOverride::Pressed = true;
    // The first step dims and then waits, having no _autoNextBehavior. The second leaves out
    // _fadeActivate and so undoes the dimming; Tap starts at the top of the scene but ends under
    // Home, because _parent names where it goes.
    Build(R"({"type": "FadeScreenBehavior", "_fadeScreen": {"ref": "Hint"},
              "_transformObject": [{"ref": "Tap"}], "_fadeActivate": true},
             {"type": "FadeScreenBehavior", "_fadeScreen": {"ref": "Hint"},
              "_transformObject": [{"ref": "Tap"}],
              "_parent": [{"ref": "Home"}], "_autoNextBehavior": true})");
    EXPECT_EQ(platform::Time::TimeScale(), 0.25f);
    EXPECT_FALSE(Implementations::UI::JoystickOverride::Pressed);
    EXPECT_TRUE(Find("Hint").ActiveSelf());
    EXPECT_EQ(Find("Tap").Parent(), &Find("Hint"));

    stage.bus.Fire(TutorialNextBehaviorSignal{});
    stage.Frames(3);
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Find("Hint").ActiveSelf());
    EXPECT_EQ(Find("Tap").Parent(), &Find("Home"));
}

TEST_F(TutorialSteps, ALevelLeftMidDimmingGivesTheNextLevelItsSpeedBack) {
    stage.Save().SaveForceParameter("CounterLevel", 1);
    Build(R"({"type": "FadeScreenBehavior", "_fadeScreen": {"ref": "Hint"},
              "_fadeActivate": true})");
    // No step here switches the dimming off, so only the tutorial's destruction can bring the
    // scale from 0.25 back to 1.
    ASSERT_EQ(platform::Time::TimeScale(), 0.25f);
    platform::GameObject::Destroy(Find("Tutorial"));
    stage.Frames(1);
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
}

// The level ends (a loss, or the rocket-unlock screen of a first win) in the
// middle of a dimmed hint: the tutorial ends with it, inside the signal.
class TutorialLevelEnd : public TutorialSteps, public testing::WithParamInterface<const char*> {};

TEST_P(TutorialLevelEnd, GivesBackTheSpeedTakesDownDimmingAndHintsAndRunsNoFurtherStep) {
    stage.Save().SaveForceParameter("CounterLevel", 1);
    stage.recorder.Listen<CameraChangeSignal>();
    Build(R"({"type": "ObjectActivatorBehavior", "_gameObject": {"ref": "Hint"}, "_objectActive": true,
              "_autoNextBehavior": true},
             {"type": "FadeScreenBehavior", "_fadeScreen": {"ref": "Overlay"},
              "_transformObject": [{"ref": "Gauge"}], "_fadeActivate": true},
             {"type": "TutorialCameraBehavior", "_cameraTutorialSet": true})");
    // The hint step runs in frame 0 and moves on, the dimming starts in frame 1 and holds, so the
    // camera step is still to come.
    stage.Frames(2);
    ASSERT_EQ(platform::Time::TimeScale(), 0.25f);
    ASSERT_TRUE(Find("Hint").ActiveSelf());
    ASSERT_EQ(Find("Gauge").Parent(), &Find("Overlay"));

    if (std::string(GetParam()) == "loss") {
        stage.bus.Fire(GameplayResultSignal{false});
    } else {
        stage.bus.Fire(GetRocketScreenSignal{});
    }
    // No frame runs between the signal and these checks, so the clean-up has to finish inside
    // Fire. It also covers steps that are already over: Hint was shown by one the run has left.
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Find("Hint").ActiveSelf());
    EXPECT_FALSE(Find("Overlay").ActiveSelf());
    // These steps name no _parent, so the old parent has to be remembered from when Gauge was
    // lifted.
    EXPECT_EQ(Find("Gauge").Parent(), &Find("Home")) << "back where it was lifted from";

    // Either signal could bring steps back: the first would release a held dimming step, the
    // second would start the "Level 1" list again and show Hint at once.
    stage.bus.Fire(TutorialNextBehaviorSignal{});
    stage.bus.Fire(TutorialActivateSignal{1});
    stage.Frames(5);
    EXPECT_EQ(stage.recorder.Count<CameraChangeSignal>(), 0u) << "no step runs after the level's end";
    EXPECT_FALSE(Find("Hint").ActiveSelf());
}

// Each value runs the test once; any string other than "loss" takes the rocket-screen branch, so a
// third ending needs a branch of its own.
INSTANTIATE_TEST_SUITE_P(Ends, TutorialLevelEnd, testing::Values("loss", "rocket screen"));

TEST_F(TutorialSteps, ValidationReportsEmptyStepsAndStepsWithoutTheirObjects) {
    folder.Add("level", "scene", "scenes/level.json", R"({"objects": [{"name": "Tutorial", "components": [
        {"type": "Tutorial", "_tutorialBehaviors": {"Level 1": [null, {"type": "ObjectActivatorBehavior"}]}}]}]})");
    platform::ContentLibrary check(folder.Root());
    std::vector<std::string> texts;
    for (const platform::ContentIssue& issue : check.ValidateAll()) {
        texts.push_back(issue.Text());
    }
    // The whole list is compared, so an extra issue or another order fails too. The index in
    // brackets counts from 0 and includes the null entry, which makes the second step [1].
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "scenes/level.json: Tutorial/Tutorial._tutorialBehaviors.Level 1[0]: empty tutorial step",
                         "scenes/level.json: Tutorial/Tutorial._tutorialBehaviors.Level 1[1]._gameObject: the step "
                         "needs the object it shows or hides"}));
}

class CutSceneRun : public testing::Test {
protected:
    ProbeStep& Add(const std::string& name) {
        auto step = stage.Probe(name);
        ProbeStep& added = *step;
        cutScene.AddState(std::move(step));
        return added;
    }

    RouteStage stage;
    Implementations::CutScenes::CutScenes& cutScene = stage.Spawn<Implementations::CutScenes::CutScenes>("Intro");
};

TEST_F(CutSceneRun, AutoActivateStartsOneFrameAfterStartAndEachActivateIsARunOfItsOwn) {
    Add("a");
    Add("b");
    cutScene.SetAutoActivate(true);
    stage.Frames(1);  // Start, then the run waits a frame
    EXPECT_TRUE(stage.journal.empty());
    stage.Frames(1);
    // Activate itself waits a frame before the first state. Called after frame 2, it gives a in 3
    // and b in 4, while the automatic run, begun by Start in frame 1, has a in 2 and b in 3.
    cutScene.Activate();
    stage.Frames(3);
    EXPECT_EQ(stage.journal, (std::vector<std::string>{"a frame 2", "b frame 3", "a frame 3", "b frame 4"}));
}

TEST_F(CutSceneRun, AnInactiveObjectRunsNothingEvenOnceItIsShown) {
    Add("a");
    cutScene.GetGameObject().SetActive(false);
    // The call is dropped while the object is inactive, not kept for later: showing the object
    // again starts nothing.
    cutScene.Activate();
    cutScene.GetGameObject().SetActive(true);
    stage.Frames(5);
    EXPECT_TRUE(stage.journal.empty());
}

TEST_F(TutorialSteps, AnAuthoredWaitStretchesWithTheTimeScale) {
    folder.Add("catalog-dummy", "scene", "scenes/dummy.json", R"({"objects": []})");
    library = std::make_unique<platform::ContentLibrary>(folder.Root());
    const platform::Build build = library->BuildSceneText("scenes/intro.json", R"({"objects": [{"name": "Intro",
        "components": [{"type": "CutScenes", "_cutSceneBehaviors": [{"type": "WaitState", "_delaySeconds": 0.5}]}]}]})",
                                                          stage.world.scene);
    auto& intro = *build.roots.front()->GetComponent<Implementations::CutScenes::CutScenes>();
    intro.AddState(stage.Probe("after"));
    stage.container.Inject(intro);
    stage.world.scene.Spawn(*build.roots.front());

    platform::Time::SetTimeScale(0.25f);
    intro.Activate();
    stage.Frames(119);  // 2 s of real time for the half second: 120 frames
    EXPECT_TRUE(stage.journal.empty());
    // That makes 122 frames in all, which leaves room for the frame a cutscene waits before its
    // first state.
    stage.Frames(3);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(stage.journal.size(), 1u);
}

}  // namespace

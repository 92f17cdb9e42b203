/*
 * Checks two starting cases of the step sequencers: a tutorial with no saved level counter and a
 * cutscene loaded from JSON. Each test puts its component on a stage and adds probe steps that
 * write their name and frame into a shared journal as they start. The journal then shows which
 * steps ran.
 */
#include "route/CutScenes.h"
#include "route/Tutorial.h"
#include "RouteFixture.h"

#include "platform/content/ContentLibrary.h"
#include "support/ContentFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace route_testing;

TEST(TutorialStart, AStoreWithoutACounterLevelRunsTheFirstPlaysList) {
    RouteStage stage;
    auto& tutorial = stage.Spawn<Implementations::Tutorials::Tutorial>("Tutorial");
    tutorial.AddStep("Level 0", stage.Probe("first play"));
    tutorial.AddStep("Level 1", stage.Probe("replay"));
    // Both levels are listed, so the list cannot decide by itself: an unsaved counter has to read
    // as 0 to pick "Level 0".
    tutorial.SetLevelTutorial({0, 1});

    tutorial.Awake();  // as the level's scene brings it up, before anything stored the count
    EXPECT_EQ(stage.journal, std::vector<std::string>{"first play frame 0"});
}

TEST(CutSceneStates, AnEventStateRunsItsEventAndHandsOnToTheNextState) {
    RouteStage stage;
    testing_support::ContentFolder folder;
    folder.Add("catalog-dummy", "scene", "scenes/dummy.json", R"({"objects": []})");
    platform::ContentLibrary library(folder.Root());
    const platform::Build build = library.BuildSceneText("scenes/intro.json", R"({"objects": [
        {"id": "shot", "name": "Shot", "active": false},
        {"id": "switch", "name": "Switch", "components": [{"type": "ObjectSwitch", "_gameObject": {"ref": "shot"}}]},
        {"name": "Intro", "components": [{"type": "CutScenes", "_cutSceneBehaviors": [
            {"type": "AuthoredEventState", "_cutSceneEvent": [
                {"target": {"ref": "switch"}, "method": "SetActive", "argument": true}]}]}]}]})",
                                                         stage.world.scene);
    for (platform::Component* component : build.components) {
        stage.container.InjectDynamic(*component);
    }
    for (platform::GameObject* root : build.roots) {
        stage.world.scene.Spawn(*root);
    }
    auto& intro = *stage.world.scene.Find("Intro")->GetComponent<Implementations::CutScenes::CutScenes>();
    // The probe goes behind the state the scene authored, so its single journal entry can only
    // come from a run that got past the event.
    intro.AddState(stage.Probe("after"));

    intro.Activate();
    stage.Frames(4);
    EXPECT_TRUE(stage.world.scene.Find("Shot")->ActiveSelf()) << "the event ran";
    EXPECT_EQ(stage.journal.size(), 1u) << "the event state handed the run on";
}

}  // namespace

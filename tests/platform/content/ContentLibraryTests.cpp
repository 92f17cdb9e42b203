#include "platform/content/ContentLibrary.h"

#include "platform/content/ContentError.h"
#include "platform/core/World.h"
#include "platform/math/QuaternionMath.h"

#include "ContentTestTypes.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace content_testing;
using testing_support::ContentFolder;
using platform::Build;
using platform::ContentLibrary;

class ContentLibraryTest : public testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }

    ContentLibrary Library() { return ContentLibrary(folder.Root()); }

    static std::vector<std::string> Names(const Build& build) {
        std::vector<std::string> names;
        for (const Component* component : build.components) {
            names.push_back(component->GetGameObject().Name());
        }
        return names;
    }

    testing_support::TestWorld world;
    ContentFolder folder;
};

void ExpectNear(const Vector3& expected, const Vector3& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

TEST_F(ContentLibraryTest, SceneBuildsNestedObjectsInertWithEveryFieldKind) {
    folder.Add("level", "scene", "scenes/level.json", R"({"objects": [
        {"id": "truck", "tag": "Player", "layer": 3, "active": false,
         "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "Mover", "enabled": false}],
         "children": [
            {"id": "turret", "name": "Turret", "components": [
                {"type": "Mover", "_speed": 2.5, "_lives": 7, "_weight": 0.25, "_armed": true, "_label": "gun",
                 "_direction": "Right", "_offset": [1, 2], "_aim": [0, 1, 0], "_turn": [0, 0, 90],
                 "_tint": "#ff000080"},
                {"type": "FastMover", "_speed": 4, "_boost": 9, "_tint": [0.5, 0.5, 0.5]}]}]},
        {"id": "barrel", "components": [{"type": "Mover"}]}]})");
    ContentLibrary library = Library();

    const Build build = library.BuildScene("level", world.scene);

    ASSERT_EQ(2u, build.roots.size());
    GameObject& truck = *build.roots[0];
    EXPECT_EQ("truck", truck.Name());
    EXPECT_EQ("Player", truck.Tag());
    EXPECT_EQ(3, truck.Layer());
    EXPECT_FALSE(truck.ActiveSelf());
    EXPECT_FALSE(truck.IsSpawned());
    ExpectNear({1, 2, 3}, truck.GetTransform().LocalPosition());
    ExpectNear({0, 90, 0}, EulerAngles(truck.GetTransform().LocalRotation()));
    ExpectNear({2, 2, 2}, truck.GetTransform().LocalScale());
    EXPECT_FALSE(truck.GetComponent<Mover>()->Enabled());
    EXPECT_EQ(std::vector<std::string>({"truck", "Turret", "Turret", "barrel"}), Names(build));

    ASSERT_EQ(1u, truck.ChildCount());
    const auto* turret = dynamic_cast<Mover*>(build.components[1]);
    ASSERT_NE(nullptr, turret);
    EXPECT_EQ(2.5f, turret->Speed());
    EXPECT_EQ(7, turret->Lives());
    EXPECT_EQ(0.25, turret->Weight());
    EXPECT_TRUE(turret->Armed());
    EXPECT_EQ("gun", turret->Label());
    EXPECT_EQ(Direction::Right, turret->GetDirection());
    EXPECT_EQ(Vector2(1, 2), turret->Offset());
    EXPECT_EQ(Vector3(0, 1, 0), turret->Aim());
    ExpectNear({0, 0, 90}, EulerAngles(turret->Turn()));
    EXPECT_EQ((Color{1, 0, 0, 128.0f / 255.0f}), turret->Tint());

    const auto* fast = dynamic_cast<FastMover*>(build.components[2]);
    ASSERT_NE(nullptr, fast);
    EXPECT_EQ(4.0f, fast->Speed());
    EXPECT_EQ(9.0f, fast->Boost());
    EXPECT_EQ("default", fast->Label());  // unauthored fields keep the class's defaults
    EXPECT_EQ((Color{0.5f, 0.5f, 0.5f, 1}), fast->Tint());
}

TEST_F(ContentLibraryTest, ReferencesPointAtTheObjectsOfTheirOwnBuild) {
    folder.Add("pair", "template", "templates/pair.json", R"({"root":
        {"id": "root", "components": [
            {"type": "Pointer", "target": {"ref": "wheel"}, "mover": {"ref": "wheel", "component": "FastMover"},
             "container": {"ref": "wheel"}, "targets": [{"ref": "root"}, null, {"ref": "wheel"}]}],
         "children": [{"id": "wheel", "components": [{"type": "Mover"}, {"type": "FastMover", "id": "fast"}]}]}})");
    ContentLibrary library = Library();

    const Build first = library.BuildTemplate("pair", world.scene);
    const Build second = library.BuildTemplate("pair", world.scene);

    for (const Build* build : {&first, &second}) {
        GameObject& root = *build->roots[0];
        GameObject& wheel = root.Child(0);
        const auto& pointer = *root.GetComponent<Pointer>();
        EXPECT_EQ(&wheel, pointer.target.get());
        EXPECT_EQ(wheel.GetComponent<FastMover>(), pointer.mover.get());
        EXPECT_EQ(&wheel.GetTransform(), pointer.container.get());
        ASSERT_EQ(3u, pointer.targets.size());
        EXPECT_EQ(&root, pointer.targets[0].get());
        EXPECT_FALSE(pointer.targets[1].alive());
        EXPECT_EQ(&wheel, pointer.targets[2].get());
    }
    EXPECT_NE(first.roots[0]->GetComponent<Pointer>()->target, second.roots[0]->GetComponent<Pointer>()->target);
}

TEST_F(ContentLibraryTest, ComponentIdsNameOneComponentAmongSeveral) {
    folder.Add("level", "scene", "scenes/level.json", R"({"objects": [
        {"id": "a", "components": [{"type": "Mover", "id": "slow", "_speed": 1}, {"type": "Mover", "id": "quick", "_speed": 5},
                                   {"type": "Pointer", "mover": {"ref": "quick"}}]}]})");
    ContentLibrary library = Library();

    const Build build = library.BuildScene("level", world.scene);

    EXPECT_EQ(5.0f, build.roots[0]->GetComponent<Pointer>()->mover->Speed());
}

TEST_F(ContentLibraryTest, TemplateInstancesTakeOverridesAndNest) {
    folder.Add("enemy", "template", "templates/enemy.json", R"({"root":
        {"id": "enemy", "components": [{"type": "Pointer"}],
         "children": [{"id": "gun", "components": [{"type": "Mover", "_speed": 1, "_label": "pistol"}]}]}})");
    folder.Add("squad", "template", "templates/squad.json", R"({"root":
        {"id": "squad", "children": [
            {"template": "enemy", "id": "leader", "name": "Leader",
             "overrides": [{"target": "gun", "component": "Mover", "field": "_speed", "value": 3}]}]}})");
    folder.Add("level", "scene", "scenes/level.json", R"({"objects": [
        {"id": "spot"},
        {"template": "squad", "id": "alpha", "position": [5, 0, 0], "active": false,
         "overrides": [{"target": "leader/gun", "component": "Mover", "field": "_label", "value": "rifle"},
                       {"target": "leader", "component": "Pointer", "field": "target", "value": {"ref": "spot"}}]},
        {"template": "enemy", "id": "lone", "rotation": [0, 180, 0]},
        {"id": "watcher", "components": [{"type": "Pointer", "target": {"ref": "alpha/leader/gun"}}]}]})");
    ContentLibrary library = Library();

    const Build build = library.BuildScene("level", world.scene);

    ASSERT_EQ(4u, build.roots.size());
    GameObject& spot = *build.roots[0];
    GameObject& alpha = *build.roots[1];
    EXPECT_EQ("squad", alpha.Name());
    EXPECT_FALSE(alpha.ActiveSelf());
    ExpectNear({5, 0, 0}, alpha.GetTransform().LocalPosition());
    GameObject& leader = alpha.Child(0);
    EXPECT_EQ("Leader", leader.Name());
    const Mover& leaderGun = *leader.Child(0).GetComponent<Mover>();
    EXPECT_EQ(3.0f, leaderGun.Speed());     // the squad's override
    EXPECT_EQ("rifle", leaderGun.Label());  // the scene's override, two levels down
    EXPECT_EQ(&spot, leader.GetComponent<Pointer>()->target.get());

    GameObject& lone = *build.roots[2];
    EXPECT_EQ(1.0f, lone.Child(0).GetComponent<Mover>()->Speed());
    EXPECT_EQ("pistol", lone.Child(0).GetComponent<Mover>()->Label());
    ExpectNear({0, 180, 0}, EulerAngles(lone.GetTransform().LocalRotation()));
    EXPECT_EQ(&leader.Child(0), build.roots[3]->GetComponent<Pointer>()->target.get());
    EXPECT_EQ(std::vector<std::string>({"Leader", "gun", "enemy", "gun", "watcher"}), Names(build));
}

TEST_F(ContentLibraryTest, TemplateBuildsUnderTheGivenParent) {
    folder.Add("gun", "template", "templates/gun.json", R"({"root": {"id": "gun", "position": [0, 1, 0]}})");
    ContentLibrary library = Library();
    GameObject& holder = world.scene.CreateObject("holder");

    const Build first = library.BuildTemplate("gun", world.scene, &holder);
    const Build second = library.BuildTemplate("gun", world.scene, &holder);

    ASSERT_EQ(2u, holder.ChildCount());
    EXPECT_EQ(first.roots[0], &holder.Child(0));
    EXPECT_EQ(second.roots[0], &holder.Child(1));
    EXPECT_EQ(1u, world.scene.RootCount());
}

TEST_F(ContentLibraryTest, PolymorphicListsAndDictionariesKeyedByTypeOrText) {
    folder.List("win-screen", "template", "templates/win.json");
    folder.List("hit-sound", "sound", "sounds/hit.json");
    folder.Add("level", "scene", "scenes/level.json", R"({"objects": [
        {"id": "runner", "components": [{"type": "Runner",
            "_steps": [{"type": "WaitStep", "_milliseconds": 1500}, {"type": "LookStep", "_at": {"ref": "target"}},
                       null, {"type": "LookStep"}],
            "screens": {"WinScreen": "win-screen"},
            "sounds": {"hit": {"volume": 0.5, "clip": "hit-sound"}, "miss": {}},
            "counts": {"b": [3], "a": [1, 2]}}]},
        {"id": "target"}]})");
    ContentLibrary library = Library();

    const Build build = library.BuildScene("level", world.scene);

    const Runner& runner = *build.roots[0]->GetComponent<Runner>();
    ASSERT_EQ(4u, runner.Steps().size());
    EXPECT_EQ("wait 1500", runner.Steps()[0]->Text());
    EXPECT_EQ("look at target", runner.Steps()[1]->Text());
    EXPECT_EQ(nullptr, runner.Steps()[2]);
    EXPECT_EQ("look at nothing", runner.Steps()[3]->Text());
    ASSERT_EQ(1u, runner.screens.size());
    EXPECT_TRUE(runner.screens.begin()->first.Is<WinScreen>());
    EXPECT_EQ("win-screen", runner.screens.begin()->second.guid);
    EXPECT_EQ(0.5f, runner.sounds.at("hit").volume);
    EXPECT_EQ("hit-sound", runner.sounds.at("hit").clip.guid);
    EXPECT_EQ(1.0f, runner.sounds.at("miss").volume);
    EXPECT_EQ((std::map<std::string, std::vector<int>>{{"a", {1, 2}}, {"b", {3}}}), runner.counts);
}

TEST_F(ContentLibraryTest, AuthoredEventsCallRegisteredMethodsInOrderSkippingDeadTargets) {
    folder.Add("level", "scene", "scenes/level.json", R"({"objects": [
        {"id": "button", "components": [{"type": "Button", "onPress": [
            {"target": {"ref": "first"}, "method": "Press"},
            {"target": {"ref": "first"}, "method": "SetArmed", "argument": true},
            {"target": {"ref": "first"}, "method": "SetCount", "argument": 3},
            {"target": {"ref": "first"}, "method": "SetSpeed", "argument": 0.5},
            {"target": {"ref": "first"}, "method": "Say", "argument": "go"},
            {"target": {"ref": "first"}, "method": "Follow", "argument": {"ref": "second"}},
            {"target": {"ref": "first", "component": "Receiver"}, "method": "Follow", "argument": null},
            {"target": {"ref": "second"}, "method": "Vanish"},
            {"target": {"ref": "second"}, "method": "Press"},
            {"target": {"ref": "first"}, "method": "Press"}]}]},
        {"id": "first", "components": [{"type": "Mover"}, {"type": "Receiver"}]},
        {"id": "second", "components": [{"type": "Receiver"}]}]})");
    ContentLibrary library = Library();
    const Build build = library.BuildScene("level", world.scene);
    const auto& first = *build.roots[1]->GetComponent<Receiver>();
    const auto& second = *build.roots[2]->GetComponent<Receiver>();

    build.roots[0]->GetComponent<Button>()->onPress.Invoke();

    EXPECT_EQ(std::vector<std::string>({"Press", "SetArmed true", "SetCount 3", "SetSpeed 0.500000", "Say go",
                                        "Follow second", "Follow null", "Press"}),
              first.calls);
    EXPECT_EQ(std::vector<std::string>({"Vanish"}), second.calls);
}

TEST_F(ContentLibraryTest, ConfigurationAssetIsMadeOnceAndShared) {
    folder.List("level1", "scene", "scenes/level1.json");
    folder.Add("config", "config", "configs/game.json", R"({"type": "GameConfig", "levelCount": 12, "start": "level1"})");
    ContentLibrary library = Library();

    const auto config = library.LoadConfig<GameConfig>("config");

    EXPECT_EQ(12, config->levelCount);
    EXPECT_EQ("level1", config->start.guid);
    EXPECT_EQ(config, library.LoadConfig<GameConfig>("config"));
    EXPECT_THROW(library.LoadConfig<IStep>("config"), platform::ContentError);
}

TEST_F(ContentLibraryTest, CloningABuiltTreeRepointsReferencesInsideIt) {
    folder.Add("level", "scene", "scenes/level.json", R"({"objects": [
        {"id": "panel", "components": [
            {"type": "Pointer", "target": {"ref": "knob"}, "mover": {"ref": "knob"}, "targets": [{"ref": "outside"}]},
            {"type": "Button", "onPress": [{"target": {"ref": "knob"}, "method": "Follow", "argument": {"ref": "panel"}}]}],
         "children": [{"id": "knob", "components": [{"type": "Mover"}, {"type": "Receiver"}]}]},
        {"id": "outside"}]})");
    ContentLibrary library = Library();
    const Build build = library.BuildScene("level", world.scene);
    GameObject& outside = *build.roots[1];

    GameObject& copy = world.world.Clone(*build.roots[0], nullptr, false);

    GameObject& copiedKnob = copy.Child(0);
    const Pointer& pointer = *copy.GetComponent<Pointer>();
    EXPECT_EQ(&copiedKnob, pointer.target.get());
    EXPECT_EQ(copiedKnob.GetComponent<Mover>(), pointer.mover.get());
    EXPECT_EQ(&outside, pointer.targets[0].get());
    copy.GetComponent<Button>()->onPress.Invoke();
    EXPECT_EQ(std::vector<std::string>({"Follow panel"}), copiedKnob.GetComponent<Receiver>()->calls);
    EXPECT_TRUE(build.roots[0]->Child(0).GetComponent<Receiver>()->calls.empty());
}

}  // namespace

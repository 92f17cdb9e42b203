/*
 * Checks how a group of enemies reacts as a whole: who is started and stopped, which events the
 * deaths set off, and when a target reports that it can be shot. Two ways of building are used.
 * FightSpot writes a scene as JSON and loads it, with fakes whose calls land in the shared
 * journal, so a test can compare the order of calls. ViewStage puts a soldier's hit box before a
 * camera and collects the signals sent while the world steps. The journal outlives a test;
 * FightSpot empties it when it is built, and some tests clear it again midway.
 */
#include "EnemyStage.h"
#include "MainCamera.h"

#include "support/ContentFolder.h"
#include "support/SignalRecorder.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace enemy_testing;

// Notes the group's milestone events in the shared journal.
class EventProbe final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<EventProbe>& schema) {
        // These names are what the method entries in FightSpot's JSON refer to; a name changed
        // here has to be changed there.
        schema.Method("One", &EventProbe::One)
            .Method("Two", &EventProbe::Two)
            .Method("Three", &EventProbe::Three)
            .Method("All", &EventProbe::All);
    }
    void One() { Journal().push_back("one dead"); }
    void Two() { Journal().push_back("two dead"); }
    void Three() { Journal().push_back("three dead"); }
    void All() { Journal().push_back("all dead"); }
};

// A fight spot authored in content: a group with `members` enemies, one
// vehicle, one barrel, the camera rig and, when asked, a look target.
struct FightSpot {
    // The stage member is built before this body runs and has registered the enemy types by then,
    // so only the test's own types are added.
    explicit FightSpot(int members, bool lookTarget = true) {
        platform::RegisterComponentType<EventProbe>("EventProbe");
        platform::RegisterComponentType<FakeCamera>("FakeCamera");
        platform::RegisterComponentType<FakeCar>("FakeCar");
        Journal().clear();
        content.Write("catalog.json", R"({"assets": {}})");
        library = std::make_unique<platform::ContentLibrary>(content.Root());

        std::string objects = R"(
          {"id": "probe", "components": [{"type": "EventProbe"}]},
          {"id": "rig", "components": [{"type": "FakeCamera"}]},
          {"id": "look", "position": [0, 0, 30]},
          {"id": "barrel", "name": "Barrel", "components": [{"type": "BoxCollider"}, {"type": "ShootingController", "id": "barrelView"}, {"type": "ExplosiveObject", "_shootingController": {"ref": "barrelView"}}]},
          {"id": "car", "name": "Car", "components": [{"type": "FakeCar"}]},
          {"id": "group", "components": [{"type": "EnemyCounter",
            "_cars": [{"ref": "car"}], "_explosiveObj": [{"ref": "barrel"}],
            "_oneDead": [{"target": {"ref": "probe"}, "method": "One"}],
            "_twoDead": [{"target": {"ref": "probe"}, "method": "Two"}],
            "_threeDead": [{"target": {"ref": "probe"}, "method": "Three"}],
            "_allDead": [{"target": {"ref": "probe"}, "method": "All"}],
            "_mainCamera": {"ref": "rig"},
            "_targetLook": )";
        objects += lookTarget ? R"({"ref": "look"})" : "null";
        objects += "}]}";
        for (int i = 0; i < members; ++i) {
            // Doubled braces are literal ones for fmt. Member 0 becomes an object with the id m0;
            // the leading comma joins it to the object before it.
            objects += fmt::format(
                R"(, {{"id": "m{0}", "name": "Member {0}", "components": [{{"type": "FakeCar", "enemyCounter": {{"ref": "group"}}}}]}})",
                i);
        }
        platform::Build build = library->BuildSceneText(
            "fight.json", "{\"objects\": [" + objects + "]}", stage.world.scene);
        // The components are injected before the first root is spawned, since members join the
        // group as they wake.
        for (platform::Component* component : build.components) {
            stage.project.InjectDynamic(*component);
        }
        for (platform::GameObject* root : build.roots) {
            stage.world.scene.Spawn(*root);
        }
        // Objects without a name, such as this one, are found by their id, the barrel and the
        // members by their name.
        group = stage.world.scene.Find("group")->GetComponent<EnemyCounter>();
        camera = stage.world.scene.Find("rig")->GetComponent<FakeCamera>();
        barrelView = stage.world.scene.Find("Barrel")->GetComponent<ShootingController>();
        for (int i = 0; i < members; ++i) {
            this->members.push_back(
                stage.world.scene.Find(fmt::format("Member {}", i))->GetComponent<FakeCar>());
        }
        // Leaves the journal empty, so a test sees only what it causes itself.
        Journal().clear();
    }

    // Declared first and so destroyed last: the library goes before the content folder it was
    // opened on, and both go before the world.
    EnemyStage stage;
    testing_support::ContentFolder content;
    std::unique_ptr<platform::ContentLibrary> library;
    EnemyCounter* group = nullptr;
    FakeCamera* camera = nullptr;
    ShootingController* barrelView = nullptr;  // the barrel's target test
    std::vector<FakeCar*> members;
};

// With four members the fourth death adds only the closing event; with three, the third death sets
// off its own event and the closing one. The car is on the group's list of cars and is not a
// member, so it is stopped but not counted.
TEST(EnemyCounter, MilestonesCountTheFirstThreeDeathsAndTheLastStopsTheRest) {
    struct Case {
        int members;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {4, {"one dead", "two dead", "three dead", "all dead", "Car stop"}},
        {3, {"one dead", "two dead", "three dead", "all dead", "Car stop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        FightSpot spot(c.members);
        ASSERT_EQ(spot.group->bodies.size(), static_cast<std::size_t>(c.members));
        spot.group->EnemiesStartAttack();
        EXPECT_TRUE(spot.barrelView->Checking());
        Journal().clear();
        // Walks the spot's own list, because RemoveFromList changes the group's.
        for (FakeCar* member : spot.members) {
            spot.group->RemoveFromList(*member);
        }
        EXPECT_TRUE(spot.group->Empty());
        EXPECT_EQ(Journal(), c.journal);
        EXPECT_FALSE(spot.barrelView->Checking());
        // The count stops at three, also with four dead.
        EXPECT_EQ(spot.group->DeadEnemyCount(), 3);
    }
}

TEST(EnemyCounter, AnEmptyGroupNeverReportsAndANonMemberChangesNothing) {
    FightSpot empty(0);
    EXPECT_TRUE(empty.group->Empty());
    EXPECT_TRUE(Journal().empty());

    FightSpot spot(1);
    spot.group->RemoveFromList(*spot.members[0]);
    // One member is both the first and the last to die, so two events come from one death.
    ASSERT_EQ(Journal(), (std::vector<std::string>{"one dead", "all dead", "Car stop"}));
    // A second death report, or one from an enemy that never joined, is not a death.
    spot.group->RemoveFromList(*spot.members[0]);
    spot.group->RemoveFromList(*spot.stage.world.scene.Find("Car")->GetComponent<FakeCar>());
    EXPECT_EQ(Journal().size(), 3u);
    EXPECT_EQ(spot.group->DeadEnemyCount(), 1);
}

TEST(EnemyCounter, StartingTurnsTheCameraThenWakesMembersCarsAndBarrelsInOrder) {
    FightSpot spot(2);
    spot.group->EnemiesStartAttack();
    EXPECT_TRUE(spot.barrelView->Checking());
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"camera look", "camera mode fight", "Member 0 start",
                                        "Member 1 start", "Car start"}));
    EXPECT_EQ(spot.camera->targetLook.get(), &spot.stage.world.scene.Find("look")->GetTransform());

    // In the tutorial only the look target changes; without one the camera is left alone.
    Journal().clear();
    spot.camera->tutorial = true;
    spot.group->EnemiesStartAttack();
    EXPECT_EQ(Journal().front(), "camera look");
    EXPECT_EQ(Journal()[1], "Member 0 start");

    FightSpot blind(1, false);
    blind.group->EnemiesStartAttack();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Member 0 start", "Car start"}));
}

TEST(EnemyCounter, SoldiersDyingAsTheGroupStopsThemLeaveItSafely) {
    EnemyStage stage;
    EnemyCounter& group = stage.MakeGroup();
    std::vector<SoldierParts> soldiers;
    for (int i = 0; i < 3; ++i) {
        SoldierOptions options;
        options.name = "Soldier " + std::to_string(i);
        options.group = &group;
        soldiers.push_back(stage.MakeSoldier(options));
    }
    group.EnemiesStartAttack();
    for (const SoldierParts& parts : soldiers) {
        EXPECT_TRUE(parts.marker->ActiveSelf());
        // A hit of 500 against a health of 100 kills at once, and the soldier leaves the group
        // inside this call: no frame runs before Empty is checked.
        parts.torso->GetDamage(500, {}, 1.0f);
    }
    EXPECT_TRUE(group.Empty());
    for (const SoldierParts& parts : soldiers) {
        EXPECT_FALSE(parts.marker->ActiveSelf());
    }
}

// A target's hit box and its visibility test before the main camera, which
// looks along +z from the origin at 1280 x 720.
struct ViewStage {
    ViewStage() {
        SpawnMainCamera(stage.world.scene);
        parts = stage.MakeSoldier();
        // Taken off the soldier with its world position kept, the box can be placed freely while
        // the soldier stays where it is.
        parts.hitbox->GetGameObject().SetParent(nullptr, true);
        recorder.Listen<CanShootSignal>();
    }
    // The box is centred on the hit box's object.
    void Place(const platform::Vector3& position) {
        parts.hitbox->GetTransform().SetPosition(position);
    }
    std::vector<bool> Sent() const {
        std::vector<bool> sent;
        for (const CanShootSignal& signal : recorder.All<CanShootSignal>()) {
            sent.push_back(signal.isCanShoot);
        }
        return sent;
    }

    EnemyStage stage;
    SoldierParts parts;
    // Needs the bus when it is built, so it stands after stage; for the same reason it is gone
    // before the bus is.
    testing_support::SignalRecorder recorder{stage.bus};
};

TEST(ShootingController, InViewEveryFrameSendsTrueAndLeavingSendsOneFalse) {
    ViewStage view;
    view.Place({0.0f, 0.0f, 10.0f});
    view.stage.world.Steps(2);
    EXPECT_TRUE(view.Sent().empty());  // switched off until the soldier starts

    view.parts.shooting->Activator(true);
    view.stage.world.Steps(5);
    EXPECT_EQ(view.Sent(), std::vector<bool>(5, true));

    view.recorder.Clear();
    view.Place({0.0f, 0.0f, -10.0f});
    view.stage.world.Steps(4);
    // Leaving is reported once, on the change, and the other three steps send nothing.
    EXPECT_EQ(view.Sent(), std::vector<bool>{false});
}

TEST(ShootingController, ABoxCrossingTheEdgeOfTheViewCountsAsSeen) {
    // At depth 10 the view reaches tan(30) x 16/9 x 10 = 10.26 to each side.
    struct Case {
        float x;
        bool seen;
    };
    // The box is 1 wide: at 10.5 its inner edge lies at 10.0, inside 10.26; at 12 it lies at 11.5,
    // outside. A target that was never seen sends nothing, not a false.
    for (const Case& c : {Case{10.5f, true}, Case{12.0f, false}}) {
        SCOPED_TRACE(c.x);
        ViewStage view;
        view.Place({c.x, 0.0f, 10.0f});
        view.parts.shooting->Activator(true);
        view.stage.world.Steps(1);
        EXPECT_EQ(view.Sent(), c.seen ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

TEST(ShootingController, AVanishingColliderOrAStoppedTargetSendsItsOneFalse) {
    ViewStage view;
    view.Place({0.0f, 0.0f, 10.0f});
    view.parts.shooting->Activator(true);
    view.stage.world.Steps(1);
    view.parts.hitbox->SetEnabled(false);
    view.stage.world.Steps(3);
    EXPECT_EQ(view.Sent(), (std::vector<bool>{true, false}));

    view.parts.hitbox->SetEnabled(true);
    view.stage.world.Steps(1);
    view.recorder.Clear();
    view.parts.soldier->StopAttack();
    // Switching on again after StopAttack has no effect: the box is enabled and in view, yet the
    // one false stays the only signal.
    view.parts.shooting->Activator(true);
    view.stage.world.Steps(3);
    EXPECT_EQ(view.Sent(), std::vector<bool>{false});
}

}  // namespace

/*
 * Plays authored props in a world loaded from JSON scene objects: a fence, a crate under a
 * soldier, a hideout and a set of pipes. A test assembles the objects, loads them through
 * PackWorld and then breaks a prop, by driving the vehicle into it or by demolishing its body. It
 * then runs time forward and reads the outcome from animators, sounds, health and signals. Where a
 * reaction is delayed, checks sit just before and just after its due time. One test breaks nothing
 * and looks at the problems reported for a level.
 */
#include "audio/AudioPlayer.h"
#include "enemies/CommonSoldier.h"
#include "enemies/EnemyCounter.h"
#include "props/DestroyObject.h"
#include "props/Pipe.h"
#include "support/PackWorld.h"
#include "support/SignalRecorder.h"

#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistration.h"
#include "platform/kits/destruction/DestructionBody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::PackWorld;
using Json = PackWorld::Json;
using Implementations::DestroyObjects::DestroyObject;
using Implementations::DestroyObjects::Pipe;
using Implementations::EnemyControllers::CommonSoldier;
using Implementations::EnemyControllers::EnemyCounter;
using Implementations::Game::PraiseIconsSignal;

// Counts the calls of an authored event.
struct EventCounter : platform::Component {
    // The name given here is what an authored event call refers to, so it must match the "method"
    // value in the fence's override.
    static void Describe(platform::TypeSchema<EventCounter>& schema) { schema.Method("Count", &EventCounter::Count); }
    void Count() { ++count; }
    int count = 0;
};

void RegisterCounter() {
    // The static initialiser runs once per process, so repeated calls do not register the type
    // again.
    static const bool registered = [] {
        platform::RegisterComponentType<EventCounter>("EventCounter");
        return true;
    }();
    (void)registered;
}

TEST(PackProps, TheVehicleDrivesThroughThePacksFenceBreakingItOnceWithoutStopping) {
    RegisterCounter();
    PackWorld pack;
    Json objects = PackWorld::VehicleOnRoute({0, 0, 0}, {0, 0, 40});
    objects.push_back(PackWorld::Ground());
    objects.push_back(Json{{"id", "counter"}, {"name", "Counter"}, {"components", {{{"type", "EventCounter"}}}}});
    Json fence = PackWorld::Instance(PackWorld::Fence, "fence", "Fence", {0, 0, 12});
    // The override gives the fence's break event a single call; its ref must equal the id of the
    // counter object pushed above.
    fence["overrides"] = Json::parse(R"([{"target": "prop", "component": "DestroyObject", "field": "_destroyEvent",
        "value": [{"target": {"ref": "counter", "component": "EventCounter"}, "method": "Count"}]}])");
    objects.push_back(fence);
    pack.Load(objects);
    EXPECT_TRUE(pack.Problems().empty()) << ::testing::PrintToString(pack.Problems());
    platform::DestructionBody& body = pack.Get<platform::DestructionBody>("Fence");
    platform::Animator& vehicleLook = *pack.player->animator();
    EXPECT_FALSE(vehicleLook.IsTriggerSet("Shake"));

    pack.player->SetFollowerSpeed(6.0f);
    ASSERT_TRUE(pack.world.RunUntil([&] { return body.IsDemolished(); }, 600));
    EXPECT_TRUE(vehicleLook.IsTriggerSet("Shake"));
    // Its fragments fly about the vehicle; the vehicle drives on through them.
    pack.world.RunFor(2.0);
    EXPECT_EQ(pack.Get<EventCounter>("Counter").count, 1);
    EXPECT_FLOAT_EQ(pack.player->FollowerSpeed(), 6.0f);
    // From the break near z 12, two seconds at speed 6 cover about 12 units, so a vehicle held up
    // by the wreck would fall short of 18.
    EXPECT_GT(pack.player->GetTransform().Position().z, 18.0f);
}

TEST(PackProps, ALevelWithPropsNeedsTheVehiclesBodyTaggedPlayer) {
    PackWorld pack;
    Json objects = PackWorld::VehicleOnRoute({0, 0, 0}, {0, 0, 40});
    objects.push_back(PackWorld::Instance(PackWorld::Crate, "crate", "Crate", {0, 0, 12}));
    pack.Load(objects);
    EXPECT_TRUE(pack.Problems().empty()) << ::testing::PrintToString(pack.Problems());

    // The tag is removed after loading, and Problems then reports exactly one finding: it looks at
    // the scene as it stands when called.
    pack.Get<platform::Transform>("Body").GetGameObject().SetTag("Untagged");
    const std::vector<std::string> problems = pack.Problems();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("no collider tagged \"Player\""), std::string::npos) << problems[0];
}

// A fight spot of a shipped level with its group, as the level authors it,
// before the vehicle that stops there.
Json Spot(int level, std::vector<std::string> ids) {
    // The group and its look are put in front of the requested ids, so callers name just the
    // soldiers and props they test. ids is taken by value and can be changed here.
    ids.insert(ids.begin(), {"f_s1group", "f_s1look"});
    Json objects = PackWorld::VehicleOnRoute({0, 0, -30}, {0, 0, -20});
    objects.push_back(PackWorld::Ground());
    for (const Json& object : PackWorld::LevelObjects(level, ids)) {
        objects.push_back(object);
    }
    return objects;
}

TEST(PackProps, TheSoldierOnALevelsCrateFallsAtOnceWhenTheCrateIsShotAndDies400MsLater) {
    PackWorld pack;
    pack.Load(Spot(2, {"f_s1e5s", "f_s1e5"}));
    CommonSoldier& soldier = pack.Get<CommonSoldier>("Soldier on a Crate 5");
    platform::Animator& look = pack.Get<platform::Animator>("Soldier on a Crate 5");
    ASSERT_GT(soldier.GetTransform().Position().y, 1.0f);
    ASSERT_EQ(pack.Get<Implementations::DestroyObjects::DestroyHelper>("Crate under a Soldier 5")._enemyBody.get(), &soldier);
    ASSERT_FALSE(soldier.dead);

    pack.Get<platform::DestructionBody>("Crate under a Soldier 5").Demolish();
    // The trigger may already have been consumed by the move into the fall state, so either sign
    // counts as falling.
    EXPECT_TRUE(look.IsTriggerSet("Falling") || look.IsInState("fall"));
    EXPECT_FALSE(soldier.dead);
    // The crush is due at 0.40 s: the soldier lives at 0.35 s and is dead at 0.45 s, when it has
    // also left its group's list.
    pack.world.RunFor(0.35);
    EXPECT_FALSE(soldier.dead);
    pack.world.RunFor(0.1);
    EXPECT_TRUE(soldier.dead);
    EXPECT_TRUE(pack.Get<EnemyCounter>("Fight Group").bodies.empty());
}

TEST(PackProps, ALevelsHideoutDropsTheSoldierOnItsRoofAndLetsTheOneHiddenInsideOutToFight) {
    PackWorld pack;
    pack.Load(Spot(3, {"f_s1e4", "f_s1e6s", "f_s1e6r", "f_s1e6"}));
    testing_support::SignalRecorder recorder(pack.bus);
    recorder.Listen<PraiseIconsSignal>();
    CommonSoldier& roof = pack.Get<CommonSoldier>("Soldier on a Hideout 6");
    platform::Animator& roofLook = pack.Get<platform::Animator>("Soldier on a Hideout 6");
    CommonSoldier& hidden = pack.Get<CommonSoldier>("Hidden Soldier 6");
    platform::Animator& hiddenLook = pack.Get<platform::Animator>("Hidden Soldier 6");
    Implementations::Audio::AudioPlayer& breaking = pack.Get<Implementations::Audio::AudioPlayer>("Hideout 6");
    // Counts one kind of praise, since the recorder may also hold praise sent for other reasons.
    const auto hideoutPraises = [&] {
        int count = 0;
        for (const PraiseIconsSignal& praise : recorder.All<PraiseIconsSignal>()) {
            count += praise.State == PraiseIconsSignal::namePraise::hideoutDestroyed ? 1 : 0;
        }
        return count;
    };

    // The fight starts while one hides: it does not come out.
    pack.Get<EnemyCounter>("Fight Group").EnemiesStartAttack();
    pack.world.RunFor(3.0);
    EXPECT_TRUE(hiddenLook.IsInState("hidden"));
    EXPECT_GT(roof.GetTransform().Position().y, 2.0f) << "the walk kept it on the roof";

    // Shot down: the sound, the praise once, the fall at once and the crush 400 ms later.
    pack.Get<platform::DestructionBody>("Hideout 6").Demolish();
    EXPECT_TRUE(breaking.IsPlayed());
    EXPECT_EQ(hideoutPraises(), 1);
    EXPECT_TRUE(roofLook.IsTriggerSet("Falling") || roofLook.IsInState("fall"));
    pack.world.RunFor(0.35);
    EXPECT_FALSE(roof.dead);
    pack.world.RunFor(0.1);
    EXPECT_TRUE(roof.dead);

    // Only the one that hid is left to shoot, and it does.
    const float health = pack.player->health();
    // Four seconds give the freed soldier time to come out and hit the vehicle; the praise count
    // must still be one afterwards.
    pack.world.RunFor(4.0);
    EXPECT_FALSE(hiddenLook.IsInState("hidden"));
    EXPECT_FALSE(hidden.dead);
    EXPECT_LT(pack.player->health(), health);
    EXPECT_EQ(hideoutPraises(), 1);
}

TEST(PackProps, EachOfThePacksPipesSoundsOnItsFirstLandingWhetherRestingOrDropped) {
    struct Case {
        const char* name;
        float raised;
        int latestFrame;  // the landing is due by then
    };
    // A fall of 2 m takes about 0.64 s under normal gravity, some 38 frames at 60 a second, so a
    // limit of 60 leaves some room; a resting pipe must sound within 2.
    for (const Case& c : {Case{"resting on the ground", 0.0f, 2}, Case{"raised 2 m", 2.0f, 60}}) {
        SCOPED_TRACE(c.name);
        PackWorld pack;
        Json objects = Json::array({PackWorld::Ground()});
        objects.push_back(PackWorld::Instance(PackWorld::Pipes, "pipes", "Pipes", {0, c.raised, 0}));
        pack.Load(objects);
        const std::vector<Pipe*> pipes =
            pack.Get<platform::Transform>("Pipes").GetGameObject().GetComponentsInChildren<Pipe>(true);
        ASSERT_GE(pipes.size(), 2u);

        // A pipe sounds when it gives up its one sound; none may still hold it.
        pack.Get<platform::DestructionBody>("Pipes").Demolish();
        // -1 marks a pipe that has not sounded. Frames count from 1, so the later check for at
        // least 1 fails for a silent pipe.
        std::vector<int> soundedAt(pipes.size(), -1);
        // Runs well past both limits, so a late pipe is reported with the frame it sounded in and
        // not as silent.
        for (int frame = 1; frame <= 240; ++frame) {
            pack.world.Frames(1);
            for (std::size_t i = 0; i < pipes.size(); ++i) {
                if (soundedAt[i] < 0 && !pipes[i]->CanSound()) {
                    soundedAt[i] = frame;
                    EXPECT_TRUE(pipes[i]->_pipeFall.get()->IsPlayed()) << "pipe " << i;
                }
            }
        }
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            EXPECT_GE(soundedAt[i], 1) << "pipe " << i;
            EXPECT_LE(soundedAt[i], c.latestFrame) << "pipe " << i;
            EXPECT_FALSE(pipes[i]->CanSound()) << "pipe " << i;
        }
    }
}

}  // namespace

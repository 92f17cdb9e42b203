/*
 * Builds the soldier scene from source content on the physics world and plays one whole fight
 * through it. The fixture wires services, content and scene together; the test then starts the
 * group, waits until all soldiers are tracking, lets them shoot, kills them through their head
 * bones and watches the bodies settle. Results are read from the recorded signals, the group's
 * count and the soldiers' own components. The stages build on each other, so they cannot be
 * reordered.
 */
#include "enemies/CommonSoldier.h"
#include "enemies/EnemyBone.h"
#include "enemies/EnemyCounter.h"
#include "game/Signals.h"
#include "player/PlayerController.h"
#include "support/GameServices.h"
#include "support/PhysicsTestWorld.h"
#include "support/SignalRecorder.h"

#include "app/GameTypeRegistry.h"

#include "platform/content/ContentLibrary.h"
#include "platform/kits/ragdoll/Ragdoll.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Implementations::EnemyControllers;
using namespace Implementations::Game;

constexpr const char* SceneGuid = "9a0b1c2d3e4f5a6b7c8d9e0f1a2b3c4d";
constexpr const char* DeadLookGuid = "a6ef7e5d6cf358b0ea56adf898bd3c77";

// The pack's soldier test scene, headless on the physics world: three
// soldiers (one armoured) behind cover, their fight group, the vehicle and
// the main camera, with the game's services over a memory store.
struct SoldierScene : testing_support::AssetsManagerHolder, testing_support::GameServices {
    // The order counts: types are registered and the library set before the scene is built, and
    // injection and the recorder's listeners come before the first root is spawned, so signals
    // fired while spawning are recorded as well.
    SoldierScene() {
        app::RegisterAllTypes();
        platform::RenderAssets::UseLibrary(&library);
        project.BindInstance(assetsManager);
        bus.Fire(LoadingLevelSignal{true});

        const platform::Build build = library.BuildScene(SceneGuid, world.scene);
        player = InjectScene(build);
        recorder.Listen<HealthCounterSignal>()
            .Listen<BloodScreenSignal>()
            .Listen<MoneyCounterSignal>()
            .Listen<CanShootSignal>()
            .Listen<AimShotSignal>();
        for (platform::GameObject* root : build.roots) {
            world.scene.Spawn(*root);
        }
        group = world.scene.Find("Fight Group")->GetComponent<EnemyCounter>();
        for (const char* name : {"Soldier spot 1", "Soldier spot 2", "Soldier spot 3"}) {
            soldiers.push_back(world.scene.Find(name)->GetComponentInChildren<CommonSoldier>());
        }
        world.Steps(1);
    }

    // The render assets were given the address of this fixture's library. A destructor's body runs
    // before the members are destroyed, so they are cleared while the library still exists.
    ~SoldierScene() { platform::RenderAssets::Clear(); }
    // A copy's destructor would clear the render assets while the first fixture still needs them.
    SoldierScene(const SoldierScene&) = delete;
    SoldierScene& operator=(const SoldierScene&) = delete;

    static std::vector<EnemyBone*> Bones(const CommonSoldier& soldier) {
        return soldier.GetGameObject().GetComponentsInChildren<EnemyBone>();
    }

    // Members are destroyed in reverse order, so the library outlives the world whose objects were
    // built from it.
    platform::ContentLibrary library{IRONROUTE_SOURCE_CONTENT_DIR};
    testing_support::PhysicsTestWorld world;
    testing_support::SignalRecorder recorder{bus};
    Implementations::Characters::PlayerController* player = nullptr;
    EnemyCounter* group = nullptr;
    std::vector<CommonSoldier*> soldiers;
};

TEST(SoldierScene, AGroupBehindCoverWalksOutShootsTheVehicleDiesIntoRagdollsAndReportsCleared) {
    SoldierScene scene;
    ASSERT_NE(scene.player, nullptr);
    ASSERT_EQ(scene.group->bodies.size(), 3u);
    std::vector<platform::Vector3> starts;
    for (const CommonSoldier* soldier : scene.soldiers) {
        ASSERT_NE(soldier, nullptr);
        starts.push_back(soldier->GetTransform().Position());
    }

    scene.group->EnemiesStartAttack();
    // Walking out takes a different time for each soldier, so the test waits for the state, not
    // for a fixed time; the limit turns a stuck soldier into a failure.
    ASSERT_TRUE(scene.world.RunUntil(
        [&] {
            for (const CommonSoldier* soldier : scene.soldiers) {
                if (!soldier->IsTracking()) {
                    return false;
                }
            }
            return true;
        },
        600, testing_support::PhysicsTestWorld::Step));
    for (std::size_t i = 0; i < scene.soldiers.size(); ++i) {
        EXPECT_GT(platform::Distance(scene.soldiers[i]->GetTransform().Position(), starts[i]),
                  2.0f);
    }

    // Their shooting clip hits the vehicle once a second each.
    scene.world.RunFor(2.0, testing_support::PhysicsTestWorld::Step);
    // Three soldiers at one hit a second make about six hits in 2 s; asking for three leaves room
    // for clips that start late.
    EXPECT_LT(scene.player->health(), 300.0f);
    EXPECT_GE(scene.recorder.Count<BloodScreenSignal>(), 3u);
    EXPECT_GE(scene.recorder.Count<CanShootSignal>(), 3u);
    EXPECT_TRUE(scene.recorder.Last<CanShootSignal>().isCanShoot);

    // Scripted hits on each soldier's head, pushing it away from the vehicle.
    std::vector<EnemyBone*> heads;
    for (CommonSoldier* soldier : scene.soldiers) {
        for (EnemyBone* bone : SoldierScene::Bones(*soldier)) {
            if (bone->IsHeadBone()) {
                heads.push_back(bone);
                // The bones were gathered into a vector beforehand, so a death that rearranges the
                // body does not disturb this loop.
                bone->GetDamage(200, {0.0f, 0.0f, 40.0f}, 2.5f);
            }
        }
    }
    ASSERT_EQ(heads.size(), 3u);
    // Taken after the killing hits but before the next physics step, so these are still the
    // standing heights.
    std::vector<float> headHeights;
    for (const EnemyBone* head : heads) {
        headHeights.push_back(head->GetTransform().Position().y);
    }
    const float healthAtLastDeath = scene.player->health();
    scene.world.Steps(150);

    std::vector<int> money;
    for (const MoneyCounterSignal& signal : scene.recorder.All<MoneyCounterSignal>()) {
        money.push_back(signal.changeMoney);
    }
    // Rewards come in the order of the kills, which is the order of the soldier spots; the third
    // pays 10 instead of 7.
    EXPECT_EQ(money, (std::vector<int>{7, 7, 10}));
    EXPECT_TRUE(scene.group->Empty());
    EXPECT_EQ(scene.group->DeadEnemyCount(), 3);
    EXPECT_FALSE(scene.recorder.Last<CanShootSignal>().isCanShoot);
    EXPECT_FLOAT_EQ(scene.player->health(), healthAtLastDeath);  // the dead shoot no more
    for (const CommonSoldier* soldier : scene.soldiers) {
        EXPECT_TRUE(soldier->dead);
        const auto* ragdoll = soldier->GetGameObject().GetComponentInChildren<platform::Ragdoll>();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_TRUE(ragdoll->IsDead());
        // ... and drawn in the dead look.
        const auto* look = soldier->GetGameObject().GetComponentInChildren<platform::SkinnedMeshRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->materials.SharedMaterial(0), platform::RenderAssets::GetMaterial(DeadLookGuid));
    }
    // Limp, the bodies fall over onto the ground.
    for (std::size_t i = 0; i < heads.size(); ++i) {
        EXPECT_LT(heads[i]->GetTransform().Position().y, headHeights[i] - 0.3f);
        // The lower bound catches a body that sank through the ground instead of lying on it.
        EXPECT_GT(heads[i]->GetTransform().Position().y, -0.5f);
    }
}

}  // namespace

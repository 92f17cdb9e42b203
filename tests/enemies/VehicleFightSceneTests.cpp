/*
 * Plays one vehicle fight from start to finish with templates built from the content pack. The
 * stage's constructor spawns the enemies, wires them to one group and to the shell service, and
 * puts the player on a route; the test then starts the movement and steps the physics world. Each
 * phase leans on the state the one before it left: the shells land, the helicopter joins in, the
 * kills empty the group, and then the vehicle sets off into the fence.
 */
#include "VehicleStage.h"

#include "props/DestroyObject.h"
#include "support/SignalRecorder.h"

#include "app/GameTypeRegistry.h"

#include "platform/content/ContentLibrary.h"
#include "platform/kits/destruction/DestructionBody.h"
#include "platform/kits/spline/Spline.h"
#include "platform/kits/spline/SplineShape.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vehicle_enemy_testing;

constexpr const char* CarGuid = "abe4af0e916a4a4eb1f3b936ee17189a";
constexpr const char* TankGuid = "7ae1264b87d541688a777b2c5b9bbefc";
constexpr const char* HelicopterGuid = "5d7879f39ed14fb1bd4c9e007f1beb08";
constexpr const char* FenceGuid = "4e9da59697674773a1af38dff5a8a4bf";
constexpr const char* ShellGuid = "3c901bd9bcb942f0ac9ca8cd160ae852";
constexpr const char* BurntGuid = "653db585b686b72260905538d8bbf4df";

// The pack's vehicle templates on the enemies' stage: a car on its convoy
// spline, a tank that fires the pack's shells, a helicopter on its approach,
// one fight group for the three, and a fence across the vehicle's route.
struct VehicleFight : VehicleStage {
    VehicleFight() {
        app::RegisterAllTypes();
        platform::RenderAssets::UseLibrary(&library);
        group = &MakeGroup("Vehicle group");
        shellObject = &Spawn(ShellGuid, {0.0f, 0.0f, 0.0f});
        // The service hands out this one shell for each request, so every shot of the tank reuses
        // the same object. It is the pack's own shell, not the noted one that MakeShell builds.
        shells.shell = shellObject->GetComponent<Implementations::Weapon::Projectile>();

        car = Spawn(CarGuid, {0.0f, 0.0f, 60.0f}).GetComponent<EnemyCar>();
        car->GetGameObject().GetComponent<platform::SplineFollower>()->SetSpline(
            MakeSpline("Convoy road", {{0.0f, 0.0f, 60.0f}, {0.0f, 0.0f, 40.0f}}));
        tank = Spawn(TankGuid, {6.0f, 0.0f, 40.0f}).GetComponent<EnemyCar>();
        platform::GameObject& spot = Spawn(HelicopterGuid, {0.0f, 0.0f, 40.0f});
        helicopter = spot.GetComponentInChildren<Helicopter>();
        helicopter->GetGameObject().GetComponent<platform::SplineFollower>()->SetSpline(
            MakeSpline("Approach", {{0.0f, 12.0f, 70.0f}, {0.0f, 12.0f, 46.0f}}));
        fence = &Spawn(FenceGuid, {0.0f, 0.0f, 10.0f});

        // The vehicle drives its own route through the fence.
        platform::GameObject& vehicle = player->GetGameObject();
        vehicle.AddComponent<platform::Rigidbody>().SetIsKinematic(true);
        vehicle.AddComponent<platform::BoxCollider>().SetSize({2.5f, 2.0f, 4.0f});
        route = &vehicle.AddComponent<platform::SplineFollower>();
        route->SetSpline(MakeSpline("Route", {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 30.0f}}));
        player->splineFollower = *route;
        world.Steps(1);
    }

    // The library is a member and is destroyed as soon as this body ends, so the render assets
    // that were told to use it are cleared while it still exists.
    ~VehicleFight() { platform::RenderAssets::Clear(); }
    VehicleFight(const VehicleFight&) = delete;
    VehicleFight& operator=(const VehicleFight&) = delete;

    // Builds a template, then places, links and injects it before the scene spawns it, so the
    // components start with their group and services in place. The group is dereferenced here, so
    // it must be made before the first enemy is spawned. Only the first root is placed and
    // spawned, and a template with no root throws at the lookup.
    platform::GameObject& Spawn(const char* guid, platform::Vector3 position) {
        platform::Build build = library.BuildTemplate(guid, world.scene);
        platform::GameObject& root = *build.roots.at(0);
        root.GetTransform().SetPosition(position);
        for (platform::Component* component : build.components) {
            if (auto* body = dynamic_cast<EnemyBody*>(component)) {
                body->enemyCounter = *group;
            }
            project.InjectDynamic(*component);
        }
        world.scene.Spawn(root);
        return root;
    }

    platform::Spline& MakeSpline(const char* name, std::vector<platform::Vector3> points) {
        platform::GameObject& object = world.scene.CreateObject(name);
        auto& spline = object.AddComponent<platform::Spline>();
        spline.SetShape(platform::SplineShape(platform::SplineType::CatmullRom, false, std::move(points)));
        world.scene.Spawn(object);
        return spline;
    }

    platform::ContentLibrary library{IRONROUTE_SOURCE_CONTENT_DIR};
    EnemyCounter* group = nullptr;
    platform::GameObject* shellObject = nullptr;
    EnemyCar* car = nullptr;
    EnemyCar* tank = nullptr;
    Helicopter* helicopter = nullptr;
    platform::GameObject* fence = nullptr;
    platform::SplineFollower* route = nullptr;
};

TEST(VehicleFightScene, ConvoyTankAndHelicopterFightDieToHitsAndTheVehicleCrashesThroughAFence) {
    VehicleFight fight;
    testing_support::SignalRecorder recorder(fight.bus);
    recorder.Listen<HealthCounterSignal>().Listen<PraiseIconsSignal>().Listen<MoneyCounterSignal>();
    ASSERT_EQ(fight.group->bodies.size(), 3u);
    const float startHealth = fight.player->health();
    ASSERT_GT(startHealth, 0.0f);

    // The convoy drives in, the helicopter flies in, the group attacks.
    fight.car->CarMove();
    fight.helicopter->StartFly();
    fight.group->EnemiesStartAttack();
    fight.world.Steps(50);
    const platform::Vector3 carAt = fight.car->GetTransform().Position();
    // The road goes from z = 60 to z = 40, so a car strictly between the two has set off and has
    // not yet arrived.
    EXPECT_LT(carAt.z, 60.0f);
    EXPECT_GT(carAt.z, 40.0f);

    // The tank's shooting animation fires shells that fly to the vehicle and hurt it.
    ASSERT_TRUE(fight.world.RunUntil([&] { return recorder.Count<HealthCounterSignal>() > 0; }, 600,
                                     testing_support::PhysicsTestWorld::Step));
    EXPECT_LT(fight.player->health(), startHealth);
    EXPECT_GE(fight.shells.requests, 1);
    // Nothing else hurts the vehicle yet: the helicopter is still on its approach.
    EXPECT_FALSE(fight.helicopter->IsTraking());

    // The helicopter reaches the end of its approach and strafes toward its first point.
    ASSERT_TRUE(fight.world.RunUntil([&] { return fight.helicopter->IsTraking(); }, 800,
                                     testing_support::PhysicsTestWorld::Step));
    const float strafeStart = fight.helicopter->GetTransform().Position().x;
    fight.world.Steps(150);
    // The first point lies on the lower x side. From a start at x = 0 the helicopter must get
    // below -0.5, so a small sway does not pass.
    EXPECT_LT(fight.helicopter->GetTransform().Position().x, strafeStart - 0.5f);

    // Scripted hits, as the machine gun deals them, kill all three.
    recorder.Clear();
    // The order here fixes the order of the praise and money lists below. The recorder was just
    // emptied, so signals from earlier in the fight add nothing to them.
    for (EnemyBody* body : std::vector<EnemyBody*>{fight.car, fight.tank, fight.helicopter}) {
        body->GetDamage(1000, Data::GetDamageData{});
        EXPECT_TRUE(body->dead);
    }
    std::vector<Praise> praises;
    for (const PraiseIconsSignal& signal : recorder.All<PraiseIconsSignal>()) {
        praises.push_back(signal.State);
    }
    EXPECT_EQ(praises, (std::vector<Praise>{Praise::vehicleDestroyed, Praise::tankDestroyed,
                                            Praise::helicopterDestroyed}));
    std::vector<int> money;
    for (const MoneyCounterSignal& signal : recorder.All<MoneyCounterSignal>()) {
        money.push_back(signal.changeMoney);
    }
    // The lists are compared whole, so a missing, doubled or reordered reward fails: the car gives
    // 30, the tank 100, the helicopter 60.
    EXPECT_EQ(money, (std::vector<int>{30, 100, 60}));
    EXPECT_TRUE(fight.group->Empty());
    // Each wreck is drawn burnt: hull, turret and rotor alike.
    const auto burnt = platform::RenderAssets::GetMaterial(BurntGuid);
    // Without this stop, a missing material would be null and would match any renderer that also
    // has none.
    ASSERT_NE(burnt, nullptr);
    for (EnemyBody* body : std::vector<EnemyBody*>{fight.car, fight.tank, fight.helicopter}) {
        const auto looks = body->GetGameObject().GetComponentsInChildren<platform::MeshRenderer>();
        // An empty list would let the loop below pass without checking a single renderer.
        ASSERT_FALSE(looks.empty());
        for (const platform::MeshRenderer* look : looks) {
            EXPECT_EQ(look->materials.SharedMaterial(0), burnt) << body->GetGameObject().Name();
        }
    }

    // The vehicle drives on and breaks the fence into its fragments.
    auto* fenceBody = fight.fence->GetComponent<platform::DestructionBody>();
    platform::GameObject* fragments = fenceBody->Fragments();
    ASSERT_NE(fragments, nullptr);
    EXPECT_FALSE(fragments->ActiveSelf());
    // The fence stands at z = 10 on a route from z = 0 to z = 30, so the vehicle meets it well
    // before the route ends.
    fight.route->SetSpeed(8.0f);
    ASSERT_TRUE(fight.world.RunUntil([&] { return fenceBody->IsDemolished(); }, 300,
                                     testing_support::PhysicsTestWorld::Step));
    EXPECT_FALSE(fight.fence->ActiveSelf());
    EXPECT_TRUE(fragments->ActiveSelf());
    fight.world.Steps(10);
    // Keeps the speed of the fastest piece. One moving piece is enough for the last check, but
    // each piece must be non-kinematic; with no pieces the value stays 0 and the check fails.
    float moved = 0.0f;
    for (platform::Rigidbody* piece : fragments->GetComponentsInChildren<platform::Rigidbody>()) {
        EXPECT_FALSE(piece->IsKinematic());
        moved = std::max(moved, platform::Magnitude(piece->Velocity()));
    }
    EXPECT_GT(moved, 0.1f);
}

}  // namespace

#include "app/GameTypeRegistry.h"
#include "app/SignalTrace.h"
#include "controls/JoystickOverride.h"
#include "enemies/CommonSoldier.h"
#include "enemies/EnemyCounter.h"
#include "game/Signals.h"
#include "player/PlayerController.h"
#include "support/GameServices.h"
#include "support/PhysicsTestWorld.h"
#include "support/TempFolder.h"
#include "weapons/MachineGun.h"
#include "weapons/OverheatMachineGun.h"
#include "weapons/Projectile.h"
#include "weapons/RocketLauncher.h"

#include "platform/assets/AssetDelivery.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Implementations::Game;
using Implementations::EnemyControllers::CommonSoldier;
using Implementations::EnemyControllers::EnemyCounter;
using Implementations::UI::JoystickOverride;
using Json = nlohmann::json;

constexpr const char* SceneGuid = "e2b4c6d8f0a1432b9c5d7e9f1a3b5c7d";

// The pack's weapons test scene, headless on the physics world and the frame
// loop: the vehicle on a short route with its gun, heat model, launcher and
// camera rig, a wall ahead, two soldiers and two barrels of one fight group,
// the aim joystick and the in-level display, with the game's services (the
// real asset service, so rockets and effects come from the pack's templates)
// over a memory store. Every fired signal goes to the game's signal trace.
struct WeaponScene : testing_support::GameServices {
    WeaponScene() {
        app::RegisterAllTypes();
        BindPackAssets(library, delivery, world.world);
        bus.SetObserver(&trace);
        platform::RenderAssets::UseLibrary(&library);

        const platform::Build build = library.BuildScene(SceneGuid, world.scene);
        player = InjectScene(build);
        for (platform::GameObject* root : build.roots) {
            world.scene.Spawn(*root);
        }
        gun = Find<Implementations::Weapon::MachineGun>("Machine Gun");
        heat = Find<Implementations::Weapon::OverheatMachineGun>("Machine Gun");
        launcher = Find<Implementations::Weapon::RocketLauncher>("Rocket Launcher");
        joystick = Find<JoystickOverride>("Aim Joystick");
        group = Find<EnemyCounter>("Fight Group");
        for (const char* name : {"Dummy 1", "Dummy 2"}) {
            soldiers.push_back(world.scene.Find(name)->GetComponentInChildren<CommonSoldier>());
        }
        for (const char* name : {"Barrel 1", "Barrel 2"}) {
            barrels.push_back(world.scene.Find(name));
        }
        world.Frames(1);
    }
    ~WeaponScene() {
        bus.SetObserver(nullptr);
        platform::RenderAssets::UseLibrary(nullptr);
        JoystickOverride::Pressed = false;
    }

    template <class T>
    T* Find(const char* name) const {
        platform::GameObject* object = world.scene.Find(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    // A finger on the aim joystick that rests where it went down, so the
    // turret keeps its heading.
    void Touch(bool down) {
        platform::PointerEventData finger;
        finger.position = {300.0f, 500.0f};
        finger.pressPosition = finger.position;
        if (down) {
            joystick->OnPointerDown(finger);
        } else {
            joystick->OnPointerUp(finger);
        }
    }

    // The trace so far, one JSON object per fired signal.
    std::vector<Json> Trace() {
        std::vector<Json> lines;
        std::ifstream in(folder / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            lines.push_back(Json::parse(line));
        }
        return lines;
    }

    platform::ContentLibrary library{IRONROUTE_SOURCE_CONTENT_DIR};
    testing_support::TempFolder folder;
    testing_support::PhysicsTestWorld world;
    platform::AssetDelivery delivery{world.world, library, project};
    app::SignalTrace trace{folder / "trace.jsonl", world.world.GetClock()};

    Implementations::Characters::PlayerController* player = nullptr;
    Implementations::Weapon::MachineGun* gun = nullptr;
    Implementations::Weapon::OverheatMachineGun* heat = nullptr;
    Implementations::Weapon::RocketLauncher* launcher = nullptr;
    JoystickOverride* joystick = nullptr;
    EnemyCounter* group = nullptr;
    std::vector<CommonSoldier*> soldiers;
    std::vector<platform::GameObject*> barrels;
};

// The five weapon signals of a trace told as a story, each step but a praise
// once however often it repeats: a shot (AimAnimationSignal true with the heat it raised),
// a burst's end, the heat bar's maximum, cooling, the lock and the unlock,
// the rocket cooldown (full, counting down, ready) and each praise. The 0
// that the heat model keeps sending once it is cold is told once.
std::vector<std::string> Story(const std::vector<Json>& trace) {
    std::vector<std::string> story;
    const auto tell = [&](const std::string& step) {
        if (story.empty() || story.back() != step) {
            story.push_back(step);
        }
    };
    bool afterShot = false;
    bool heatBarSet = false;
    float lastHeat = -1.0f;
    for (const Json& line : trace) {
        const std::string signal = line["signal"];
        const Json& fields = line["fields"];
        if (signal == "AimAnimationSignal") {
            tell(fields["isEnable"].get<bool>() ? "shot" : "burst end");
            afterShot = fields["isEnable"].get<bool>();
            continue;
        }
        if (signal == "OverheatUISignal") {
            const float heat = fields["overheatValue"];
            if (!heatBarSet) {
                tell("heat bar max");
            } else if (!afterShot && !(heat == 0.0f && lastHeat == 0.0f)) {
                tell("cooling");
            }
            heatBarSet = true;
            lastHeat = heat;
        } else if (signal == "OverheatSignal") {
            tell(fields["isOverheat"].get<bool>() ? "lock" : "unlock");
        } else if (signal == "TimerRocketLauncherSignal") {
            const float cooldown = fields["cooldown"];
            tell(cooldown >= 10.0f ? "rocket cooldown full" : cooldown > 0.0f ? "rocket countdown" : "rocket ready");
        } else if (signal == "PraiseIconsSignal") {
            story.push_back("praise " + fields["State"].get<std::string>());
        } else {
            continue;
        }
        afterShot = false;
    }
    return story;
}

// Indices of the trace lines of one signal, optionally with one field's value.
std::vector<std::size_t> Lines(const std::vector<Json>& trace, const std::string& signal, const char* field = nullptr,
                               const Json& value = nullptr) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (trace[i]["signal"] == signal && (field == nullptr || trace[i]["fields"][field] == value)) {
            found.push_back(i);
        }
    }
    return found;
}

platform::GameObject* FindInWorld(const platform::World& world, std::string_view name) {
    for (const auto& scene : world.Scenes()) {
        if (platform::GameObject* found = scene->Find(name)) {
            return found;
        }
    }
    return nullptr;
}

// The whole weapons play of a fight through the frame loop: the vehicle
// drives to the fight spot and the soldiers attack; the gun is silent until
// the aim joystick is held, then fires at the wall ahead every 150 ms, locks
// at the 75th shot, cools for 108 physics steps and fires again under the
// same finger; the rocket button then sends a rocket at the wall whose blast
// kills both soldiers and sets off the first barrel, whose blast sets off
// the second; the fight ends and the rocket goes back to its pool.
TEST(WeaponScene, TheHeldAimFiresOverheatsAndCoolsThenARocketSetsOffTheBarrelChainAndEndsTheFight) {
    WeaponScene scene;
    ASSERT_NE(scene.gun, nullptr);
    ASSERT_NE(scene.heat, nullptr);
    ASSERT_NE(scene.launcher, nullptr);
    ASSERT_NE(scene.joystick, nullptr);
    ASSERT_EQ(scene.group->bodies.size(), 2u);
    ASSERT_EQ(scene.soldiers.size(), 2u);

    // The level has loaded and the player presses start (the loader's and the
    // upgrade screen's signals); the route drives to the spot, waits, and the
    // group attacks. The gun stays silent with targets in view: nobody aims.
    scene.bus.Fire(LoadingLevelSignal{true});
    scene.bus.Fire(LevelStartedSignal{});
    scene.bus.Fire(CameraChangeSignal{"rotate"});
    ASSERT_TRUE(scene.world.RunUntil(
        [&] { return scene.soldiers[0]->IsTracking() && scene.soldiers[1]->IsTracking() && scene.launcher->Cooldown() <= 0.0f; },
        60 * 20));
    const platform::Vector3 parked = scene.player->GetTransform().Position();
    EXPECT_GT(parked.z, 4.25f);
    EXPECT_LT(parked.z, 8.0f);
    EXPECT_EQ(scene.player->splineFollower->Speed(), 0.0f);
    EXPECT_TRUE(Lines(scene.Trace(), "AimAnimationSignal").empty());
    EXPECT_FALSE(scene.Find<platform::Slider>("Rocket Cooldown")->GetGameObject().ActiveSelf()) << "the button shows ready";

    // A finger holds the aim joystick until the gun locks, through the lock and past the unlock.
    const std::size_t touchedAt = scene.Trace().size();
    scene.Touch(true);
    ASSERT_TRUE(scene.world.RunUntil([&] { return scene.heat->Locked(); }, 60 * 15));
    const auto* heatBar = scene.Find<platform::Slider>("Heat Bar Slider");
    EXPECT_EQ(heatBar->MaxValue(), 150.0f);
    EXPECT_EQ(heatBar->Value(), 150.0f);
    ASSERT_TRUE(scene.world.RunUntil([&] { return !scene.heat->Locked(); }, 60 * 5));
    scene.world.RunFor(0.5);
    scene.Touch(false);
    ASSERT_TRUE(scene.world.RunUntil([&] { return scene.heat->Heat() == 0.0f; }, 60 * 5));
    for (const CommonSoldier* soldier : scene.soldiers) {
        EXPECT_FALSE(soldier->dead) << "the gun fired at the wall";
    }

    std::vector<Json> trace = scene.Trace();
    const std::vector<std::size_t> shots = Lines(trace, "AimAnimationSignal", "isEnable", true);
    const std::vector<std::size_t> lock = Lines(trace, "OverheatSignal", "isOverheat", true);
    const std::vector<std::size_t> unlock = Lines(trace, "OverheatSignal", "isOverheat", false);
    const std::vector<std::size_t> burstEnds = Lines(trace, "AimAnimationSignal", "isEnable", false);
    ASSERT_EQ(lock.size(), 1u);
    ASSERT_EQ(unlock.size(), 1u);
    ASSERT_EQ(burstEnds.size(), 2u);
    ASSERT_GE(shots.front(), touchedAt);
    // Each shot raises the heat by 2 at once; the 75th reaches 150 and locks.
    std::vector<float> heats;
    std::vector<double> shotTimes;
    for (const std::size_t shot : shots) {
        if (shot < lock[0]) {
            ASSERT_EQ(trace[shot + 1]["signal"], "OverheatUISignal");
            heats.push_back(trace[shot + 1]["fields"]["overheatValue"]);
            shotTimes.push_back(trace[shot]["timeMs"]);
        }
    }
    ASSERT_EQ(heats.size(), 75u);
    for (std::size_t i = 0; i < heats.size(); ++i) {
        EXPECT_FLOAT_EQ(heats[i], 2.0f * static_cast<float>(i + 1));
    }
    for (std::size_t i = 1; i < shotTimes.size(); ++i) {
        EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], 150.0, 17.0) << "shot " << i + 1;
    }
    // The gun waits out its delay, ends the burst, and only then does the heat fall:
    // 1.4 a physics step, 108 steps from 150 to 0, the last one unlocking.
    EXPECT_LT(lock[0], burstEnds[0]);
    EXPECT_LT(burstEnds[0], unlock[0]);
    EXPECT_NEAR(trace[burstEnds[0]]["timeMs"].get<double>() - shotTimes.back(), 150.0, 17.0);
    std::vector<float> cooling;
    for (std::size_t i = burstEnds[0]; i < unlock[0]; ++i) {
        if (trace[i]["signal"] == "OverheatUISignal") {
            cooling.push_back(trace[i]["fields"]["overheatValue"]);
        }
    }
    ASSERT_EQ(cooling.size(), 108u);
    EXPECT_NEAR(cooling[0], 148.6f, 1e-3f);
    EXPECT_NEAR(cooling[106], 0.2f, 1e-3f);
    EXPECT_EQ(cooling[107], 0.0f);
    // Still held, the gun fires again once unlocked; letting go ends that burst.
    ASSERT_GT(shots.back(), unlock[0]);
    EXPECT_GT(burstEnds[1], shots.back());

    // The rocket button: a full cooldown, rocket mode, the launch clip fires a
    // pooled rocket at the point the camera looks at (the wall).
    const std::size_t pressedAt = trace.size();
    scene.Find<platform::Button>("Rocket Press")->Click();
    EXPECT_TRUE(scene.Find<platform::Slider>("Rocket Cooldown")->GetGameObject().ActiveSelf());
    std::vector<platform::GameObject*> meshes;
    for (platform::GameObject* barrel : scene.barrels) {
        meshes.push_back(barrel->FindChild("Mesh"));
        ASSERT_NE(meshes.back(), nullptr);
    }
    ASSERT_TRUE(scene.world.RunUntil([&] { return !meshes[0]->ActiveSelf() && !meshes[1]->ActiveSelf(); }, 120));
    scene.world.Frames(6);
    platform::GameObject* rocket = FindInWorld(scene.world.world, "Rocket");
    ASSERT_NE(rocket, nullptr);
    ASSERT_NE(rocket->GetComponent<Implementations::Weapon::Projectile>(), nullptr);
    EXPECT_GT(rocket->GetTransform().Position().z, 13.0f) << "it flew to the wall";
    EXPECT_FALSE(rocket->FindChild("Body")->ActiveSelf()) << "and detonated";
    for (const CommonSoldier* soldier : scene.soldiers) {
        EXPECT_TRUE(soldier->dead);
    }
    EXPECT_TRUE(scene.group->Empty());

    trace = scene.Trace();
    const std::vector<std::size_t> press = Lines(trace, "RocketButtonSignal", "pressed", true);
    ASSERT_EQ(press.size(), 1u);
    ASSERT_GE(press[0], pressedAt);
    EXPECT_EQ(trace[press[0] + 1]["signal"], "TimerRocketLauncherSignal");
    EXPECT_EQ(trace[press[0] + 1]["fields"]["cooldown"], 10.0);
    EXPECT_EQ(trace[press[0] + 2]["signal"], "RocketLauncherActivateSignal");
    EXPECT_EQ(trace[press[0] + 2]["fields"]["isActivate"], true);
    const std::vector<std::size_t> fightEnd = Lines(trace, "StartFightSignal", "endFight", true);
    ASSERT_EQ(fightEnd.size(), 1u);

    // Rocket mode ends 500 ms after the launch and the countdown runs again;
    // 4500 ms after its blast the rocket is back in its pool, the barrels gone.
    scene.world.RunFor(5.0);
    EXPECT_FALSE(rocket->ActiveSelf());
    for (platform::GameObject* barrel : scene.barrels) {
        EXPECT_FALSE(barrel->ActiveSelf());
    }
    EXPECT_GT(scene.player->health(), 0.0f);
    EXPECT_FALSE(scene.player->isDead());

    EXPECT_EQ(Story(scene.Trace()),
              (std::vector<std::string>{"heat bar max", "rocket cooldown full", "rocket countdown", "rocket ready",
                                        "shot", "lock", "burst end", "cooling", "unlock", "shot", "burst end",
                                        "cooling", "rocket cooldown full", "praise explosiveKill",
                                        "praise explosiveKill", "praise firstBlood", "praise doubleKill",
                                        "rocket countdown"}));
}
}  // namespace

/*
 * Builds enemy vehicles in code, part by part, so a test can set their values and reach their
 * parts. Options go into a maker, which creates the object tree, gives the vehicle a brain, wires
 * its references and only then injects and spawns it; the maker returns pointers to the parts.
 * Tank shots take a path of their own: the asset service counts each request and returns the one
 * shell it was given, and the strategy of a shell from MakeShell writes the flight into a list.
 * Until a shell is set, the service hands out nothing.
 */
#pragma once

#include "EnemyStage.h"
#include "MainCamera.h"

#include "assets/IAssetsService.h"
#include "audio/AudioTypes.h"
#include "enemies/EnemyCar.h"
#include "enemies/HealthBarVehicle.h"
#include "enemies/Helicopter.h"
#include "weapons/IProjectile.h"
#include "weapons/Projectile.h"

#include "platform/kits/spline/SplineFollower.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"

#include <memory>
#include <vector>

// Enemy vehicles built from code the way content builds them, on the enemies'
// stage, with an asset service that hands out the tank's shells.
namespace vehicle_enemy_testing {

using namespace enemy_testing;

// A shell's flight as the tank asked for it.
struct ShellShot {
    platform::Vector3 position;
    platform::Vector3 forward;
    // Whether the shell's object was switched on at the moment of the shot. MakeShell leaves it
    // off, so true means it was turned on before the shot.
    bool active = false;
    platform::Vector3 target;
    float damage = 0.0f;
};

// The shell's strategy: notes each flight instead of flying.
class NotedShell final : public Implementations::Weapon::IProjectile {
public:
    // Keeps a reference, not a copy, so the list must be alive whenever Shot runs.
    explicit NotedShell(std::vector<ShellShot>& shots) : _shots(shots) {}
    // Position, direction and active flag are read at the call, so moving the shell or switching
    // it off later does not change the note.
    void Shot(Implementations::Weapon::Projectile& projectile, platform::Vector3 target, float damage) override {
        _shots.push_back({projectile.GetTransform().Position(), projectile.GetTransform().Forward(),
                          projectile.GetGameObject().ActiveSelf(), target, damage});
    }
    // The remaining steps are empty: the shell stays where it was put, and a contact has no effect
    // through this strategy.
    void Activate() override {}
    void OnContact(platform::GameObject&) override {}
    void Dispose() override {}

private:
    std::vector<ShellShot>& _shots;
};

// Hands out the one shell a test made, or nothing.
class ShellService final : public Services::Assets::IAssetsService {
public:
    // Ignores what was asked for and answers every request with the same object, so two requests
    // in a row share one shell. With no shell set, the answer is an empty asset.
    Services::Assets::ProvidedAssetTask GetAssetOfType(Services::Assets::IAssetsContract<>&,
                                                       const Services::Assets::AssetType&,
                                                       const Services::Assets::ProgressCallback&) override {
        // Counted before the lookup, so a request that gets nothing still shows.
        ++requests;
        if (platform::Object* made = shell.get()) {
            return Services::Assets::ProvidedAsset::FromObject(made);
        }
        return Services::Assets::ProvidedAsset{};
    }
    void RevokeAsset(Services::Assets::IAssetsContract<>&) override { ++revokes; }

    platform::Handle<platform::Object> shell;
    int requests = 0;
    int revokes = 0;
};

// Kept apart from the stage so it outlives the stage's world, whose cars give
// their shell contract back as they go.
struct ShellServiceHolder {
    // VehicleStage lists this holder as its first base. Bases are built in that order and
    // destroyed in reverse, so swapping them would take the service away while cars in the world
    // still call it.
    ShellService shells;
};

struct CarOptions {
    bool bbm = false;
    bool tank = false;
    float health = 100.0f;
    int reward = 20;
    float damageDealt = 15.0f;
    platform::Vector3 position{0.0f, 0.0f, 30.0f};
    float sphereRadius = 0.5f;  // the blast sphere through the car's life
    float blastRadius = 4.0f;   // ... and at its death
    // Goes to the counter field that helicopters have too, while secondGroup goes to the car's
    // separate _enemyCounter; null means no group.
    EnemyCounter* group = nullptr;
    EnemyCounter* secondGroup = nullptr;
};

// Plain pointers into the scene, which owns the objects; they are good only while those objects
// live.
struct CarParts {
    EnemyCar* car = nullptr;
    platform::Animator* animator = nullptr;
    platform::SphereCollider* sphere = nullptr;
    HealthBarVehicle* bar = nullptr;
    platform::Slider* slider = nullptr;
    ShootingController* shooting = nullptr;
    platform::SplineFollower* follower = nullptr;
    platform::GameObject* marker = nullptr;
    platform::ParticleSystem* explosion = nullptr;
    platform::ParticleSystem* muzzle = nullptr;
    Implementations::Audio::AudioPlayer* engine = nullptr;

    // The cast is unchecked. It holds because MakeCar gives each car an EnemyBrain with a
    // HealthAttribute, so the parts must come from there.
    HealthAttribute& Health() const {
        return static_cast<EnemyBrain*>(car->Brain())->GetAttribute<HealthAttribute>();
    }
};

struct HelicopterOptions {
    float health = 100.0f;
    int reward = 50;
    platform::Vector3 position{0.0f, 10.0f, 30.0f};
    // The two points lie 2 units to either side of the default start at x = 0, at the same height
    // and depth, so the line between them is purely sideways.
    platform::Vector3 first{2.0f, 10.0f, 30.0f};
    platform::Vector3 second{-2.0f, 10.0f, 30.0f};
    float speedFly = 1.0f;
    EnemyCounter* group = nullptr;
};

struct HelicopterParts {
    Helicopter* helicopter = nullptr;
    platform::Animator* animator = nullptr;
    platform::BoxCollider* collider = nullptr;
    HealthBarVehicle* bar = nullptr;
    ShootingController* shooting = nullptr;
    platform::SplineFollower* follower = nullptr;
    platform::GameObject* marker = nullptr;
    Implementations::Audio::AudioPlayer* rotor = nullptr;
};

// Built on the first call and shared by every vehicle after that; it is handed out as const, so
// one vehicle cannot change it for another. It gets one state and no transitions, so the flags and
// the trigger can be set without leading to another state.
inline std::shared_ptr<const platform::AnimatorController> VehicleController() {
    static const auto controller = [] {
        auto made = std::make_shared<platform::AnimatorController>();
        for (const char* flag : {"IsMoving", "IsShooting", "IsIdle", "Shooting", "IsLeftFly", "IsRightFly"}) {
            made->AddBool(flag);
        }
        made->AddTrigger("Dead");
        made->AddState("idle", nullptr);
        return made;
    }();
    return controller;
}

class VehicleStage : public ShellServiceHolder, public EnemyStage {
public:
    VehicleStage() {
        // Sound triggers are injected only once their type is known.
        Implementations::Audio::RegisterAudioTypes();
        assetsManager.Construct(shells);
        SpawnMainCamera(world.scene);
    }

    // A brain with the vehicle steps: attack, hit and death.
    std::unique_ptr<EnemyBrain> VehicleBrain(EnemyBody& body, platform::Animator& animator, float health,
                                             float damageDealt, const char* type) {
        auto brain = std::make_unique<EnemyBrain>();
        brain->Attributes().Add(std::make_unique<HealthAttribute>(health, type));
        brain->Attributes().Add(std::make_unique<DamageDealtAttribute>(damageDealt, type));
        auto attack = std::make_unique<Operations::AttackOperation>();
        attack->_animator = animator;
        attack->_enemyBody = body;
        brain->SetOperation(Kind<Data::AttackData>(), std::move(attack));
        auto hurt = std::make_unique<Operations::GetDamageOperation>();
        hurt->_body = body;
        // The sound is a child of the body's object. The makers call this before InjectAndSpawn,
        // so the hit and death sounds are already in the tree when it is injected.
        hurt->_damage = world.scene.CreateObject("Hit sound", &body.GetGameObject())
                            .AddComponent<Implementations::Audio::AudioPlayer>();
        brain->SetOperation(Kind<Data::GetDamageData>(), std::move(hurt));
        auto death = std::make_unique<Operations::DeadOperation>();
        // Here _body takes the animator, while the hit step's field of the same name takes the
        // enemy body.
        death->_body = animator;
        death->_dead = world.scene.CreateObject("Death sound", &body.GetGameObject())
                           .AddComponent<Implementations::Audio::AudioPlayer>();
        brain->SetOperation(Kind<Data::DeadData>(), std::move(death));
        return brain;
    }

    // Also hands the slider back through the reference, since the bar itself is what is returned.
    // The two are linked here, before the caller spawns the tree.
    HealthBarVehicle& MakeBar(platform::GameObject& root, platform::Slider*& slider) {
        platform::GameObject& barObject = world.scene.CreateObject("Health bar", &root);
        barObject.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
        slider = &barObject.AddComponent<platform::Slider>();
        auto& bar = barObject.AddComponent<HealthBarVehicle>();
        bar.hpSlider = *slider;
        return bar;
    }

    CarParts MakeCar(const CarOptions& options = {}) {
        CarParts parts;
        platform::Scene& scene = world.scene;
        // The tank flag wins: with both flags set the object is named Tank, though both are still
        // copied to the car below.
        platform::GameObject& root = scene.CreateObject(options.tank ? "Tank" : options.bbm ? "Armed car" : "Car");
        root.SetTag("EnemyCar");
        root.GetTransform().SetPosition(options.position);
        root.AddComponent<platform::BoxCollider>().SetSize({2.0f, 1.5f, 4.0f});
        parts.sphere = &root.AddComponent<platform::SphereCollider>();
        parts.sphere->SetIsTrigger(true);
        parts.sphere->SetRadius(options.sphereRadius);
        parts.animator = &root.AddComponent<platform::Animator>();
        parts.animator->SetController(VehicleController());
        parts.follower = &root.AddComponent<platform::SplineFollower>();
        auto& car = root.AddComponent<EnemyCar>();
        parts.car = &car;

        parts.bar = &MakeBar(root, parts.slider);
        platform::GameObject& hitbox = scene.CreateObject("Hitbox", &root);
        auto& box = hitbox.AddComponent<platform::BoxCollider>();
        box.SetSize({2.0f, 1.5f, 4.0f});
        // A trigger box the size of the solid one on the root, so it reports overlaps without
        // blocking anything.
        box.SetIsTrigger(true);
        parts.shooting = &hitbox.AddComponent<ShootingController>();
        platform::GameObject& marker = scene.CreateObject("Marker", &root);
        marker.SetActive(false);
        parts.marker = &marker;
        parts.explosion = &scene.CreateObject("Explosion", &root).AddComponent<platform::ParticleSystem>();
        platform::GameObject& turret = scene.CreateObject("Turret", &root);
        turret.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        auto& gun = turret.AddComponent<Implementations::Weapon::EnemyWeapon>();
        parts.muzzle = &scene.CreateObject("Muzzle", &turret).AddComponent<platform::ParticleSystem>();
        gun._spawnGunshotParticles = *parts.muzzle;
        gun._trail = false;
        parts.engine =
            &scene.CreateObject("Engine", &root).AddComponent<Implementations::Audio::AudioPlayer>();

        // Tanks and armed cars get the type Car as well; the flags set below tell them apart.
        car.SetBrain(VehicleBrain(car, *parts.animator, options.health, options.damageDealt, "Car"));
        car.SetAnimator(parts.animator);
        car.SetRewardCoins(options.reward);
        car.enemyCounter = options.group;
        car._zoneSettings = {options.blastRadius, 2.0f};
        car._spawnExplosionParticles = *parts.explosion;
        car._sphereCollider = *parts.sphere;
        car._hpBar = *parts.bar;
        car._shootingController = *parts.shooting;
        car._splineFollower = *parts.follower;
        car._enemyCounter = options.secondGroup;
        car._moveSound = *parts.engine;
        car._bbm = options.bbm;
        car._gun = gun;
        car._marker = marker;
        car._tank = options.tank;
        // Last, so injection and start-up meet a car whose brain, animator and fields are all set.
        InjectAndSpawn(root);
        return parts;
    }

    HelicopterParts MakeHelicopter(const HelicopterOptions& options = {}) {
        HelicopterParts parts;
        platform::Scene& scene = world.scene;
        // Spawns each fly point as an object of its own and not as a child of the helicopter, so
        // the points stay put while it moves. The explicit return type keeps the result a
        // reference; plain deduction would drop it and try to return the transform by value.
        const auto point = [&](const char* name, platform::Vector3 at) -> platform::Transform& {
            platform::GameObject& object = scene.CreateObject(name);
            object.GetTransform().SetPosition(at);
            scene.Spawn(object);
            return object.GetTransform();
        };
        platform::Transform& first = point("Fly point 1", options.first);
        platform::Transform& second = point("Fly point 2", options.second);

        platform::GameObject& root = scene.CreateObject("Helicopter");
        root.SetTag("Helicopter");
        root.GetTransform().SetPosition(options.position);
        parts.collider = &root.AddComponent<platform::BoxCollider>();
        parts.collider->SetSize({3.0f, 2.0f, 6.0f});
        parts.animator = &root.AddComponent<platform::Animator>();
        parts.animator->SetController(VehicleController());
        parts.follower = &root.AddComponent<platform::SplineFollower>();
        auto& helicopter = root.AddComponent<Helicopter>();
        parts.helicopter = &helicopter;
        platform::Slider* slider = nullptr;
        parts.bar = &MakeBar(root, slider);
        platform::GameObject& hitbox = scene.CreateObject("Hitbox", &root);
        auto& box = hitbox.AddComponent<platform::BoxCollider>();
        box.SetIsTrigger(true);
        parts.shooting = &hitbox.AddComponent<ShootingController>();
        platform::GameObject& marker = scene.CreateObject("Marker", &root);
        marker.SetActive(false);
        parts.marker = &marker;
        parts.rotor = &scene.CreateObject("Rotor", &root).AddComponent<Implementations::Audio::AudioPlayer>();

        // The damage dealt is fixed at 5 here, with no option for it; a car takes its own from
        // CarOptions, 15 by default.
        helicopter.SetBrain(VehicleBrain(helicopter, *parts.animator, options.health, 5.0f, "Helicopter"));
        helicopter.SetAnimator(parts.animator);
        helicopter.SetRewardCoins(options.reward);
        helicopter.enemyCounter = options.group;
        helicopter._hpBar = *parts.bar;
        helicopter._shootingController = *parts.shooting;
        helicopter._splineFollower = *parts.follower;
        helicopter._moveSound = *parts.rotor;
        helicopter._speedFly = options.speedFly;
        helicopter._marker = marker;
        helicopter._flyPoints = {first, second};
        InjectAndSpawn(root);
        return parts;
    }

    // A pooled shell for the tank, switched off until the tank fires it.
    void MakeShell() {
        platform::GameObject& object = world.scene.CreateObject("Shell");
        auto& projectile = object.AddComponent<Implementations::Weapon::Projectile>();
        projectile.SetStrategy(std::make_unique<NotedShell>(shellShots));
        object.SetActive(false);
        world.scene.Spawn(object);
        // From now on the service has something to give. A later MakeShell call replaces the shell
        // it hands out, but both shells write to the same list.
        shells.shell = projectile;
    }

    std::vector<ShellShot> shellShots;
};

}  // namespace vehicle_enemy_testing

/*
 * Builds a small running fight in code, so that a test can give orders to real enemies and see
 * what they did. Creating an EnemyStage registers the types, opens the level, spawns and binds the
 * player's vehicle and runs one frame; soldiers and groups are then made on that stage.
 * MakeSoldier puts a whole object tree together, wires the brain's operations to it and spawns it
 * last. The fakes write what they are asked into one journal, so a test that compares it has to
 * start from an empty one. The pointers handed out end with their objects.
 */
#pragma once

#include "audio/AudioPlayer.h"
#include "enemies/Armor.h"
#include "enemies/AttackOperation.h"
#include "enemies/CommonSoldier.h"
#include "enemies/DamageDealtAttribute.h"
#include "enemies/DeadOperation.h"
#include "enemies/EnemyBone.h"
#include "enemies/EnemyBrain.h"
#include "enemies/EnemyCounter.h"
#include "enemies/EnemyTypes.h"
#include "enemies/EnemyWeapon.h"
#include "enemies/FightCamera.h"
#include "enemies/GetDamageOperation.h"
#include "enemies/HealthAttribute.h"
#include "enemies/IdleOperation.h"
#include "enemies/MotionOperation.h"
#include "enemies/MotionSpeedAttribute.h"
#include "enemies/ShootingController.h"
#include "game/LevelResultLatch.h"
#include "game/SaveManager.h"
#include "game/Signals.h"
#include "player/PlayerController.h"
#include "player/PlayerTypes.h"
#include "weapons/ExplosiveObject.h"
#include "weapons/WeaponTypes.h"
#include "progression/ProgressionManager.h"
#include "support/GameServices.h"
#include "support/PhysicsTestWorld.h"

#include "platform/animation/AnimatorController.h"
#include "platform/content/TypeKey.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeName.h"
#include "platform/kits/ragdoll/Ragdoll.h"
#include "platform/kits/ragdoll/RagdollTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Small stand-ins for the parts of the vehicle, the camera rig, the barrels and
// the physics world that the enemies talk to, and a stage that builds soldiers
// and groups from code the way content would.
namespace enemy_testing {

using namespace Implementations::EnemyControllers;
using namespace Implementations::Game;
using Praise = PraiseIconsSignal::namePraise;
using ShootResult = AimShotSignal::ShootResult;

// One shared order of what the fakes below were asked, for tests of call order.
inline std::vector<std::string>& Journal() {
    // A static local in an inline function is one object for the whole program, so entries from an
    // earlier test remain until someone clears them.
    static std::vector<std::string> journal;
    return journal;
}

class FakeCamera final : public platform::Component, public FightCamera {
public:
    void SetTargetLook(platform::Handle<platform::Transform> look) override {
        // Only the call goes into the journal; which look was given has to be read from
        // targetLook.
        targetLook = look;
        Journal().push_back("camera look");
    }
    bool InTutorialMode() const override { return tutorial; }
    void SetBehavior(std::string_view key) override {
        Journal().push_back("camera mode " + std::string(key));
    }

    platform::Handle<platform::Transform> targetLook;
    bool tutorial = false;
};

// An enemy without a brain that notes being started and stopped; it joins
// its group like any enemy.
class FakeCar final : public EnemyBody {
public:
    using Super = EnemyBody;

    // The group is optional: a car without one, such as the one a group lists under _cars, joins
    // nothing.
    void Awake() override {
        if (EnemyCounter* group = enemyCounter.get()) {
            group->AddFromList(*this);
        }
    }
    void StartMove() override { Journal().push_back(GetGameObject().Name() + " start"); }
    void StopAttack() override { Journal().push_back(GetGameObject().Name() + " stop"); }
};

struct SoldierOptions {
    std::string name = "Soldier";
    float health = 100.0f;
    int reward = 7;
    float speed = 2.0f;
    float damageDealt = 10.0f;
    platform::Vector3 position{0.0f, 0.0f, 20.0f};
    platform::Vector3 runPoint{0.0f, 0.0f, 10.0f};
    EnemyCounter* group = nullptr;
    bool tracking = true;
    int armor = 0;  // 0: no armour
};

// What the stage keeps of one built soldier.
struct SoldierParts {
    // Plain pointers into the scene, which owns the objects; after one is destroyed its pointer
    // must not be used. The armor pointer stays null and plates stays empty unless armour was
    // asked for.
    CommonSoldier* soldier = nullptr;
    platform::Animator* animator = nullptr;
    EnemyBone* head = nullptr;
    EnemyBone* torso = nullptr;
    platform::Rigidbody* headBody = nullptr;
    platform::Rigidbody* torsoBody = nullptr;
    platform::Ragdoll* ragdoll = nullptr;
    platform::BoxCollider* hitbox = nullptr;
    platform::Rigidbody* magazine = nullptr;
    ShootingController* shooting = nullptr;
    platform::GameObject* marker = nullptr;
    platform::Transform* runPoint = nullptr;
    Armor* armor = nullptr;
    std::vector<platform::Rigidbody*> plates;

    // Looks the attribute up again on each call, so it needs a live soldier with its brain in
    // place.
    HealthAttribute& Health() const {
        return static_cast<EnemyBrain*>(soldier->Brain())->GetAttribute<HealthAttribute>();
    }
};

inline std::shared_ptr<const platform::AnimatorController> SoldierController() {
    // Built on first use and then shared by the soldiers, which is possible because it is const:
    // the flags that a test reads live in each soldier's own Animator.
    static const auto controller = [] {
        auto made = std::make_shared<platform::AnimatorController>();
        made->AddBool("IsMoving");
        made->AddBool("IsShooting");
        for (const char* trigger : {"Dead", "Falling", "standartMode"}) {
            made->AddTrigger(trigger);
        }
        for (const char* offset : {"shootOffset", "idleOffset", "runOffset", "reloadOffset"}) {
            made->AddFloat(offset);
        }
        made->AddState("idle", nullptr);
        return made;
    }();
    return controller;
}

// The step table is ordered by kind name, as content names the kinds.
template <class T>
platform::TypeKey Kind() {
    // The key pairs the name used in content with the C++ type. Both come from T, so they cannot
    // drift apart.
    return platform::TypeKey{std::string(platform::TypeName<T>()), typeid(T)};
}

// The bus and the project come from the bases. Members are destroyed before bases, so the world
// and its components go first and can still reach both while they are torn down.
class EnemyStage : public testing_support::AssetsManagerHolder, public testing_support::GameServices {
public:
    EnemyStage() {
        // Tests make several stages in one process, so the registrations have to bear being
        // repeated.
        RegisterEnemyTypes();
        Implementations::Characters::RegisterPlayerTypes();
        Implementations::Weapon::RegisterWeaponTypes();
        platform::RegisterPhysicsTypes();
        platform::RegisterRagdollTypes();
        project.BindInstance(assetsManager);
        // The stage plays a loaded level, so the level's one result is still to come.
        bus.Fire(LoadingLevelSignal{true});
        // The vehicle seeds its health (300) as it starts, one frame on.
        platform::GameObject& vehicle = world.scene.CreateObject("Player");
        vehicle.SetTag("Player");
        player = &vehicle.AddComponent<Implementations::Characters::PlayerController>();
        InjectAndSpawn(vehicle);
        // The binding has to exist before the first soldier, because MakeSoldier injects from this
        // project. The vehicle itself is injected earlier and so cannot ask for it.
        project.BindInstance<Implementations::Characters::PlayerController,
                             Implementations::EnemyControllers::PlayerTarget>(*player);
        world.Frames(1);
    }

    Implementations::Progression::ProgressionManager& Progression() {
        return project.Resolve<Implementations::Progression::ProgressionManager>();
    }
    SaveManager& Save() { return project.Resolve<SaveManager>(); }
    LevelResultLatch& Latch() { return project.Resolve<LevelResultLatch>(); }

    // Injects every component of the tree, then brings it to life, as a loader does.
    void InjectAndSpawn(platform::GameObject& root) {
        // The whole tree is injected before anything in it is spawned, so that a component waking
        // up finds its own services and those of its siblings in place.
        root.VisitTree([&](platform::GameObject& object) {
            for (const auto& component : object.Components()) {
                project.InjectDynamic(*component);
            }
        });
        world.scene.Spawn(root);
    }

    // A bare group: no camera, cars, barrels or milestone events. Make it before its soldiers, as
    // they join while they are spawned.
    EnemyCounter& MakeGroup(const char* name = "Group") {
        platform::GameObject& object = world.scene.CreateObject(name);
        auto& group = object.AddComponent<EnemyCounter>();
        InjectAndSpawn(object);
        return group;
    }

    // A soldier with a head and a torso bone, a hit box with its visibility
    // test, a gun, a marker, sounds and, when asked, armour with two plates.
    SoldierParts MakeSoldier(const SoldierOptions& options = {}) {
        SoldierParts parts;
        platform::Scene& scene = world.scene;
        // The run point is a root of its own. As a child of the soldier it would move along, and
        // the walk would never get closer to it.
        platform::GameObject& point = scene.CreateObject(options.name + " run point");
        point.GetTransform().SetPosition(options.runPoint);
        parts.runPoint = &point.GetTransform();
        world.scene.Spawn(point);

        platform::GameObject& root = scene.CreateObject(options.name);
        root.GetTransform().SetPosition(options.position);
        parts.animator = &root.AddComponent<platform::Animator>();
        parts.animator->SetController(SoldierController());
        auto& soldier = root.AddComponent<CommonSoldier>();
        parts.soldier = &soldier;

        auto& hitSound = scene.CreateObject("Hit sound", &root)
                             .AddComponent<Implementations::Audio::AudioPlayer>();
        auto& deathSound = scene.CreateObject("Death sound", &root)
                               .AddComponent<Implementations::Audio::AudioPlayer>();

        platform::GameObject& marker = scene.CreateObject("Marker", &root);
        marker.SetActive(false);
        parts.marker = &marker;

        platform::GameObject& hitbox = scene.CreateObject("Hitbox", &root);
        hitbox.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        parts.hitbox = &hitbox.AddComponent<platform::BoxCollider>();
        parts.hitbox->SetSize({1.0f, 2.0f, 1.0f});
        parts.hitbox->SetIsTrigger(true);
        parts.shooting = &hitbox.AddComponent<ShootingController>();

        auto& weapon =
            scene.CreateObject("Gun", &root).AddComponent<Implementations::Weapon::EnemyWeapon>();

        // The bones hang under a puppet of their own, so the ragdoll takes
        // only them and not the armour plates or the ammunition.
        platform::GameObject& puppet = scene.CreateObject("Puppet", &root);
        parts.ragdoll = &puppet.AddComponent<platform::Ragdoll>();
        // Fills the caller's body pointer through the reference and returns the bone, so one call
        // sets two fields of parts.
        const auto makeBone = [&](const char* name, bool head, platform::Rigidbody*& body) {
            platform::GameObject& bone = scene.CreateObject(name, &puppet);
            bone.SetTag("Enemy");
            bone.GetTransform().SetLocalPosition({0.0f, head ? 1.7f : 1.0f, 0.0f});
            body = &bone.AddComponent<platform::Rigidbody>();
            bone.AddComponent<platform::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
            auto& enemyBone = bone.AddComponent<EnemyBone>();
            enemyBone._head = head;
            // A hit on the bone reaches the soldier through this link.
            enemyBone.body = soldier;
            enemyBone.SetForceDirection(2.0f);
            enemyBone.SetDamageProps(true);
            return &enemyBone;
        };
        parts.head = makeBone("Head", true, parts.headBody);
        parts.torso = makeBone("Torso", false, parts.torsoBody);

        if (options.armor > 0) {
            platform::GameObject& vest = scene.CreateObject("Armor", &root);
            vest.SetTag("Armor");
            // In the soldier's space the vest covers z 0.2 to 0.4 and the torso box ends at 0.15,
            // so a shot from the front meets the vest first where they overlap in height.
            vest.GetTransform().SetLocalPosition({0.0f, 1.3f, 0.3f});
            auto& collider = vest.AddComponent<platform::BoxCollider>();
            collider.SetSize({0.6f, 0.6f, 0.2f});
            auto& armor = vest.AddComponent<Armor>();
            armor._armor = options.armor;
            armor._body = soldier;
            armor._collider = collider;
            armor._enemyBody = *parts.animator;
            armor._audio = hitSound;
            // The sides are offsets inside the vest: the plates end up at z 0.5 and 0.1 in the
            // soldier's space.
            for (const float side : {0.2f, -0.2f}) {
                platform::GameObject& plateObject =
                    scene.CreateObject(side > 0 ? "Front plate" : "Back plate", &vest);
                plateObject.GetTransform().SetLocalPosition({0.0f, 0.0f, side});
                auto& plate = plateObject.AddComponent<platform::Rigidbody>();
                // Kinematic, so gravity and contacts do not move the plate while it hangs on the
                // vest.
                plate.SetIsKinematic(true);
                plateObject.AddComponent<platform::BoxCollider>().SetSize({0.2f, 0.2f, 0.05f});
                parts.plates.push_back(&plate);
                armor._armorParts.emplace_back(plate);
            }
            parts.armor = &armor;
        }

        platform::GameObject& magazine = scene.CreateObject("Magazine", &weapon.GetGameObject());
        magazine.GetTransform().SetLocalPosition({0.3f, 1.0f, 0.0f});
        parts.magazine = &magazine.AddComponent<platform::Rigidbody>();
        parts.magazine->SetIsKinematic(true);

        // The brain comes after the parts because its operations refer to them. Each operation is
        // moved in, so the brain owns it and the local pointer is empty afterwards.
        auto brain = std::make_unique<EnemyBrain>();
        // The type is Soldier whatever options.name says, so the soldiers of a stage share the
        // stored stats HealthStatSoldier and DamageDealtStatSoldier.
        brain->Attributes().Add(std::make_unique<HealthAttribute>(options.health, "Soldier"));
        brain->Attributes().Add(
            std::make_unique<DamageDealtAttribute>(options.damageDealt, "Soldier"));
        brain->Attributes().Add(std::make_unique<MotionSpeedAttribute>(options.speed));
        auto attack = std::make_unique<Operations::AttackOperation>();
        attack->_animator = *parts.animator;
        attack->_enemyBody = soldier;
        brain->SetOperation(Kind<Data::AttackData>(), std::move(attack));
        auto hurt = std::make_unique<Operations::GetDamageOperation>();
        hurt->_body = soldier;
        hurt->_damage = hitSound;
        brain->SetOperation(Kind<Data::GetDamageData>(), std::move(hurt));
        auto idle = std::make_unique<Operations::IdleOperation>();
        idle->_animator = *parts.animator;
        brain->SetOperation(Kind<Data::IdleData>(), std::move(idle));
        auto death = std::make_unique<Operations::DeadOperation>();
        death->_body = *parts.animator;
        death->_ragdoll = *parts.ragdoll;
        death->_ammunitions.emplace_back(*parts.magazine);
        death->_dead = deathSound;
        brain->SetOperation(Kind<Data::DeadData>(), std::move(death));
        auto motion = std::make_unique<Operations::MotionOperation>();
        motion->_runPoint = point.GetTransform();
        motion->_body = soldier;
        motion->_animator = *parts.animator;
        brain->SetOperation(Kind<Data::MotionData>(), std::move(motion));

        soldier.SetBrain(std::move(brain));
        soldier.SetAnimator(parts.animator);
        soldier.SetRewardCoins(options.reward);
        soldier.SetParts(&marker, parts.shooting, &weapon);
        soldier.tracking = options.tracking;
        // May be null, which leaves the soldier without a group.
        soldier.enemyCounter = options.group;
        // Spawning has to stay the last step: it wakes the components, and set-up then uses the
        // brain, joins the group and stores the stats. A group or an attribute added after this
        // line would be missed.
        InjectAndSpawn(root);
        return parts;
    }

    testing_support::PhysicsTestWorld world;
    Implementations::Characters::PlayerController* player = nullptr;
};

}  // namespace enemy_testing

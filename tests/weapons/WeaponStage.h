#pragma once

#include "player/VehicleStage.h"

#include "assets/SpawnParticles.h"
#include "assets/AssetsTypes.h"
#include "controls/JoystickOverride.h"
#include "enemies/EnemyBody.h"
#include "enemies/EnemyBone.h"
#include "enemies/EnemyData.h"
#include "enemies/EnemyTypes.h"
#include "enemies/PlayerTarget.h"
#include "weapons/KitPorts.h"
#include "weapons/PhysicsPorts.h"
#include "weapons/WeaponTypes.h"

#include "platform/content/TypeRegistration.h"
#include "platform/kits/destruction/DestructionTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Stand-ins for what the weapons reach in other areas (casts answered by the
// test, enemies that note their hits), and a stage with the physics world.
namespace weapon_testing {

using namespace vehicle_testing;
using namespace Implementations::Weapon;

// Casts that answer with the object a test names per layer mask, and note every cast.
class TestCasts final : public ICastQueries {
public:
    struct Call {
        bool sphere;
        float radius;
        platform::LayerMask mask;
    };

    std::optional<CastHit> Raycast(platform::Vector3, platform::Vector3, float,
                                   platform::LayerMask layerMask) override {
        calls.push_back({false, 0.0f, layerMask});
        return Answer(layerMask);
    }
    std::optional<CastHit> SphereCast(platform::Vector3, float radius, platform::Vector3, float,
                                      platform::LayerMask layerMask) override {
        calls.push_back({true, radius, layerMask});
        return Answer(layerMask);
    }

    std::map<platform::LayerMask, CastHit> hits;  // by layer mask
    std::vector<Call> calls;

private:
    std::optional<CastHit> Answer(platform::LayerMask mask) const {
        const auto found = hits.find(mask);
        if (found == hits.end() || !found->second.object.alive()) {
            return std::nullopt;
        }
        return found->second;
    }
};

// An enemy that notes the hits it takes: a soldier (hits through its bones)
// or a vehicle (direct hits). It dies when its health runs out.
class TestEnemyBody final : public Implementations::EnemyControllers::EnemyBody {
public:
    using Super = Implementations::EnemyControllers::EnemyBody;
    static void Describe(platform::TypeSchema<TestEnemyBody>& schema) {
        schema.Field("dead", &TestEnemyBody::dead).Field("health", &TestEnemyBody::health);
    }
    void Awake() override {}
    void GetDamage(int damage, const Implementations::EnemyControllers::Data::IEnemyData& /*data*/) override {
        Take(damage);
    }
    void GetDamage(int damage, const Implementations::EnemyControllers::Data::IEnemyData& /*data*/, bool head,
                   Implementations::EnemyControllers::EnemyBone& /*bone*/, platform::Vector3 force) override {
        Take(damage);
        lastHead = head;
        lastForce = force;
    }

    int health = 1000000;
    std::vector<int> damages;
    bool lastHead = false;
    platform::Vector3 lastForce{0.0f, 0.0f, 0.0f};

private:
    void Take(int damage) {
        damages.push_back(damage);
        health -= damage;
        dead = dead || health <= 0;
    }
};

// The vehicle as the enemies see it, for enemies built without one.
class TestPlayerTarget final : public platform::Component, public Implementations::EnemyControllers::PlayerTarget {
public:
    platform::Component& TargetComponent() override { return *this; }
    bool IsDead() const override { return false; }
    void GetDamage(float /*damage*/) override {}
    int& KillCount() override { return killCount; }
    bool& FirstBlood() override { return firstBlood; }
    int killCount = 0;
    bool firstBlood = false;
};

inline void RegisterWeaponStageTypes() {
    RegisterAssetsTypes();
    Implementations::EnemyControllers::RegisterEnemyTypes();
    RegisterWeaponTypes();
    platform::RegisterPhysicsTypes();
    platform::RegisterDestructionTypes();
    platform::RegisterComponentType<TestEnemyBody>("TestEnemyBody");
}

// The vehicle stage with the weapons' stand-ins bound and every camera shake counted.
class WeaponStage : public Stage {
public:
    WeaponStage() {
        RegisterWeaponStageTypes();
        container.BindInstance<TestCasts, ICastQueries>(casts);
        auto& player = test.scene.SpawnObject("player target").AddComponent<TestPlayerTarget>();
        container.BindInstance<TestPlayerTarget, Implementations::EnemyControllers::PlayerTarget>(player);
        ExplosionShake::SetShaker([this] { ++shakes; });
    }
    ~WeaponStage() {
        ExplosionShake::SetShaker({});
        Implementations::UI::JoystickOverride::Pressed = false;
    }

    // Holds or releases the aim joystick.
    void Aim(bool pressed) { Implementations::UI::JoystickOverride::Pressed = pressed; }

    // A pooled effect made in code, as the asset service would make one from its template.
    platform::Object* MakeEffect(const char* name) {
        platform::GameObject& object = test.scene.SpawnObject(name);
        return &object.AddComponent<Implementations::SpawnObjects::SpawnParticles>();
    }

    CastHit HitOn(const char* name, platform::Vector3 point = {0.0f, 0.0f, 10.0f}) {
        return CastHit{platform::Handle<platform::GameObject>(Object(name)), point};
    }

    TestCasts casts;
    platform::PhysicsWorld physics{test.world};
    int shakes = 0;
};

}  // namespace weapon_testing

#pragma once

#include "player/VehicleStage.h"

#include "assets/SpawnParticles.h"
#include "assets/AssetsTypes.h"
#include "weapons/ControlPorts.h"
#include "weapons/EnemyPorts.h"
#include "weapons/KitPorts.h"
#include "weapons/PhysicsPorts.h"
#include "weapons/WeaponTypes.h"

#include "platform/content/TypeRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Stand-ins for what the weapons reach in other areas (casts, triggers,
// enemies, kits, the aim joystick), and a stage that binds them.
namespace weapon_testing {

using namespace vehicle_testing;
using namespace Implementations::Weapon;

// Casts that answer with the object a test names per layer mask, and note every cast.
class TestCasts final : public ICastQueries {
public:
    struct Call {
        bool sphere;
        float radius;
        int mask;
    };

    std::optional<CastHit> Raycast(platform::Vector3, platform::Vector3, float, int layerMask) override {
        calls.push_back({false, 0.0f, layerMask});
        return Answer(layerMask);
    }
    std::optional<CastHit> SphereCast(platform::Vector3, float radius, platform::Vector3, float,
                                      int layerMask) override {
        calls.push_back({true, radius, layerMask});
        return Answer(layerMask);
    }

    std::map<int, CastHit> hits;  // by layer mask
    std::vector<Call> calls;

private:
    std::optional<CastHit> Answer(int mask) const {
        const auto found = hits.find(mask);
        if (found == hits.end() || !found->second.object.alive()) {
            return std::nullopt;
        }
        return found->second;
    }
};

class TestAim final : public IAimInput {
public:
    bool Pressed() const override { return pressed; }
    bool pressed = false;
};

// A soldier's body: only what tells soldiers apart and whether one is dead.
class TestEnemyBody final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<TestEnemyBody>& schema) { schema.Field("dead", &TestEnemyBody::dead); }
    bool dead = false;
    int hits = 0;
};

class TestBone final : public IEnemyBoneTarget {
public:
    static void Describe(platform::TypeSchema<TestBone>& schema) {
        schema.Field("body", &TestBone::body).Field("head", &TestBone::head);
    }
    void GetDamage(int damage, platform::Vector3 direction, float multiply) override {
        damages.push_back(damage);
        lastDirection = direction;
        lastMultiply = multiply;
        if (TestEnemyBody* owner = body.get()) {
            ++owner->hits;
        }
    }
    bool IsHeadBone() const override { return head; }
    platform::Component* Body() const override { return body.get(); }
    bool BodyIsDead() const override { return body.get() != nullptr && body->dead; }

    platform::Handle<TestEnemyBody> body;
    bool head = false;
    std::vector<int> damages;
    platform::Vector3 lastDirection{0.0f, 0.0f, 0.0f};
    float lastMultiply = 0.0f;
};

class TestVehicleTarget final : public IEnemyVehicleTarget {
public:
    static void Describe(platform::TypeSchema<TestVehicleTarget>& schema) {
        schema.Field("dead", &TestVehicleTarget::dead).Field("health", &TestVehicleTarget::health);
    }
    bool IsDead() const override { return dead; }
    void GetDamage(int damage) override {
        damages.push_back(damage);
        health -= damage;
        dead = dead || health <= 0;
    }
    bool dead = false;
    int health = 1000000;
    std::vector<int> damages;
};

class TestArmor final : public IArmorTarget {
public:
    void GetDamage(int damage) override { damages.push_back(damage); }
    std::vector<int> damages;
};

class TestSphere final : public ISphereTrigger {
public:
    static void Describe(platform::TypeSchema<TestSphere>& schema) { schema.Field("radius", &TestSphere::radius); }
    float Radius() const override { return radius; }
    void SetRadius(float value) override { radius = value; }
    float radius = 0.0f;
};

class TestSolid final : public ISolidCollider {};

class TestBomb final : public IDestructionBomb {
public:
    void Explode() override { ++explosions; }
    int explosions = 0;
};

class TestKitGun final : public IDestructionGun {
public:
    void Shoot(int shots) override { fired += shots; }
    int fired = 0;
};

class TestShootingTarget final : public IShootingTarget {
public:
    void Activator(bool active) override { calls.push_back(active ? "on" : "off"); }
    void DisactiveShoot() override { calls.push_back("out of view"); }
    std::vector<std::string> calls;
};

inline void RegisterWeaponStageTypes() {
    RegisterAssetsTypes();
    RegisterWeaponTypes();
    platform::RegisterComponentType<TestEnemyBody>("TestEnemyBody");
    platform::RegisterComponentType<TestBone, IEnemyBoneTarget>("TestBone");
    platform::RegisterComponentType<TestVehicleTarget, IEnemyVehicleTarget>("TestVehicleTarget");
    platform::RegisterComponentType<TestArmor, IArmorTarget>("TestArmor");
    platform::RegisterComponentType<TestSphere, ISphereTrigger>("TestSphere");
    platform::RegisterComponentType<TestSolid, ISolidCollider>("TestSolid");
    platform::RegisterComponentType<TestBomb, IDestructionBomb>("TestBomb");
    platform::RegisterComponentType<TestKitGun, IDestructionGun>("TestKitGun");
    platform::RegisterComponentType<TestShootingTarget, IShootingTarget>("TestShootingTarget");
}

// The vehicle stage with the weapons' stand-ins bound and every camera shake counted.
class WeaponStage : public Stage {
public:
    WeaponStage() {
        RegisterWeaponStageTypes();
        container.BindInstance<TestCasts, ICastQueries>(casts);
        container.BindInstance<TestAim, IAimInput>(aim);
        ExplosionShake::SetShaker([this] { ++shakes; });
    }
    ~WeaponStage() { ExplosionShake::SetShaker({}); }

    // A pooled effect made in code, as the asset service would make one from its template.
    platform::Object* MakeEffect(const char* name) {
        platform::GameObject& object = test.scene.SpawnObject(name);
        return &object.AddComponent<Implementations::SpawnObjects::SpawnParticles>();
    }

    CastHit HitOn(const char* name, platform::Vector3 point = {0.0f, 0.0f, 10.0f}) {
        return CastHit{platform::Handle<platform::GameObject>(Object(name)), point};
    }

    TestCasts casts;
    TestAim aim;
    int shakes = 0;
};

}  // namespace weapon_testing

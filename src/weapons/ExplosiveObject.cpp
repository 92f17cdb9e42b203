/*
 * Runs a barrel's detonation: Explosion plays the effects and calls RadiusHit, which sets the
 * trigger sphere to the blast radius and starts SwitchOff, the task that ends the blast. No damage
 * is dealt there; it comes from the contacts the sphere then makes, through OnTriggerEnter to
 * OnContact. A contact with another barrel calls that barrel's Explosion, so a chain runs inside
 * the contact callback.
 */
#include "weapons/ExplosiveObject.h"

#include "enemies/EnemyBody.h"
#include "enemies/EnemyBone.h"
#include "enemies/EnemyData.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/core/Transform.h"
#include "platform/tasks/Waits.h"

#include <algorithm>

namespace Implementations::Weapon {

void ExplosiveObject::Describe(platform::TypeSchema<ExplosiveObject>& schema) {
    // The strings are the keys authored data is bound by: a member can be renamed freely, its
    // string cannot. "Explosion" leads to the wrapper without a result.
    schema.Field("_particleContract", &ExplosiveObject::_particleContract)
        .Field("_zoneSettings", &ExplosiveObject::_zoneSettings)
        .Field("_gizmosColor", &ExplosiveObject::_gizmosColor)
        .Field("_destructionBomb", &ExplosiveObject::_destructionBomb)
        .Field("_shootingController", &ExplosiveObject::_shootingController)
        .Field("_sphereCollider", &ExplosiveObject::_sphereCollider)
        .Field("_meshes", &ExplosiveObject::_meshes)
        .Field("_exlosiveAudio", &ExplosiveObject::_exlosiveAudio)
        .Method("Explosion", &ExplosiveObject::ExplosionEvent)
        .Method("SpawnParticle", &ExplosiveObject::SpawnParticle);
}

void ExplosiveObject::CheckContent(platform::ContentChecks& checks) const {
    // Zero passes: a radius of -0.5 is reported, 0 is not.
    if (_zoneSettings.Radius < 0.0f) {
        checks.Problem("_zoneSettings.Radius", "a blast radius cannot be negative");
    }
}

void ExplosiveObject::Construct(platform::SignalBus& signalBus) { _signalBus = &signalBus; }

// The box is not authored but looked up on the barrel's own object; without one, Explosion skips
// that step.
void ExplosiveObject::Start() { _boxCollider = GetGameObject().GetComponent<platform::BoxCollider>(); }

void ExplosiveObject::OnTriggerEnter(platform::Collider& other) {
    // Both sides hear a trigger contact. Another trigger touching this barrel
    // touched its box, not its blast sphere: that is the other blast's contact.
    if (!other.IsTrigger()) {
        OnContact(other.GetGameObject());
    }
}

void ExplosiveObject::ExplosionEvent() { Explosion(); }

Game::AimShotSignal::ShootResult ExplosiveObject::Explosion() {
    ExplosionShake::Shake();
    RadiusHit(_zoneSettings);
    if (platform::BoxCollider* box = _boxCollider.get()) {
        box->SetEnabled(false);
    }
    if (Audio::AudioPlayer* sound = _exlosiveAudio.get()) {
        sound->Play();
    }
    SpawnParticle();
    if (OnTriggered) {
        OnTriggered();
    }
    // Only the listed parts are hidden. The barrel's own object has to stay active, because its
    // sphere is still dealing the blast and SwitchOff turns it off later.
    for (const auto& mesh : _meshes) {
        if (platform::GameObject* part = mesh.get()) {
            part->SetActive(false);
        }
    }
    return Game::AimShotSignal::ShootResult::Kill;
}

// Only the radius is taken from the argument; OnContact reads the force from the barrel's own
// _zoneSettings.
void ExplosiveObject::RadiusHit(ZoneSettings zoneSettings) {
    if (platform::DestructionBomb* bomb = _destructionBomb.get()) {
        bomb->Explode();
    }
    // Not awaited, so the rest of the detonation goes on at once while the task waits.
    SwitchOff().Forget();
    if (_signalBus != nullptr) {
        _signalBus->Fire(Game::PraiseIconsSignal{Game::PraiseIconsSignal::namePraise::explosiveKill});
    }
    if (platform::SphereCollider* sphere = _sphereCollider.get()) {
        sphere->SetRadius(zoneSettings.Radius);
    }
}

// The sphere goes off at 100 ms and the object at 100 + 4400 = 4500 ms. The sphere's handle is
// read after the wait because the collider may be gone by then.
platform::Task ExplosiveObject::SwitchOff() {
    co_await platform::Delay(BlastMilliseconds);
    if (platform::SphereCollider* sphere = _sphereCollider.get()) {
        sphere->SetEnabled(false);
    }
    co_await platform::Delay(SwitchOffMilliseconds);
    GetGameObject().SetActive(false);
}

void ExplosiveObject::CanShoot(bool can) {
    if (EnemyControllers::ShootingController* target = _shootingController.get()) {
        target->Activator(can);
        // Off takes two steps: the test stops first, then the "no longer in view" it still owes is
        // sent, so the gun does not keep a target that is no longer tested.
        if (!can) {
            target->DisactiveShoot();
        }
    }
}

void ExplosiveObject::SpawnParticle() {
    if (platform::ParticleSystem* particles = _particleContract.get()) {
        particles->Play();
    }
}

void ExplosiveObject::OnContact(platform::GameObject& other) {
    // One warning per barrel, whichever tag caused it; later mismatches stay silent.
    const auto missing = [&](const char* component) {
        if (!_missingComponentLogged) {
            _missingComponentLogged = true;
            platform::LogWarning("barrel: \"{}\" is tagged {} but has no such component", other.Name(), component);
        }
    };
    if (other.CompareTag("Enemy")) {
        auto* bone = other.GetComponent<EnemyControllers::EnemyBone>();
        if (bone == nullptr) {
            missing("Enemy");
            return;
        }
        const EnemyControllers::EnemyBody* body = bone->body.get();
        // Only the head of a dead soldier is skipped, and it returns before the soldier is
        // remembered. If the head touches first, an arm that follows is still hit and pushed.
        if (body != nullptr && body->dead && bone->_head) {
            return;
        }
        // The body's id stands for all its bones: the first bone to touch takes 10000, and a
        // second bone of the same body finds the id and is skipped. A bone without a body is
        // remembered by its own id.
        const platform::ObjectId enemy = body != nullptr ? body->Id() : bone->Id();
        if (std::find(_cachedHitEnemy.begin(), _cachedHitEnemy.end(), enemy) == _cachedHitEnemy.end()) {
            _cachedHitEnemy.push_back(enemy);
            // The direction runs from barrel to bone at full length, not normalized: a barrel at x
            // = 1 and a bone at x = 4 give a push of 3 along x, before the force factor.
            bone->GetDamage(BlastDamage, other.GetTransform().Position() - GetTransform().Position(),
                            _zoneSettings.ForceFactor);
        }
    } else if (other.CompareTag("EnemyCar")) {
        auto* car = other.GetComponent<EnemyControllers::EnemyBody>();
        if (car == nullptr) {
            missing("EnemyCar");
        } else if (!car->dead) {
            // Cars are not remembered: each of a car's colliders takes the blast.
            car->GetDamage(BlastDamage, EnemyControllers::Data::GetDamageData{});
        }
    } else if (other.CompareTag("ExplosiveObject")) {
        if (auto* barrel = other.GetComponent<ExplosiveObject>()) {
            barrel->Explosion();
        } else {
            missing("ExplosiveObject");
        }
    }
}

}  // namespace Implementations::Weapon

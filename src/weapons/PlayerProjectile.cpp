/*
 * Implements the rocket as a strategy driven by its Projectile. Shot resets the state of the
 * previous use and starts a numbered flight; Projectile calls Activate on arrival or outside its
 * height band, which widens the trigger sphere to the blast radius. The colliders it then touches
 * come back through OnContact, which deals the damage. The timers started here carry the flight
 * number, so they do nothing once the rocket has been switched off or shot again.
 */
#include "weapons/PlayerProjectile.h"

#include "game/Signals.h"
#include "enemies/EnemyBody.h"
#include "enemies/EnemyBone.h"
#include "enemies/EnemyData.h"
#include "weapons/ExplosiveObject.h"
#include "weapons/Projectile.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace Implementations::Weapon {

void PlayerProjectile::Describe(platform::TypeSchema<PlayerProjectile>& schema) {
    schema.Field("_particlesContract", &PlayerProjectile::_particlesContract)
        .Field("_destructionBomb", &PlayerProjectile::_destructionBomb)
        .Field("_mesh", &PlayerProjectile::_mesh)
        .Field("_radius", &PlayerProjectile::_radius)
        .Field("_forceFactor", &PlayerProjectile::_forceFactor)
        .Field("_speed", &PlayerProjectile::_speed)
        .Field("_sphereCollider", &PlayerProjectile::_sphereCollider)
        .Field("_explosion", &PlayerProjectile::_explosion);
}

void PlayerProjectile::CheckContent(platform::ContentChecks& checks) const {
    // Written as a negated comparison so that NaN is reported too; a plain test for 0 or less
    // would let it through.
    if (!(_speed > 0.0f)) {
        checks.Problem("_speed", "a rocket's speed must be above 0");
    }
    if (_radius < 0.0f) {
        checks.Problem("_radius", "a blast radius cannot be negative");
    }
}

void PlayerProjectile::Construct(platform::SignalBus& signalBus) { _signalBus = &signalBus; }

void PlayerProjectile::Shot(Projectile& projectile, platform::Vector3 targer, float damage) {
    _destroy = false;
    // The fraction is cut off, not rounded: 12.9 becomes 12.
    _damage = static_cast<int>(damage);
    _missileMasacre = false;
    if (platform::GameObject* mesh = _mesh.get()) {
        mesh->SetActive(true);
    }
    _projectile = projectile;
    // The sphere is enabled again because the previous blast may have disabled it, and its radius
    // stays 0 until Activate so the flight itself has no blast area.
    if (platform::SphereCollider* sphere = _sphereCollider.get()) {
        sphere->SetEnabled(true);
        sphere->SetRadius(0.0f);
    }
    _cachedHitEnemy.clear();
    _flight = projectile.BeginFlight();
    // Must stay last: a target already within arrival distance makes the first step of Move call
    // Activate at once, which needs the reset flags, the projectile handle and the new flight
    // number.
    projectile.Move(targer, _speed, _flight).Forget();
}

void PlayerProjectile::Activate() {
    // Both Move and LateUpdate can ask for the detonation, the latter on every frame outside the
    // band; only the first request after a Shot gets past this flag.
    if (_destroy) {
        return;
    }
    _destroy = true;
    if (platform::DestructionBomb* bomb = _destructionBomb.get()) {
        bomb->Explode();
    }
    if (Audio::AudioPlayer* sound = _explosion.get()) {
        sound->Play();
    }
    if (platform::ParticleSystem* particles = _particlesContract.get()) {
        particles->Play();
    }
    if (platform::SphereCollider* sphere = _sphereCollider.get()) {
        sphere->SetRadius(_radius);
    }
    ExplosionShake::Shake();
    if (platform::GameObject* mesh = _mesh.get()) {
        mesh->SetActive(false);
    }
    if (Projectile* projectile = _projectile.get()) {
        // The blast sphere can touch things for 250 ms, while the object stays on for 4500 ms
        // before it is switched off.
        projectile->DisableAfter(BlastMilliseconds, _flight, _sphereCollider).Forget();
        // A rocket whose flight and blast touch nothing still goes back to the pool.
        projectile->SwitchOffAfter(SwitchOffMilliseconds, _flight).Forget();
    }
}

bool PlayerProjectile::HitOnce(platform::ObjectId enemy) {
    if (std::find(_cachedHitEnemy.begin(), _cachedHitEnemy.end(), enemy) != _cachedHitEnemy.end()) {
        return false;
    }
    _cachedHitEnemy.push_back(enemy);
    return true;
}

void PlayerProjectile::OnContact(platform::GameObject& other) {
    Projectile* projectile = _projectile.get();
    if (projectile == nullptr) {
        return;
    }
    const auto missing = [&](const char* component) {
        if (!_missingComponentLogged) {
            _missingComponentLogged = true;
            platform::LogWarning("rocket: \"{}\" is tagged {} but has no such component", other.Name(), component);
        }
    };
    if (other.CompareTag("Enemy")) {
        if (auto* bone = other.GetComponent<EnemyControllers::EnemyBone>()) {
            const EnemyControllers::EnemyBody* body = bone->body.get();
            // A dead soldier's head takes no blast damage; the return also skips the switch-off
            // timer at the end.
            if (body != nullptr && body->dead && bone->_head) {
                return;
            }
            // Keyed by the body, so three bones of one soldier count as one hit; a bone without a
            // body counts under its own id.
            if (HitOnce(body != nullptr ? body->Id() : bone->Id())) {
                bone->GetDamage(_damage, other.GetTransform().Position() - projectile->GetTransform().Position(),
                                _forceFactor);
                // Vehicles share this list, so two cars followed by one soldier also reach 3. The
                // flag keeps the praise to one per flight.
                if (_cachedHitEnemy.size() >= MassacreCount && !_missileMasacre) {
                    _missileMasacre = true;
                    _signalBus->Fire(Game::PraiseIconsSignal{Game::PraiseIconsSignal::namePraise::missileMasacre});
                }
            }
        } else {
            missing("Enemy");
        }
    } else if (other.CompareTag("EnemyCar") || other.CompareTag("Helicopter")) {
        if (auto* vehicle = other.GetComponent<EnemyControllers::EnemyBody>()) {
            if (vehicle->dead) {
                return;
            }
            if (HitOnce(vehicle->Id())) {
                vehicle->GetDamage(_damage, EnemyControllers::Data::GetDamageData{});
            }
        } else {
            missing(other.Tag().c_str());
        }
    } else if (other.CompareTag("ExplosiveObject")) {
        if (auto* barrel = other.GetComponent<ExplosiveObject>()) {
            barrel->Explosion();
        } else {
            missing("ExplosiveObject");
        }
    }
    // The bone, car or barrel hit above may have ended this use of the rocket.
    if (Projectile* still = _projectile.get()) {
        // Objects with other tags get here as well. Each contact starts its own timer; the first
        // to run out switches the object off, which ends the flight and leaves the others without
        // effect.
        still->SwitchOffAfter(SwitchOffMilliseconds, _flight).Forget();
    }
}

// Nothing to undo on switch-off: Projectile ends the flight itself, and the next Shot resets the
// per-flight state.
void PlayerProjectile::Dispose() {}

}  // namespace Implementations::Weapon

#include "weapons/ExplosiveObject.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tasks/Waits.h"

#include <algorithm>

namespace Implementations::Weapon {

void ExplosiveObject::Describe(platform::TypeSchema<ExplosiveObject>& schema) {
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

void ExplosiveObject::Construct(platform::SignalBus& signalBus) { _signalBus = &signalBus; }

void ExplosiveObject::Start() { _boxCollider = GetGameObject().GetComponent<ISolidCollider>(); }

void ExplosiveObject::ExplosionEvent() { Explosion(); }

Game::AimShotSignal::ShootResult ExplosiveObject::Explosion() {
    ExplosionShake::Shake();
    RadiusHit(_zoneSettings);
    if (ISolidCollider* box = _boxCollider.get()) {
        box->SetEnabled(false);
    }
    if (Audio::AudioPlayer* sound = _exlosiveAudio.get()) {
        sound->Play();
    }
    SpawnParticle();
    if (OnTriggered) {
        OnTriggered();
    }
    for (const auto& mesh : _meshes) {
        if (platform::GameObject* part = mesh.get()) {
            part->SetActive(false);
        }
    }
    return Game::AimShotSignal::ShootResult::Kill;
}

void ExplosiveObject::RadiusHit(ZoneSettings zoneSettings) {
    if (IDestructionBomb* bomb = _destructionBomb.get()) {
        bomb->Explode();
    }
    SwitchOff().Forget();
    if (_signalBus != nullptr) {
        _signalBus->Fire(Game::PraiseIconsSignal{Game::PraiseIconsSignal::namePraise::explosiveKill});
    }
    if (ISphereTrigger* sphere = _sphereCollider.get()) {
        sphere->SetRadius(zoneSettings.Radius);
    }
}

platform::Task ExplosiveObject::SwitchOff() {
    co_await platform::Delay(BlastMilliseconds);
    if (ISphereTrigger* sphere = _sphereCollider.get()) {
        sphere->SetEnabled(false);
    }
    co_await platform::Delay(SwitchOffMilliseconds);
    GetGameObject().SetActive(false);
}

void ExplosiveObject::CanShoot(bool can) {
    if (IShootingTarget* target = _shootingController.get()) {
        target->Activator(can);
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
    const auto missing = [&](const char* component) {
        if (!_missingComponentLogged) {
            _missingComponentLogged = true;
            platform::LogWarning("barrel: \"{}\" is tagged {} but has no such component", other.Name(), component);
        }
    };
    if (other.CompareTag("Enemy")) {
        auto* bone = other.GetComponent<IEnemyBoneTarget>();
        if (bone == nullptr) {
            missing("Enemy");
            return;
        }
        if (bone->BodyIsDead() && bone->IsHeadBone()) {
            return;
        }
        const platform::Component* body = bone->Body();
        const platform::ObjectId enemy = body != nullptr ? body->Id() : bone->Id();
        if (std::find(_cachedHitEnemy.begin(), _cachedHitEnemy.end(), enemy) == _cachedHitEnemy.end()) {
            _cachedHitEnemy.push_back(enemy);
            bone->GetDamage(BlastDamage, other.GetTransform().Position() - GetTransform().Position(),
                            _zoneSettings.ForceFactor);
        }
    } else if (other.CompareTag("EnemyCar")) {
        auto* car = other.GetComponent<IEnemyVehicleTarget>();
        if (car == nullptr) {
            missing("EnemyCar");
        } else if (!car->IsDead()) {
            // Cars are not remembered: each of a car's colliders takes the blast.
            car->GetDamage(BlastDamage);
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

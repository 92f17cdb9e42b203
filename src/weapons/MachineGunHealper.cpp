/*
 * Turns one cast hit into damage and an impact effect. Hit picks a branch by the object's tag,
 * then looks up the component that branch needs; finding it ends the call, while missing it drops
 * to the shared tail that logs and shows dust. Effects run as forgotten coroutines, so Hit does
 * not wait for them. Construct has to run before the first hit that shows an effect, because
 * SpawnAt goes through the asset manager.
 */
#include "weapons/MachineGunHealper.h"

#include "enemies/Armor.h"
#include "enemies/EnemyBody.h"
#include "enemies/EnemyBone.h"
#include "enemies/EnemyData.h"
#include "weapons/ExplosiveObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Implementations::Weapon {

void MachineGunHealper::Describe(platform::TypeSchema<MachineGunHealper>& schema) {
    schema.Field("_spawnDustParticles", &MachineGunHealper::_spawnDustParticles)
        .Field("_spawnSparksParticles", &MachineGunHealper::_spawnSparksParticles)
        .Field("_rockHitAudio", &MachineGunHealper::_rockHitAudio)
        .Field("_spawnBloodParticles", &MachineGunHealper::_spawnBloodParticles);
}

void MachineGunHealper::Construct(Assets::AssetsManager& assetsManager) { _assetsManager = &assetsManager; }

void MachineGunHealper::Hit(const CastHit& hit, int damage) {
    // A handle that resolves to no object ends the hit with neither damage nor effect.
    platform::GameObject* object = hit.object.get();
    if (object == nullptr) {
        return;
    }
    if (object->CompareTag("Enemy")) {
        if (auto* bone = object->GetComponent<EnemyControllers::EnemyBone>()) {
            // The push vector points from this component to the bone's object and is not
            // normalized here, so its length grows with the distance; BonePush goes along as a
            // separate argument.
            bone->GetDamage(damage, object->GetTransform().Position() - GetTransform().Position(), BonePush);
            SpawnBlood(hit.point).Forget();
            return;
        }
    } else if (object->CompareTag("ExplosiveObject")) {
        if (auto* barrel = object->GetComponent<ExplosiveObject>()) {
            barrel->Explosion();
            return;
        }
    } else if (object->CompareTag("EnemyCar") || object->CompareTag("Helicopter")) {
        if (auto* vehicle = object->GetComponent<EnemyControllers::EnemyBody>()) {
            vehicle->GetDamage(damage, EnemyControllers::Data::GetDamageData{});
            SpawnSparks(hit.point).Forget();
            return;
        }
    } else if (object->CompareTag("Armor")) {
        if (auto* armor = object->GetComponent<EnemyControllers::Armor>()) {
            armor->GetDamage(damage);
            SpawnSparks(hit.point).Forget();
            return;
        }
    } else {
        SpawnDust(hit.point).Forget();
        return;
    }
    // Reached only when a tag matched a branch but the component lookup gave null.
    MissingComponent(*object);
    SpawnDust(hit.point).Forget();
}

void MachineGunHealper::MissingComponent(const platform::GameObject& object) {
    // One flag covers all tags and objects: after the first mismatch this component logs no other,
    // so sustained fire cannot flood the log.
    if (!_missingComponentLogged) {
        _missingComponentLogged = true;
        platform::LogWarning("machine gun: \"{}\" is tagged {} but has no such component; it takes dust",
                             object.Name(), object.Tag());
    }
}

platform::TaskOf<bool> MachineGunHealper::SpawnAt(EffectContract& contract, platform::Vector3 point) {
    SpawnObjects::SpawnParticles* effect = co_await _assetsManager->GetAsset<SpawnObjects::SpawnParticles>(contract);
    if (effect == nullptr) {
        co_return false;
    }
    // The position is set before activation, so whatever starts on activation starts at the hit
    // point.
    effect->GetTransform().SetPosition(point);
    effect->GetGameObject().SetActive(true);
    co_return true;
}

// Each request is held in a named flow before it is awaited: GCC 12 mishandles
// a flow awaited as a temporary inside a condition.
platform::Task MachineGunHealper::SpawnBlood(platform::Vector3 point) {
    platform::TaskOf<bool> blood = SpawnAt(_spawnBloodParticles, point);
    co_await blood;
}

platform::Task MachineGunHealper::SpawnSparks(platform::Vector3 point) {
    platform::TaskOf<bool> sparks = SpawnAt(_spawnSparksParticles, point);
    co_await sparks;
}

platform::Task MachineGunHealper::SpawnDust(platform::Vector3 point) {
    platform::TaskOf<bool> dust = SpawnAt(_spawnDustParticles, point);
    const bool shown = co_await dust;
    // The rock sound is requested only after the dust has been shown, so a failed dust request
    // also means no sound.
    if (shown) {
        platform::TaskOf<bool> rockHit = SpawnAt(_rockHitAudio, point);
        co_await rockHit;
    }
}

void MachineGunHealper::OnDisable() {
    // Without Construct there is no manager, and so no contract to revoke through it.
    if (_assetsManager == nullptr) {
        return;
    }
    _assetsManager->RevokeAsset(_spawnDustParticles);
    _assetsManager->RevokeAsset(_spawnSparksParticles);
    _assetsManager->RevokeAsset(_rockHitAudio);
    _assetsManager->RevokeAsset(_spawnBloodParticles);
}

}  // namespace Implementations::Weapon

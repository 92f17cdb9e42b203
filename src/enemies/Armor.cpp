/*
 * Armour has two separate paths. GetDamage wears the points down and ends in one Break, guarded by
 * _broken. Collision and trigger contacts both go to ContactWith, which hits the wearer directly
 * whatever points are left.
 */
#include "enemies/Armor.h"

#include "enemies/EnemyBody.h"
#include "enemies/EnemyBone.h"
#include "game/Signals.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::EnemyControllers {

void Armor::Construct(platform::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void Armor::GetDamage(int damage) {
    _armor -= damage;
    if (Audio::AudioPlayer* sound = _audio.get()) {
        sound->Play();
    }
    // With 30 points, a hit of 50 leaves -20, which is set to 0 and breaks the armour; a later hit
    // of 10 ends at 0 again and finds _broken set.
    if (_armor <= 0) {
        _armor = 0;
        if (!_broken) {
            Break();
        }
    }
}

void Armor::Break() {
    _broken = true;
    const platform::Vector3 push = GetTransform().Up() * PartForce;
    // Walks a copy, so the loop stays valid if a call inside it changes _armorParts.
    for (const auto& handle : std::vector(_armorParts)) {
        platform::Rigidbody* part = handle.get();
        if (part == nullptr) {
            continue;
        }
        // A kinematic body ignores forces, so this has to come before the push.
        part->SetIsKinematic(false);
        part->AddForce(push);
        part->GetGameObject().SetParent(nullptr, true);
    }
    if (platform::Component* collider = _collider.get()) {
        collider->SetEnabled(false);
        if (platform::Animator* wearer = _enemyBody.get()) {
            wearer->SetTrigger(StandartMode);
        }
    }
}

void Armor::OnCollisionEnter(platform::Collision& collision) {
    ContactWith(collision.GetGameObject());
}

void Armor::OnTriggerEnter(platform::Collider& other) {
    ContactWith(other.GetGameObject());
}

void Armor::ContactWith(const platform::GameObject& other) {
    if (!other.CompareTag(EnemyBone::DestroyObjectTag)) {
        return;
    }
    EnemyBody* wearer = _body.get();
    // The dead check keeps further wreckage contacts from praising the same kill again.
    if (wearer == nullptr || wearer->dead) {
        return;
    }
    if (_signalBus != nullptr) {
        _signalBus->Fire(
            Game::PraiseIconsSignal{Game::PraiseIconsSignal::namePraise::obstructionKill});
    }
    wearer->GetDamage(CrushDamage, Data::GetDamageData{});
}

}  // namespace Implementations::EnemyControllers

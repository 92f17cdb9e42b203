#include "enemies/Armor.h"

#include "enemies/EnemyBody.h"
#include "enemies/EnemyBone.h"
#include "enemies/PhysicsSeams.h"
#include "game/Signals.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::EnemyControllers {

void Armor::Construct(platform::SignalBus& signalBus) { _signalBus = &signalBus; }

void Armor::GetDamage(int damage) {
    _armor -= damage;
    if (Audio::AudioPlayer* sound = _audio.get()) {
        sound->Play();
    }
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
    for (const auto& handle : std::vector(_armorParts)) {
        platform::Component* part = handle.get();
        if (part == nullptr) {
            continue;
        }
        if (LoosePiece* piece = LoosePiece::From(handle)) {
            piece->SetKinematic(false);
            piece->AddForce(push);
        }
        part->GetGameObject().SetParent(nullptr, true);
    }
    if (platform::Component* collider = _collider.get()) {
        collider->SetEnabled(false);
        if (platform::Animator* wearer = _enemyBody.get()) {
            wearer->SetTrigger(StandartMode);
        }
    }
}

void Armor::ContactWith(const platform::GameObject& other) {
    if (!other.CompareTag(EnemyBone::DestroyObjectTag)) {
        return;
    }
    EnemyBody* wearer = _body.get();
    if (wearer == nullptr || wearer->dead) {
        return;
    }
    if (_signalBus != nullptr) {
        _signalBus->Fire(Game::PraiseIconsSignal{Game::PraiseIconsSignal::namePraise::obstructionKill});
    }
    wearer->GetDamage(CrushDamage, Data::GetDamageData{});
}

}  // namespace Implementations::EnemyControllers

#pragma once

#include "enemies/EnemyBody.h"
#include "audio/AudioPlayer.h"

#include "platform/animation/Animator.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class SignalBus;
}  // namespace platform

namespace Implementations::EnemyControllers {

// A soldier's breakable armour. Machine-gun hits wear its points down
// instead of the soldier's health; at 0 it breaks once: its plates fly off,
// its collider goes and the wearer's animator returns to its standard mode.
// Wreckage of a destroyed prop (tag "DestroyObject") crushes the wearer.
class Armor final : public platform::Component {
public:
    static constexpr std::string_view StandartMode = "standartMode";
    static constexpr float PartForce = 100.0f;
    static constexpr int CrushDamage = 1000;

    static void Describe(platform::TypeSchema<Armor>& schema) {
        schema.Field("_armor", &Armor::_armor)
            .Field("_armorParts", &Armor::_armorParts)
            .Field("_audio", &Armor::_audio)
            .Field("_body", &Armor::_body)
            .Field("_collider", &Armor::_collider)
            .Field("_enemyBody", &Armor::_enemyBody);
    }

    void Construct(platform::SignalBus& signalBus);

    // Takes the hit off the points (never below 0) with the hit sound; the
    // hit that reaches 0 breaks the armour, later hits only sound.
    void GetDamage(int damage);
    void ContactWith(const platform::GameObject& other);
    void OnCollisionEnter(platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider& other) override;

    int Points() const { return _armor; }
    bool Broken() const { return _broken; }

    int _armor = 0;
    std::vector<platform::Handle<platform::Rigidbody>> _armorParts;
    platform::Handle<Audio::AudioPlayer> _audio;
    platform::Handle<EnemyBody> _body;
    platform::Handle<platform::BoxCollider> _collider;
    platform::Handle<platform::Animator> _enemyBody;

private:
    void Break();

    bool _broken = false;
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::EnemyControllers

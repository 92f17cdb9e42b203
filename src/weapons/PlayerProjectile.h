#pragma once

#include "audio/AudioPlayer.h"
#include "weapons/IProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/KitPorts.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/kits/destruction/DestructionBomb.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/signals/SignalBus.h"

#include <cstdint>
#include <vector>

namespace Implementations::Weapon {

// The player's rocket: flies to the aimed point and explodes there. Its blast
// sphere damages every soldier, car and helicopter it touches once per
// flight, sets off barrels, and praises a hit on three or more enemies.
// Whatever it touched or not, it goes back to the pool 4500 ms after it
// detonated (or after its first contact, if that comes sooner).
class PlayerProjectile final : public IProjectile {
public:
    static constexpr int BlastMilliseconds = 250;
    static constexpr int SwitchOffMilliseconds = 4500;
    static constexpr std::size_t MassacreCount = 3;

    static void Describe(platform::TypeSchema<PlayerProjectile>& schema);

    void Construct(platform::SignalBus& signalBus);

    void Shot(Projectile& projectile, platform::Vector3 targer, float damage) override;
    void Activate() override;
    void OnContact(platform::GameObject& other) override;
    void Dispose() override;

    // A speed of 0 or less never arrives; a negative blast radius is no sphere.
    void CheckContent(platform::ContentChecks& checks) const;

    int Damage() const { return _damage; }
    float Speed() const { return _speed; }
    float BlastRadius() const { return _radius; }

private:
    // Damages an enemy not yet hit in this flight and remembers it.
    bool HitOnce(platform::ObjectId enemy);

    platform::Handle<platform::ParticleSystem> _particlesContract;
    platform::Handle<platform::DestructionBomb> _destructionBomb;
    platform::Handle<platform::GameObject> _mesh;
    float _radius = 0.0f;
    float _forceFactor = 0.0f;
    float _speed = 0.0f;
    platform::Handle<platform::SphereCollider> _sphereCollider;
    platform::Handle<Audio::AudioPlayer> _explosion;

    std::vector<platform::ObjectId> _cachedHitEnemy;
    platform::Handle<Projectile> _projectile;
    platform::SignalBus* _signalBus = nullptr;
    bool _destroy = true;  // nothing to detonate before the first Shot
    int _damage = 0;
    bool _missileMasacre = false;
    std::uint32_t _flight = 0;
    bool _missingComponentLogged = false;
};

}  // namespace Implementations::Weapon

#pragma once

#include "audio/AudioPlayer.h"
#include "player/PlayerController.h"
#include "weapons/IProjectile.h"
#include "weapons/Projectile.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/ParticleSystem.h"

#include <cstdint>

namespace Implementations::Weapon {

// An enemy tank's shell: flies to where the player's vehicle was and, on
// arrival (or on leaving the height band), damages the vehicle without any
// hit test. It reaches the vehicle through a handle that each new use of the
// shell resolves again, so a pooled shell never holds a vehicle of an old level.
// (Pooled shells live in the persistent scene, whose container cannot know a
// level's vehicle: the shell finds it instead of taking it by injection.)
class TankProjectile final : public IProjectile {
public:
    static constexpr int SwitchOffMilliseconds = 4500;

    static void Describe(platform::TypeSchema<TankProjectile>& schema);

    void Shot(Projectile& projectile, platform::Vector3 targer, float damage) override;
    void Activate() override;
    void OnContact(platform::GameObject& other) override;
    void Dispose() override;
    void Obtained() override;

    // A speed of 0 or less never arrives.
    void CheckContent(platform::ContentChecks& checks) const;

    float Speed() const { return _speed; }

private:
    platform::Handle<platform::ParticleSystem> _particlesContract;
    platform::Handle<platform::GameObject> _mesh;
    float _speed = 0.0f;
    platform::Handle<Audio::AudioPlayer> _explosion;
    platform::Handle<Projectile> _projectile;
    platform::Handle<Characters::PlayerController> _playerController;
    float _damage = 0.0f;
    bool _destroy = true;  // nothing to detonate before the first Shot
    std::uint32_t _flight = 0;
};

}  // namespace Implementations::Weapon

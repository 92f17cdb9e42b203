/*
 * Gives a projectile the behaviour of a tank shell. Obtained looks up the vehicle, Shot arms the
 * shell and starts the flight, and Activate sets off the blast once and plans the switch-off.
 * _destroy is the latch between Shot and Activate, and _flight carries the number of the current
 * flight from one to the other.
 */
#include "weapons/TankProjectile.h"

#include "weapons/KitPorts.h"
#include "weapons/Projectile.h"

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace Implementations::Weapon {

namespace {

// The live vehicle of the running levels, if there is one.
Characters::PlayerController* FindVehicle() {
    Characters::PlayerController* found = nullptr;
    for (const auto& scene : platform::World::Current().Scenes()) {
        // The test on found ends the search at the first match; scenes after it are still stepped
        // through, but their roots are not looked at.
        for (std::size_t i = 0; found == nullptr && i < scene->RootCount(); ++i) {
            found = scene->Root(i).GetComponentInChildren<Characters::PlayerController>(true);
        }
    }
    return found;
}

}  // namespace

void TankProjectile::Describe(platform::TypeSchema<TankProjectile>& schema) {
    schema.Field("_particlesContract", &TankProjectile::_particlesContract)
        .Field("_mesh", &TankProjectile::_mesh)
        .Field("_speed", &TankProjectile::_speed)
        .Field("_explosion", &TankProjectile::_explosion);
}

void TankProjectile::CheckContent(platform::ContentChecks& checks) const {
    // Written as a negated comparison so that NaN is reported too, which a plain test for 0 or
    // less would let pass.
    if (!(_speed > 0.0f)) {
        checks.Problem("_speed", "a shell's speed must be above 0");
    }
}

void TankProjectile::Obtained() { _playerController = FindVehicle(); }

void TankProjectile::Shot(Projectile& projectile, platform::Vector3 targer, float damage) {
    _destroy = false;
    if (platform::GameObject* mesh = _mesh.get()) {
        mesh->SetActive(true);
    }
    _projectile = projectile;
    _damage = damage;
    // The same flight number goes to Move here and to SwitchOffAfter in Activate, which ties both
    // tasks to this use of the shell.
    _flight = projectile.BeginFlight();
    projectile.Move(targer, _speed, _flight).Forget();
}

void TankProjectile::Activate() {
    if (_destroy) {
        return;
    }
    // Set before any effect runs, so a second Activate for the same shot returns above and the
    // damage is dealt once.
    _destroy = true;
    platform::ParticleSystem* particles = _particlesContract.get();
    if (particles != nullptr) {
        // The blast effect (its particles and sound) waits switched off in
        // the shell and shows itself for its own lifetime from here.
        particles->GetGameObject().SetActive(true);
    }
    if (Audio::AudioPlayer* sound = _explosion.get()) {
        sound->Play();
    }
    if (particles != nullptr) {
        particles->Play();
    }
    if (Projectile* projectile = _projectile.get()) {
        projectile->SwitchOffAfter(SwitchOffMilliseconds, _flight).Forget();
    }
    // An empty handle skips the damage alone; the shake and the hiding of the mesh still follow.
    if (Characters::PlayerController* vehicle = _playerController.get()) {
        vehicle->GetDamage(_damage);
    }
    ExplosionShake::Shake();
    if (platform::GameObject* mesh = _mesh.get()) {
        // The mesh vanishes at once while the switch-off waits SwitchOffMilliseconds, which leaves
        // the effects 4.5 seconds to play out.
        mesh->SetActive(false);
    }
}

void TankProjectile::OnContact(platform::GameObject& /*other*/) {}

void TankProjectile::Dispose() {}

}  // namespace Implementations::Weapon

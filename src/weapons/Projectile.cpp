/*
 * Hosts a flight strategy on a pooled object and forwards shots, contacts, the height check and
 * switching on or off to it. Strategies call back into Move, SwitchOffAfter and DisableAfter,
 * coroutines that compare their flight number with the current one after each wait. Switching the
 * object off is the normal end of a use: OnDisable makes those coroutines stale and then raises
 * the release event.
 */
#include "weapons/Projectile.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/tasks/Waits.h"

namespace Implementations::Weapon {

void Projectile::Describe(platform::TypeSchema<Projectile>& schema) {
    schema.Field("_typeProjectile", &Projectile::_typeProjectile);
}

void Projectile::CheckContent(platform::ContentChecks& checks) const {
    if (_typeProjectile == nullptr) {
        checks.Problem("_typeProjectile", "a projectile needs a strategy");
        return;
    }
    checks.Nested("_typeProjectile", *_typeProjectile);
}

void Projectile::Construct(platform::Container& container) {
    if (_typeProjectile != nullptr) {
        container.InjectDynamic(*_typeProjectile);
    }
}

void Projectile::Shot(platform::Vector3 target, float damage) {
    if (_typeProjectile != nullptr) {
        _typeProjectile->Shot(*this, target, damage);
    }
}

void Projectile::Release() { _onReleased.Raise(*this); }

void Projectile::OnContact(platform::GameObject& other) {
    if (_typeProjectile != nullptr) {
        _typeProjectile->OnContact(other);
    }
}

platform::Task Projectile::Move(platform::Vector3 target, float speed, std::uint32_t flight) {
    while (IsFlight(flight)) {
        platform::Transform& transform = GetTransform();
        // Tested before moving, so a target within 1 unit detonates without a step. At speed 20
        // and a 0.02 s step the rocket covers 0.4 units per step, and from 10 units away it
        // arrives after 23 steps.
        if (platform::Distance(transform.Position(), target) <= ArrivalDistance) {
            if (_typeProjectile != nullptr) {
                _typeProjectile->Activate();
            }
            co_return;
        }
        transform.SetPosition(platform::MoveTowards(transform.Position(), target, speed * platform::Time::FixedDeltaTime()));
        co_await platform::NextPhysicsStep();
    }
}

platform::Task Projectile::SwitchOffAfter(int milliseconds, std::uint32_t flight) {
    co_await platform::Delay(milliseconds);
    // Checked after the delay, since the object may be in a new use by then: a timer of flight 5
    // finds 6 after OnDisable and 7 after the next Shot, and does nothing.
    if (IsFlight(flight)) {
        GetGameObject().SetActive(false);
    }
}

platform::Task Projectile::DisableAfter(int milliseconds, std::uint32_t flight,
                                        platform::Handle<platform::SphereCollider> trigger) {
    co_await platform::Delay(milliseconds);
    if (platform::SphereCollider* sphere = trigger.get(); sphere != nullptr && IsFlight(flight)) {
        sphere->SetEnabled(false);
    }
}

void Projectile::OnEnable() {
    if (_typeProjectile != nullptr) {
        _typeProjectile->Obtained();
    }
}

void Projectile::LateUpdate() {
    // Every frame outside the band asks again; the strategy detonates once per flight.
    const float height = GetTransform().Position().y;
    // Heights of exactly 0 and 25 still count as inside the band.
    if ((height < MinHeight || height > MaxHeight) && _typeProjectile != nullptr) {
        _typeProjectile->Activate();
    }
}

void Projectile::OnTriggerEnter(platform::Collider& other) {
    // Only what the projectile's own trigger touched counts.
    if (!other.IsTrigger()) {
        OnContact(other.GetGameObject());
    }
}

void Projectile::OnDisable() {
    // The flight ends first and the event comes last, so a listener that reuses the projectile at
    // once finds no live timer and no Dispose still to come.
    EndFlight();
    if (_typeProjectile != nullptr) {
        _typeProjectile->Dispose();
    }
    _onReleased.Raise(*this);
}

}  // namespace Implementations::Weapon

#pragma once

#include "assets/AssetReleasedEvent.h"
#include "assets/IAssetInstance.h"
#include "weapons/IProjectile.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/di/Container.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tasks/Task.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Implementations::Weapon {

// A pooled rocket or tank shell. Its authored strategy decides how it flies
// and what it does on arrival; the projectile gives the strategy its flight
// step, its timers and its height band, and hands itself back to the pool
// when its object is switched off.
//
// Every flight has a number. The flight's steps and timers run as flows of
// the projectile and stop once their flight is no longer the current one (a
// new Shot, or the object switched off), so a stale flight never moves,
// detonates or switches off the projectile in a later use.
class Projectile final : public platform::Component, public Services::Assets::IAssetInstance {
public:
    static constexpr float MinHeight = 0.0f;
    static constexpr float MaxHeight = 25.0f;
    // A flight ends when the projectile is this close to its target.
    static constexpr float ArrivalDistance = 1.0f;

    static void Describe(platform::TypeSchema<Projectile>& schema);

    // Injects the strategy from the container the projectile is made in.
    void Construct(platform::Container& container);

    // The strategy's Shot; callers place the projectile and switch it on first.
    void Shot(platform::Vector3 target, float damage);
    // Raises OnReleased with the projectile.
    void Release();
    // The trigger touched the object of another collider.
    void OnContact(platform::GameObject& other);

    IProjectile* Strategy() const { return _typeProjectile.get(); }
    void SetStrategy(std::unique_ptr<IProjectile> strategy) { _typeProjectile = std::move(strategy); }

    const std::string& AssetGUID() const override { return _assetGUID; }
    void SetAssetGUID(std::string assetGuid) override { _assetGUID = std::move(assetGuid); }
    platform::GameObject& AssetObject() const override { return GetGameObject(); }
    Services::Assets::AssetReleasedEvent& OnReleased() override { return _onReleased; }

    // For the strategies: a new flight number (ending the one before), and
    // whether a number is still the current flight.
    std::uint32_t BeginFlight() { return ++_flight; }
    void EndFlight() { ++_flight; }
    bool IsFlight(std::uint32_t flight) const { return flight == _flight; }
    // Flies to `target` at `speed` units per second, one step now and one per
    // physics step after, then calls the strategy's Activate; ends early when
    // the flight is no longer current.
    platform::Task Move(platform::Vector3 target, float speed, std::uint32_t flight);
    // Switches the projectile's object off after `milliseconds`, if the flight is still current.
    platform::Task SwitchOffAfter(int milliseconds, std::uint32_t flight);
    // Disables the trigger after `milliseconds`, if the flight is still current.
    platform::Task DisableAfter(int milliseconds, std::uint32_t flight, platform::Handle<platform::SphereCollider> trigger);

    // Its strategy is required and checked with it.
    void CheckContent(platform::ContentChecks& checks) const;

    void OnEnable() override;
    void LateUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnDisable() override;

private:
    std::unique_ptr<IProjectile> _typeProjectile;
    Services::Assets::AssetReleasedEvent _onReleased;
    std::string _assetGUID;
    std::uint32_t _flight = 0;
};

}  // namespace Implementations::Weapon

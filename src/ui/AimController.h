#pragma once

#include "ui/MissingPartLog.h"

#include "assets/AddressableInstantiateContract.h"
#include "assets/SpawnParticles.h"
#include "game/Signals.h"

#include "platform/animation/Animator.h"
#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string_view>

namespace platform {
class SignalBus;
}  // namespace platform

namespace Implementations::Assets {
class AssetsManager;
}  // namespace Implementations::Assets

namespace Implementations::UI {

// The aim reticle: shown once the route starts, it kicks at every machine-gun
// shot, pops a hit effect for every hit on an enemy and plays its kill mark
// for every kill. Sits above the reticle's object, not on it, so that hiding
// the reticle does not disable it.
class AimController final : public platform::Component {
public:
    using EffectContract =
        Implementations::Assets::AddressableInstantiateContract<Implementations::SpawnObjects::SpawnParticles>;
    static constexpr std::string_view Shot = "Shooting";
    static constexpr std::string_view Kill = "Killing";

    static void Describe(platform::TypeSchema<AimController>& schema) {
        schema.Field("_aim", &AimController::_aim).Field("_spawnNiceShot", &AimController::_spawnNiceShot);
    }

    // Subscribes EnableAim, EnableAimAnimation and SpawnHitMarker; OnDestroy unsubscribes them.
    void Construct(platform::SignalBus& signalBus, Implementations::Assets::AssetsManager& assetsManager);

    // The reticle's object is active exactly while the signal says so.
    void EnableAim(Implementations::Game::AimControllerSignal signal);
    // A shot (true) sets the reticle's "Shooting" trigger; the end of a burst does nothing.
    void EnableAimAnimation(Implementations::Game::AimAnimationSignal signal);
    // A kill sets "Killing"; a hit asks for one hit effect and does not wait
    // for it (the effect places itself and hands itself back); None does nothing.
    void SpawnHitMarker(Implementations::Game::AimShotSignal signal);

    // Names each authored part that is missing, for content validation.
    void CheckContent(platform::ContentChecks& checks) const;

    // Gives back every hit effect obtained through the contract.
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Animator* Reticle();

    platform::Handle<platform::Animator> _aim;
    EffectContract _spawnNiceShot;
    platform::SignalBus* _signalBus = nullptr;
    Implementations::Assets::AssetsManager* _assetsManager = nullptr;
    MissingPartLog _missing;
};

}  // namespace Implementations::UI

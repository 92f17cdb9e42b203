#pragma once

#include "audio/AudioPlayer.h"
#include "game/SaveManager.h"
#include "game/Signals.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/signals/SignalBus.h"

#include <string_view>

namespace Implementations::Weapon {

// The machine gun's heat: +2 per shot, -1.4 per physics step once a burst has
// ended, a barrel glow over the upper half of the range, and a lock at the
// limit ("overheatLimit") that holds until the heat is back to 0. It hears the
// gun through AimAnimationSignal and answers with OverheatSignal (lock),
// OverheatUISignal (the heat bar) and OverheatUIAnimationSignal (its warning).
class OverheatMachineGun final : public platform::Component {
public:
    static constexpr std::string_view OverheatLimit = "overheatLimit";
    static constexpr int SeedLimit = 150;
    static constexpr float HeatPerShot = 2.0f;
    static constexpr float CoolingPerStep = 1.4f;
    static constexpr float MaxGlow = 0.75f;
    // The barrel's material slot whose alpha is the glow.
    static constexpr std::size_t GlowSlot = 1;

    static void Describe(platform::TypeSchema<OverheatMachineGun>& schema);

    // Subscribes UpdateSliderValue and UpdateStats; OnDestroy unsubscribes them.
    void Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager);

    void UpdateStats(Game::LevelStartedSignal signal);
    void UpdateSliderValue(Game::AimAnimationSignal signal);

    float Heat() const { return _overheatValue; }
    float Limit() const { return _overHeatLimit; }
    bool Locked() const { return _overheat; }

    // A negative limit would lock the gun at every shot.
    void CheckContent(platform::ContentChecks& checks) const;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Glow();
    void Lock();
    void Unlock();

    platform::Handle<Audio::AudioPlayer> _overhaetAudio;
    float _overHeatLimit = 0.0f;
    // The barrel's renderer, held as a component: content names either kind of renderer.
    platform::Handle<platform::Component> _machinegunBarrel;
    platform::Handle<platform::ParticleSystem> _overheatParticle;
    bool _overheat = false;
    float _overheatValue = 0.0f;
    float _overheatValueMaterial = 0.0f;
    bool _isDown = false;
    bool _glowSlotMissingLogged = false;
    platform::SignalBus* _signalBus = nullptr;
    Game::SaveManager* _saveManager = nullptr;
};

}  // namespace Implementations::Weapon

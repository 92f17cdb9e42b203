/*
 * Keeps the gun's heat and announces when it locks and unlocks. UpdateSliderValue adds heat on an
 * enabled aim signal and marks the burst as over on a disabled one; FixedUpdate cools only while
 * that mark is set. The lock flag is kept apart from the heat, so it stays set while the heat
 * falls from the limit to 0. Construct must come before Start, which settles the limit that the
 * heat is compared with.
 */
#include "weapons/OverheatMachineGun.h"

#include "game/Extensions.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <stdexcept>

namespace Implementations::Weapon {

void OverheatMachineGun::Describe(platform::TypeSchema<OverheatMachineGun>& schema) {
    schema.Field("_overhaetAudio", &OverheatMachineGun::_overhaetAudio)
        .Field("_overHeatLimit", &OverheatMachineGun::_overHeatLimit)
        .Field("_machinegunBarrel", &OverheatMachineGun::_machinegunBarrel)
        .Field("_overheatParticle", &OverheatMachineGun::_overheatParticle);
}

void OverheatMachineGun::CheckContent(platform::ContentChecks& checks) const {
    // Zero passes the check because Start replaces it with a saved seed.
    if (_overHeatLimit < 0.0f) {
        checks.Problem("_overHeatLimit", "the overheat limit cannot be negative");
    }
}

void OverheatMachineGun::Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager) {
    _signalBus = &signalBus;
    _saveManager = &saveManager;
    _signalBus->Subscribe<Game::AimAnimationSignal>(*this, &OverheatMachineGun::UpdateSliderValue);
    _signalBus->Subscribe<Game::LevelStartedSignal>(*this, &OverheatMachineGun::UpdateStats);
}

void OverheatMachineGun::Start() {
    if (_saveManager == nullptr) {
        throw std::logic_error("OverheatMachineGun started without its Construct; build it through the container");
    }
    _overHeatLimit = _saveManager->GetParameter(OverheatLimit, _overHeatLimit);
    // A limit that still reads as exactly 0 is seeded: 150 is saved under the key and then read
    // back, so the saved value and the field agree.
    if (_overHeatLimit == 0.0f) {
        _saveManager->SaveForceParameter(OverheatLimit, SeedLimit);
        _overHeatLimit = _saveManager->GetParameter(OverheatLimit, _overHeatLimit);
    }
}

void OverheatMachineGun::UpdateStats(Game::LevelStartedSignal /*signal*/) {
    // Read again at each level start, so a limit saved since Start takes effect; the current heat
    // is left alone.
    _overHeatLimit = _saveManager->GetParameter(OverheatLimit, _overHeatLimit);
    _signalBus->Fire(Game::OverheatUISignal{_overHeatLimit});
}

void OverheatMachineGun::UpdateSliderValue(Game::AimAnimationSignal signal) {
    if (!signal.isEnable) {
        _isDown = true;
        return;
    }
    _isDown = false;
    _overheatValue += HeatPerShot;
    // With a limit of 150 and no cooling in between, the glow starts at shot 38 (heat 76, above
    // 75) and the lock comes at shot 75 (heat 150).
    if (_overheatValue > _overHeatLimit / 2.0f) {
        Glow();
    }
    _signalBus->Fire(Game::OverheatUISignal{_overheatValue});
    // Every shot at or past the limit locks again, with its sound and
    // signals; the gun stops at its next test, so normally one shot does.
    if (_overheatValue >= _overHeatLimit) {
        Lock();
    }
}

void OverheatMachineGun::FixedUpdate() {
    if (!_isDown) {
        return;
    }
    // From 150, step 107 leaves about 0.2 and step 108 goes below 0, is clamped and unlocks the
    // gun. A new shot clears _isDown and so pauses the cooling.
    _overheatValue -= CoolingPerStep;
    if (_overheatValue > _overHeatLimit / 2.0f) {
        Glow();
    }
    // Clamped before the signal goes out, so the heat bar never receives a negative value.
    if (_overheatValue < 0.0f) {
        _overheatValue = 0.0f;
    }
    _signalBus->Fire(Game::OverheatUISignal{_overheatValue});
    if (_overheatValue <= 0.0f && _overheat) {
        Unlock();
    }
}

void OverheatMachineGun::Glow() {
    // Maps the upper half of the heat range onto the alpha: with a limit of 150, 75 gives 0 and
    // 150 gives 0.75.
    _overheatValueMaterial =
        Game::Extensions::Remap(_overheatValue, _overHeatLimit / 2.0f, _overHeatLimit, 0.0f, MaxGlow);
    // The logged flag is tested last in the condition below, so the alpha is still set on every
    // call after a warning.
    Characters::IMaterialRenderer* barrel = _machinegunBarrel.get();
    // A barrel without its glow slot only loses the glow; the heat goes on.
    if ((barrel == nullptr || !barrel->SetMaterialAlpha(GlowSlot, _overheatValueMaterial)) &&
        !_glowSlotMissingLogged) {
        _glowSlotMissingLogged = true;
        platform::LogWarning("{}: the gun barrel has no glow material in slot {}; the glow is skipped",
                             GetGameObject().Name(), GlowSlot);
    }
}

void OverheatMachineGun::Lock() {
    // Set before the signals, so a listener that asks Locked() while handling them already gets
    // the new state.
    _overheat = true;
    if (platform::ParticleSystem* particles = _overheatParticle.get()) {
        particles->Play();
    }
    if (Audio::AudioPlayer* sound = _overhaetAudio.get()) {
        sound->Play();
    }
    _signalBus->Fire(Game::OverheatUIAnimationSignal{true});
    _signalBus->Fire(Game::OverheatSignal{true});
}

void OverheatMachineGun::Unlock() {
    _overheat = false;
    if (platform::ParticleSystem* particles = _overheatParticle.get()) {
        particles->Stop();
    }
    _signalBus->Fire(Game::OverheatUIAnimationSignal{false});
    _signalBus->Fire(Game::OverheatSignal{false});
}

void OverheatMachineGun::OnDestroy() {
    if (_signalBus == nullptr) {
        return;
    }
    _signalBus->Unsubscribe<Game::AimAnimationSignal>(*this, &OverheatMachineGun::UpdateSliderValue);
    _signalBus->Unsubscribe<Game::LevelStartedSignal>(*this, &OverheatMachineGun::UpdateStats);
}

}  // namespace Implementations::Weapon

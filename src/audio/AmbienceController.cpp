/*
 * Reacts to two bus signals by stopping one authored AudioPlayer and starting the other. Construct
 * subscribes both handlers and keeps the bus, and OnDestroy undoes the same two subscriptions.
 * Each handler resolves its two triggers separately, so a missing one costs a warning while the
 * other half of the switch still happens.
 */
#include "audio/AmbienceController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::Audio {

namespace {

// A trigger the scene did not author (or that is gone) is a content slip, not
// a reason to break the level start that fired the signal.
AudioPlayer* Trigger(const platform::Handle<AudioPlayer>& trigger, const AmbienceController& owner,
                     const char* field) {
    AudioPlayer* player = trigger.get();
    if (player == nullptr) {
        platform::LogWarning("{}: {} names no live AudioPlayer; that ambience stays as it is", owner.DebugName(),
                             field);
    }
    return player;
}

}  // namespace

// Copies the two triggers and leaves _signalBus null, so OnDestroy of a copy that was never
// injected returns early instead of unsubscribing handlers it never registered.
AmbienceController::AmbienceController(const AmbienceController& other)
    : platform::Component(other), _ambienceMenu(other._ambienceMenu), _ambienceLevel(other._ambienceLevel) {}

AmbienceController::~AmbienceController() = default;

void AmbienceController::Describe(platform::TypeSchema<AmbienceController>& schema) {
    schema.Field("_ambienceMenu", &AmbienceController::_ambienceMenu)
        .Field("_ambienceLevel", &AmbienceController::_ambienceLevel);
}

void AmbienceController::Construct(platform::SignalBus& signalBus) {
    _signalBus = &signalBus;
    _signalBus->Subscribe<Implementations::Game::LevelStartedSignal>(*this, &AmbienceController::StartLevel);
    _signalBus->Subscribe<Implementations::Game::GameplayResultSignal>(*this, &AmbienceController::EndLevel);
}

void AmbienceController::StartLevel(Implementations::Game::LevelStartedSignal /*startedSignal*/) {
    if (AudioPlayer* menu = Trigger(_ambienceMenu, *this, "_ambienceMenu")) {
        menu->Stop();
    }
    if (AudioPlayer* level = Trigger(_ambienceLevel, *this, "_ambienceLevel")) {
        level->Play();
    }
}

void AmbienceController::EndLevel(Implementations::Game::GameplayResultSignal /*signal*/) {
    if (AudioPlayer* menu = Trigger(_ambienceMenu, *this, "_ambienceMenu")) {
        menu->Play();
    }
    if (AudioPlayer* level = Trigger(_ambienceLevel, *this, "_ambienceLevel")) {
        level->Stop();
    }
}

void AmbienceController::OnDestroy() {
    if (_signalBus == nullptr) {
        return;
    }
    // Signal types and handlers have to match those in Construct; a subscription added there needs
    // its counterpart here.
    _signalBus->Unsubscribe<Implementations::Game::LevelStartedSignal>(*this, &AmbienceController::StartLevel);
    _signalBus->Unsubscribe<Implementations::Game::GameplayResultSignal>(*this, &AmbienceController::EndLevel);
    // Cleared so that a second call finds nothing left to unsubscribe.
    _signalBus = nullptr;
}

}  // namespace Implementations::Audio

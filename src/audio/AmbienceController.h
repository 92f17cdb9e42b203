#pragma once

#include "audio/AudioPlayer.h"

#include "game/Signals.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class SignalBus;
}  // namespace platform

namespace Implementations::Audio {

// Switches the ambience between the menu sound and the level sound as levels
// start and end. It never starts the menu sound by itself: the menu trigger's
// own _autoPlay does that.
class AmbienceController final : public platform::Component {
public:
    AmbienceController() = default;
    // A copy is not subscribed until it is injected itself.
    AmbienceController(const AmbienceController& other);
    ~AmbienceController() override;

    static void Describe(platform::TypeSchema<AmbienceController>& schema);

    // Subscribes StartLevel and EndLevel; injecting twice is an error of the bus.
    void Construct(platform::SignalBus& signalBus);

    // Stops the menu ambience (with its key's fade), then plays the level one.
    void StartLevel(Implementations::Game::LevelStartedSignal startedSignal);
    // Plays the menu ambience, then stops the level one, after a win or a loss alike.
    void EndLevel(Implementations::Game::GameplayResultSignal signal);

    void OnDestroy() override;

private:
    platform::Handle<AudioPlayer> _ambienceMenu;
    platform::Handle<AudioPlayer> _ambienceLevel;
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::Audio

#pragma once

#include "ui/MissingPartLog.h"

#include "game/Signals.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <vector>

namespace platform {
class SignalBus;
}  // namespace platform

namespace Implementations::UI {

// The icon of one fight spot of the route: _spotState[0] shows while the
// spot's fight runs, _spotState[1] once it is over.
class SpotController final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<SpotController>& schema) {
        schema.Field("_spotState", &SpotController::_spotState).Field("_spotNumber", &SpotController::_spotNumber);
    }

    // Subscribes SpotImageController; OnDestroy unsubscribes.
    void Construct(platform::SignalBus& signalBus);

    // Only for this icon's spot: a fight's start shows the running state, its
    // end swaps it for the finished one (also when no start came before).
    void SpotImageController(Implementations::Game::StartFightSignal signal);

    int SpotNumber() const { return _spotNumber; }
    // The icon shown while the spot's fight runs; null when it is not authored.
    platform::GameObject* RunningIcon() const { return _spotState.empty() ? nullptr : _spotState[0].get(); }

    // Names each authored part that is missing, for content validation.
    void CheckContent(platform::ContentChecks& checks) const;
    void OnDestroy() override;

private:
    std::vector<platform::Handle<platform::GameObject>> _spotState;
    int _spotNumber = 0;
    platform::SignalBus* _signalBus = nullptr;
    MissingPartLog _missing;
};

}  // namespace Implementations::UI

#pragma once

#include "ui/MissingPartLog.h"

#include "game/Signals.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <vector>

namespace platform {
class SignalBus;
}  // namespace platform

namespace Implementations::UI {

// The vehicle's health bar. The first health the vehicle sends is its full
// health and becomes the bar's maximum; the bar turns _colorHP[0] at 65 % and
// _colorHP[1] at 20 %. Health only falls during a level, so the colours never
// go back.
class HealthController final : public platform::Component {
public:
    static constexpr float WarningShare = 0.65f;
    static constexpr float DangerShare = 0.2f;

    static void Describe(platform::TypeSchema<HealthController>& schema) {
        schema.Field("_sliderHP", &HealthController::_sliderHP)
            .Field("_imageHP", &HealthController::_imageHP)
            .Field("_colorHP", &HealthController::_colorHP);
    }

    // Subscribes UpdateSliderValue, then SetStartValue, to the same signal, so
    // the first signal is shown against the authored range before it sets the
    // maximum. OnDestroy unsubscribes.
    void Construct(platform::SignalBus& signalBus);

    // The bar shows the health (clamped to its range), tinted by the share left.
    void UpdateSliderValue(Implementations::Game::HealthCounterSignal signal);
    // The bar's maximum and value become this health; then it unsubscribes
    // itself, so only the first signal sets the maximum.
    void SetStartValue(Implementations::Game::HealthCounterSignal signal);

    // Names each authored part that is missing, for content validation.
    void CheckContent(platform::ContentChecks& checks) const;
    void OnDestroy() override;

private:
    platform::Handle<platform::Slider> _sliderHP;
    std::vector<platform::Handle<platform::Image>> _imageHP;
    std::vector<platform::Color> _colorHP;
    platform::SignalBus* _signalBus = nullptr;
    MissingPartLog _missing;
};

}  // namespace Implementations::UI

/*
 * Keeps a health slider and its tint in step with HealthCounterSignal. Two handlers listen to that
 * signal: UpdateSliderValue follows every count, while SetStartValue takes the first count as the
 * full bar and then unsubscribes itself. Missing parts skip only the work that needs them.
 */
#include "ui/HealthController.h"

#include "ui/BarTint.h"

#include "platform/signals/SignalBus.h"

namespace Implementations::UI {

using Implementations::Game::HealthCounterSignal;

namespace {

// Entry 0 of _colorHP is the warning colour and entry 1 the danger colour, so both must exist
// before either is picked.
constexpr std::size_t ColoursNeeded = 2;

}  // namespace

void HealthController::Construct(platform::SignalBus& signalBus) {
    _signalBus = &signalBus;
    _signalBus->Subscribe<HealthCounterSignal>(*this, &HealthController::UpdateSliderValue);
    _signalBus->Subscribe<HealthCounterSignal>(*this, &HealthController::SetStartValue);
}

void HealthController::OnDestroy() {
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<HealthCounterSignal>(*this, &HealthController::UpdateSliderValue);
        _signalBus->Unsubscribe<HealthCounterSignal>(*this, &HealthController::SetStartValue);
    }
}

void HealthController::UpdateSliderValue(HealthCounterSignal signal) {
    platform::Slider* slider = _sliderHP.get();
    if (slider == nullptr) {
        _missing.Report(*this, "no health slider (_sliderHP)");
        return;
    }
    slider->SetValue(signal.healthCount);
    // Single precision on both sides: 195 of 300 is exactly the 65 % mark.
    const float value = slider->Value();
    const float maximum = slider->MaxValue();
    const bool danger = value <= DangerShare * maximum;
    const bool warning = value <= WarningShare * maximum;
    // Above both marks the images keep the colour they have, and a short colour list goes
    // unreported until a tint is due.
    if (!danger && !warning) {
        return;
    }
    if (_colorHP.size() < ColoursNeeded) {
        _missing.Report(*this, "fewer than 2 health colours (_colorHP)");
        return;
    }
    // Danger is tested first, so it wins when the value lies under both marks.
    TintImages(_imageHP, danger ? _colorHP[1] : _colorHP[0]);
}

void HealthController::SetStartValue(HealthCounterSignal signal) {
    if (platform::Slider* slider = _sliderHP.get()) {
        // The maximum goes first so that the value meets the new range: a first count of 300 gives
        // a bar of 300 out of 300.
        slider->SetMaxValue(signal.healthCount);
        slider->SetValue(signal.healthCount);
    }
    // Without this each later count would become the maximum too, and the bar would look full
    // after every hit. It stands outside the slider test, so the start is tried only once even
    // with no slider.
    _signalBus->Unsubscribe<HealthCounterSignal>(*this, &HealthController::SetStartValue);
}

void HealthController::CheckContent(platform::ContentChecks& checks) const {
    if (!_sliderHP.alive()) {
        checks.Problem("_sliderHP", "no health slider");
    }
    if (_colorHP.size() < ColoursNeeded) {
        checks.Problem("_colorHP", "fewer than 2 health colours");
    }
    // Empty entries matter only as content problems; during play TintImages passes over them. A
    // list with no entries at all raises no problem.
    for (std::size_t i = 0; i < _imageHP.size(); ++i) {
        if (!_imageHP[i].alive()) {
            checks.Problem(platform::ContentChecks::Entry("_imageHP", i), "an empty entry in the bar's images");
        }
    }
}

}  // namespace Implementations::UI

/*
 * Drives the heat bar from two signals: one carries heat values, the other switches the warning
 * clip. The first heat value only sets the bar's maximum and raises _canUpdate; later values move
 * the slider, and Band picks the tint from where the slider then stands. A missing part costs only
 * the step that needs it and is reported through _missing.
 */
#include "ui/OverheatUI.h"

#include "ui/BarTint.h"

#include "platform/signals/SignalBus.h"

#include <cstddef>
#include <optional>

namespace Implementations::UI {

using Implementations::Game::OverheatUIAnimationSignal;
using Implementations::Game::OverheatUISignal;

namespace {

constexpr std::size_t ColoursNeeded = 4;

// The heat band of a value, 0 to 3; none at the maximum (or above).
std::optional<std::size_t> Band(float value, float maximum) {
    // The bounds are tested in rising order, so each test only needs its upper limit. With a
    // maximum of 200 the limits are 80, 130 and 180: 100 gives band 1, 190 gives band 3 and 200
    // gives none.
    if (value < OverheatUI::CoolShare * maximum) {
        return 0;
    }
    if (value < OverheatUI::WarmShare * maximum) {
        return 1;
    }
    if (value < OverheatUI::HotShare * maximum) {
        return 2;
    }
    if (value < maximum) {
        return 3;
    }
    return std::nullopt;
}

}  // namespace

void OverheatUI::Construct(platform::SignalBus& signalBus) {
    _signalBus = &signalBus;
    // This order matters for the first signal: UpdateSliderValue has to see _canUpdate still
    // false. The other way round, the limit would be drawn at once as a full bar.
    _signalBus->Subscribe<OverheatUISignal>(*this, &OverheatUI::UpdateSliderValue);
    _signalBus->Subscribe<OverheatUISignal>(*this, &OverheatUI::SetMaxSliderValue);
    _signalBus->Subscribe<OverheatUIAnimationSignal>(*this, &OverheatUI::OverheatUIAnimationSignalHandler);
}

void OverheatUI::OnDestroy() {
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<OverheatUISignal>(*this, &OverheatUI::UpdateSliderValue);
        // Covers a widget destroyed before its first heat value; otherwise SetMaxSliderValue has
        // already removed itself.
        _signalBus->Unsubscribe<OverheatUISignal>(*this, &OverheatUI::SetMaxSliderValue);
        _signalBus->Unsubscribe<OverheatUIAnimationSignal>(*this, &OverheatUI::OverheatUIAnimationSignalHandler);
    }
}

void OverheatUI::UpdateSliderValue(OverheatUISignal signal) {
    if (!_canUpdate) {
        return;
    }
    platform::Slider* slider = _overheatSlider.get();
    if (slider == nullptr) {
        _missing.Report(*this, "no heat slider (_overheatSlider)");
        return;
    }
    slider->SetValue(signal.overheatValue);
    // Value and maximum are read back from the slider, so the tint matches what the bar shows
    // rather than the raw signal.
    const std::optional<std::size_t> band = Band(slider->Value(), slider->MaxValue());
    if (!band) {
        return;
    }
    // All four colours are required whatever the band, so a short list never tints, yet the slider
    // has already moved.
    if (_colors.size() < ColoursNeeded) {
        _missing.Report(*this, "fewer than 4 heat colours (_colors)");
        return;
    }
    TintImages(_overheatImages, _colors[*band]);
}

void OverheatUI::SetMaxSliderValue(OverheatUISignal signal) {
    if (platform::Slider* slider = _overheatSlider.get()) {
        slider->SetMaxValue(signal.overheatValue);
    }
    // Set even without a slider, so that the next heat value gets as far as reporting the missing
    // part.
    _canUpdate = true;
    _signalBus->Unsubscribe<OverheatUISignal>(*this, &OverheatUI::SetMaxSliderValue);
}

void OverheatUI::OverheatUIAnimationSignalHandler(OverheatUIAnimationSignal signal) {
    platform::Animation* warning = _animation.get();
    if (warning == nullptr) {
        _missing.Report(*this, "no warning animation (_animation)");
        return;
    }
    if (signal.isEnable) {
        warning->Play();
    } else {
        warning->Stop();
    }
}

void OverheatUI::CheckContent(platform::ContentChecks& checks) const {
    if (!_overheatSlider.alive()) {
        checks.Problem("_overheatSlider", "no heat slider");
    }
    if (!_animation.alive()) {
        checks.Problem("_animation", "no warning animation");
    }
    if (_colors.size() < ColoursNeeded) {
        checks.Problem("_colors", "fewer than 4 heat colours");
    }
    for (std::size_t i = 0; i < _overheatImages.size(); ++i) {
        if (!_overheatImages[i].alive()) {
            checks.Problem(platform::ContentChecks::Entry("_overheatImages", i), "an empty entry in the bar's images");
        }
    }
}

}  // namespace Implementations::UI

/*
 * Keeps a number inside a range and shows its place there on a fill image. Each setter of the
 * range, the value or the rounding mode ends in SetValue, which constrains the number and then
 * refreshes the image, so a new end or mode must be stored before that call.
 */
#include "platform/ui/Slider.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace platform {

void Slider::SetMinValue(float min) {
    _minValue = _wholeNumbers ? std::round(min) : min;
    SetValue(_value);
}

void Slider::SetMaxValue(float max) {
    _maxValue = _wholeNumbers ? std::round(max) : max;
    SetValue(_value);
}

void Slider::SetValue(float value) {
    _value = Constrain(value);
    RefreshFill();
}

float Slider::NormalizedValue() const { return InverseLerp(_minValue, _maxValue, _value); }

void Slider::SetNormalizedValue(float normalized) {
    // With a range of 10 to 20, 0.25 gives 12.5, which SetValue stores as 13 when whole numbers
    // are on.
    SetValue(LerpUnclamped(_minValue, _maxValue, Clamp01(normalized)));
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    if (whole) {
        _minValue = std::round(_minValue);
        _maxValue = std::round(_maxValue);
    }
    SetValue(_value);
}

void Slider::SetFillImage(Handle<Image> image) {
    _fillImage = image;
    RefreshFill();
}

float Slider::Constrain(float value) const {
    if (std::isnan(value)) {
        return _minValue;
    }
    const float rounded = _wholeNumbers ? std::round(value) : value;
    return Clamp(rounded, _minValue, _maxValue);
}

void Slider::RefreshFill() const {
    if (Image* image = _fillImage.get()) {
        image->SetFillAmount(NormalizedValue());
    }
}

}  // namespace platform

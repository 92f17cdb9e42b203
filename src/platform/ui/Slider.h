#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace platform {


// A value between a minimum and a maximum, shown as a bar: the fill image,
// when there is one, shows the value's place in the range as its fill
// amount. The value always lies in the range; moving either end re-clamps it.
class Slider final : public Component {
public:
    static void Describe(TypeSchema<Slider>& schema) {
        schema.Field("_minValue", &Slider::_minValue)
            .Field("_maxValue", &Slider::_maxValue)
            .Field("_value", &Slider::_value)
            .Field("_wholeNumbers", &Slider::_wholeNumbers)
            .Field("_fillImage", &Slider::_fillImage);
    }

    // Authored values obey the same rules as set ones.
    void Awake() override { SetValue(_value); }

    float MinValue() const { return _minValue; }
    void SetMinValue(float min);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float max);
    float Value() const { return _value; }
    // Clamped to the range (the minimum wins when min > max), rounded to a
    // whole number when WholeNumbers is set; NaN reads as the minimum.
    void SetValue(float value);
    // Where the value lies in the range, 0..1; 0 for an empty range.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool WholeNumbers() const { return _wholeNumbers; }
    // Turning it on rounds the value and both ends of the range.
    void SetWholeNumbers(bool whole);

    Handle<Image> FillImage() const { return _fillImage; }
    void SetFillImage(Handle<Image> image);

private:
    float Constrain(float value) const;
    void RefreshFill() const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Handle<Image> _fillImage;
};

}  // namespace platform

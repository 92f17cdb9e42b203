#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/UiShape.h"

#include <utility>

namespace platform {

// A picture filling its rectangle; the fill amount shows a part of it, which
// is how bars (health, heat, loading) are drawn. Clips animate the fill. An
// image with a shape (`_shape`: rings, bars, polygons) draws that shape in
// its rectangle instead, whole, in its colour; it is still hit by its
// rectangle.
class Image final : public Graphic, public FillAnimated {
public:
    using Super = Graphic;
    static void Describe(TypeSchema<Image>& schema) {
        schema.Field("_fillAmount", &Image::_fillAmount).Field("_shape", &Image::_shape);
    }

    float FillAmount() const { return _fillAmount; }
    // Kept within 0..1; NaN reads as 0.
    void SetFillAmount(float amount);
    float AnimatedFill() const override { return _fillAmount; }
    void SetAnimatedFill(float amount) override { SetFillAmount(amount); }
    const UiShape& Shape() const { return _shape; }
    void SetShape(UiShape shape) { _shape = std::move(shape); }

private:
    float _fillAmount = 1.0f;
    UiShape _shape;
};

}  // namespace platform

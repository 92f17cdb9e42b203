#pragma once

#include "platform/ui/Graphic.h"

namespace platform {

// A picture filling its rectangle; the fill amount shows a part of it, which
// is how bars (health, heat, loading) are drawn. Clips animate the fill.
class Image final : public Graphic, public FillAnimated {
public:
    using Super = Graphic;
    static void Describe(TypeSchema<Image>& schema) { schema.Field("_fillAmount", &Image::_fillAmount); }

    float FillAmount() const { return _fillAmount; }
    // Kept within 0..1; NaN reads as 0.
    void SetFillAmount(float amount);
    float AnimatedFill() const override { return _fillAmount; }
    void SetAnimatedFill(float amount) override { SetFillAmount(amount); }

private:
    float _fillAmount = 1.0f;
};

}  // namespace platform

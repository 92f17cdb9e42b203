/*
 * Tests for NaN before clamping, because ordered comparisons with NaN are false.
 */
#include "platform/ui/Image.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace platform {

void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : Clamp01(amount); }

}  // namespace platform

#pragma once

#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"

#include <vector>

namespace Implementations::UI {

// Tints every living image of a bar with one colour. A bar's images are its
// tinted parts (fill, frame); one that has gone is passed over.
inline void TintImages(const std::vector<platform::Handle<platform::Image>>& images, const platform::Color& color) {
    for (const auto& handle : images) {
        if (platform::Image* image = handle.get()) {
            image->SetColor(color);
        }
    }
}

}  // namespace Implementations::UI

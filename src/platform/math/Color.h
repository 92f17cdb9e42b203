#pragma once

namespace platform {

// A linear RGBA colour, each channel 0 to 1 (values outside are kept as authored).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform

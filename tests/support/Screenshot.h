#pragma once

// The reader's declarations; a test file that includes this compiles the
// reader itself (STB_IMAGE_IMPLEMENTATION), once per test program.
#include <stb/stb_image.h>

#include <cstddef>
#include <filesystem>
#include <memory>

namespace testing_support {

// A picture the game wrote, read back from its PNG as 8-bit RGB; without
// pixels when there is no such picture.
struct Screenshot {
    explicit Screenshot(const std::filesystem::path& png) {
        int channels = 0;
        pixels.reset(stbi_load(png.string().c_str(), &width, &height, &channels, 3));
    }

    // The colour at screen point (x, y), counted from the top-left, as the picture is stored.
    const unsigned char* FromTop(int x, int y) const {
        return pixels.get() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    }
    // The colour at screen point (x, y), counted from the bottom-left, as the game lays out.
    const unsigned char* FromBottom(int x, int y) const { return FromTop(x, height - 1 - y); }

    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

}  // namespace testing_support

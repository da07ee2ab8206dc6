#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A small picture held in memory: row-major 0xAARRGGBB pixels, alpha 0 is transparent.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

}  // namespace platform

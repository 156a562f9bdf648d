#pragma once

#include <cstdint>

namespace app {

// A colour of three channels, red, green and blue, each 0 to 255.
struct RgbColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

} // namespace app

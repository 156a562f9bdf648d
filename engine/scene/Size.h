#pragma once
// A width and height in design units.

namespace engine {

struct Size {
    double width = 0.0;
    double height = 0.0;

    constexpr Size() = default;
    constexpr Size(double w, double h) : width(w), height(h) {}

    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr bool isZero() const { return width == 0.0 && height == 0.0; }
};

}  // namespace engine

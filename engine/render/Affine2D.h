#pragma once
// A 2D affine map in design coordinates (origin bottom left, y up):
//   x' = a*x + c*y + tx,  y' = b*x + d*y + ty.

#include <cmath>

namespace engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    struct Point {
        float x = 0, y = 0;
    };

    Point apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }

    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    Affine2D operator*(const Affine2D& inner) const {
        return {a * inner.a + c * inner.b,       b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,       b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    // No rotation or skew: a local rectangle stays an axis-aligned one.
    bool isAxisAligned() const { return b == 0 && c == 0; }

    static Affine2D translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2D scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise by `degrees`, as node rotation turns on screen.
    static Affine2D rotateClockwise(float degrees) {
        const float r = -degrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

}  // namespace engine

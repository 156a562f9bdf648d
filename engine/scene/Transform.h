#pragma once
// A 2D affine transform:
//   x' = a*x + c*y + tx
//   y' = b*x + d*y + ty
// Composition reads right to left: (A * B).apply(p) == A.apply(B.apply(p)).

#include "engine/scene/Rect.h"
#include "engine/scene/Vec2.h"

namespace engine {

struct Transform {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    static constexpr Transform identity() { return {}; }
    static Transform translation(double x, double y);
    static Transform scaling(double sx, double sy);
    // Clockwise by the given degrees, as the game turns things (y points up).
    static Transform rotationClockwise(double degrees);

    Transform operator*(const Transform& r) const {
        Transform t;
        t.a = a * r.a + c * r.b;
        t.b = b * r.a + d * r.b;
        t.c = a * r.c + c * r.d;
        t.d = b * r.c + d * r.d;
        t.tx = a * r.tx + c * r.ty + tx;
        t.ty = b * r.tx + d * r.ty + ty;
        return t;
    }
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The inverse; a singular transform (a zero scale) inverts to one that
    // maps everything to the origin rather than to infinities.
    Transform inverse() const;
    // Smallest axis-aligned rectangle holding the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
    bool isInvertible() const { return a * d - b * c != 0.0; }
};

}  // namespace engine

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Transform Transform::translation(double x, double y) {
    Transform t;
    t.tx = x;
    t.ty = y;
    return t;
}

Transform Transform::scaling(double sx, double sy) {
    Transform t;
    t.a = sx;
    t.d = sy;
    return t;
}

Transform Transform::rotationClockwise(double degrees) {
    // Whole quarter turns come out exact, so a node turned by 90 degrees
    // lands on whole coordinates.
    double s = 0.0;
    double c = 1.0;
    const double quarter = degrees / 90.0;
    if (quarter == std::floor(quarter) && std::abs(quarter) < 1e15) {
        const long long q = ((static_cast<long long>(quarter) % 4) + 4) % 4;
        const double sines[4] = {0.0, 1.0, 0.0, -1.0};
        const double cosines[4] = {1.0, 0.0, -1.0, 0.0};
        s = sines[q];
        c = cosines[q];
    } else {
        const double rad = degrees * std::numbers::pi / 180.0;
        s = std::sin(rad);
        c = std::cos(rad);
    }
    Transform t;
    t.a = c;
    t.b = -s;
    t.c = s;
    t.d = c;
    return t;
}

Transform Transform::inverse() const {
    const double det = a * d - b * c;
    if (det == 0.0 || !std::isfinite(det)) {
        Transform zero;
        zero.a = zero.d = 0.0;
        return zero;
    }
    Transform t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    t.tx = (c * ty - d * tx) / det;
    t.ty = (b * tx - a * ty) / det;
    return t;
}

Rect Transform::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                       apply({r.maxX(), r.maxY()})};
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine

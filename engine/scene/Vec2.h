#pragma once
// A point or offset in the plane, in design units (y grows upwards).

#include <cmath>

namespace engine {

struct Vec2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vec2() = default;
    constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(double s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    double length() const { return std::hypot(x, y); }
    double distance(const Vec2& o) const { return (*this - o).length(); }
    // Point between a and b at fraction t (0 gives a, 1 gives exactly b).
    static Vec2 lerp(const Vec2& a, const Vec2& b, double t) {
        if (t >= 1.0) return b;
        return a + (b - a) * t;
    }
};

}  // namespace engine

/*
 * Maps linear progress to eased progress with one stateless formula per curve, pinned to 0 and 1
 * at the ends; back and elastic curves leave that range in between.
 */
#include "engine/action/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;
// Makes BackIn dip to about -0.1 near t = 0.42, and BackOut rise to about 1.1 near t = 0.58.
constexpr double kBackOvershoot = 1.70158;

// Four parabolas of equal curvature that meet at 1; the later three bottom out at 0.75, 0.9375 and
// 0.984375.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

}  // namespace

double ease(EaseType type, double t, double parameter) {
    if (t <= 0.0) return 0.0;
    // Some formulas miss their ends: ElasticOut with period 0.3 would give about 1.0005 at t = 1.
    if (t >= 1.0) return 1.0;
    const double period = parameter > 0.0 ? parameter : 0.3;
    switch (type) {
    case EaseType::Linear:
        return t;
    case EaseType::SineIn:
        return 1.0 - std::cos(t * kPi / 2);
    case EaseType::SineOut:
        return std::sin(t * kPi / 2);
    case EaseType::SineInOut:
        return -0.5 * (std::cos(kPi * t) - 1.0);
    case EaseType::BackIn:
        return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case EaseType::BackOut: {
        const double u = t - 1.0;
        return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1.0;
    }
    case EaseType::ElasticIn: {
        const double s = period / 4;
        const double u = t - 1.0;
        return -std::pow(2.0, 10 * u) * std::sin((u - s) * kPi * 2 / period);
    }
    case EaseType::ElasticOut: {
        // A quarter period of shift starts the sine at -1, so the curve leaves from 0.
        const double s = period / 4;
        return std::pow(2.0, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1.0;
    }
    case EaseType::ExponentialIn:
        return std::pow(2.0, 10 * (t - 1.0));
    case EaseType::ExponentialOut:
        return 1.0 - std::pow(2.0, -10 * t);
    case EaseType::QuadraticIn:
        return t * t;
    case EaseType::QuadraticOut:
        return -t * (t - 2.0);
    case EaseType::QuadraticInOut:
        return t < 0.5 ? 2 * t * t : -1.0 + (4.0 - 2 * t) * t;
    case EaseType::CubicIn:
        return t * t * t;
    case EaseType::CubicOut: {
        const double u = t - 1.0;
        return u * u * u + 1.0;
    }
    case EaseType::CubicInOut:
        // Both halves meet at 0.5; t = 0.75 gives -0.25 * 0.25 + 1 = 0.9375.
        return t < 0.5 ? 4 * t * t * t : (t - 1.0) * (2 * t - 2.0) * (2 * t - 2.0) + 1.0;
    case EaseType::BounceOut:
        return bounceOut(t);
    }
    // A type without a case above runs linearly.
    return t;
}

}  // namespace engine

#pragma once
// Easing curves: progress t in [0, 1] to eased progress. Every curve gives
// exactly 0 at 0 and exactly 1 at 1; back and elastic overshoot between.

namespace engine {

enum class EaseType {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    ElasticIn,   // parameter: period (0.3 when 0 or less)
    ElasticOut,  // parameter: period (0.3 when 0 or less)
    ExponentialIn,
    ExponentialOut,
    QuadraticIn,
    QuadraticOut,
    QuadraticInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BounceOut,
};

double ease(EaseType type, double t, double parameter = 0.0);

}  // namespace engine

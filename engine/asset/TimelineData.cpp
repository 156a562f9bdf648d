/*
 * Looks up named segments and evaluates key-frame lists at a fractional frame. The blended kinds
 * share sample(), which finds the key at or before the frame and mixes it with the next one;
 * booleans and pictures take that key's value unmixed. The binary search relies on keys sorted by
 * frame.
 */
#include "engine/asset/TimelineData.h"

#include <algorithm>
#include <cmath>

namespace engine {

const TimelineSegment* TimelineData::findSegment(std::string_view name) const {
    // With duplicate names the first wins. The pointer refers into segments and is invalid once
    // that vector changes.
    for (const auto& s : segments)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {

// Index of the last key at or before `frame`, or -1 when frame precedes all.
// A tiny tolerance keeps accumulated frame time from missing a key it sits on.
template <class T>
long keyAtOrBefore(const std::vector<KeyFrame<T>>& keys, double frame) {
    // upper_bound finds the first key after the frame, so one less is the wanted index. Keys at 0,
    // 10, 20 and frame 10 give 2 - 1 = 1; of several keys on one frame, the last is chosen.
    auto it = std::upper_bound(keys.begin(), keys.end(), frame + 1e-9,
                               [](double f, const KeyFrame<T>& k) { return f < k.frame; });
    return static_cast<long>(it - keys.begin()) - 1;
}

template <class T, class Blend>
T sample(const std::vector<KeyFrame<T>>& keys, double frame, Blend blend) {
    if (keys.empty()) return T{};
    long i = keyAtOrBefore(keys, frame);
    if (i < 0) return keys.front().value;
    const auto& a = keys[static_cast<std::size_t>(i)];
    if (static_cast<std::size_t>(i) + 1 >= keys.size() || a.step) return a.value;
    const auto& b = keys[static_cast<std::size_t>(i) + 1];
    const double span = static_cast<double>(b.frame) - static_cast<double>(a.frame);
    // Guards the division below against keys that share a frame or run backwards.
    if (span <= 0) return b.value;
    // The search tolerance can pick a key slightly after the frame, which makes t a tiny negative
    // number; the clamp turns it into 0.
    const double t = std::clamp((frame - a.frame) / span, 0.0, 1.0);
    return blend(a.value, b.value, t);
}

// Returns b itself at the end, as a + (b - a) can miss it by a rounding error.
double lerp(double a, double b, double t) { return t >= 1.0 ? b : a + (b - a) * t; }

std::uint8_t lerpChannel(std::uint8_t a, std::uint8_t b, double t) {
    // Rounds to nearest, halves upwards: 10 to 20 at t = 0.25 is 12.5, stored as 13.
    return static_cast<std::uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
}

}  // namespace

Vec2 sampleVec2(const std::vector<KeyFrame<Vec2>>& keys, double frame) {
    return sample(keys, frame, [](const Vec2& a, const Vec2& b, double t) { return Vec2::lerp(a, b, t); });
}

double sampleNumber(const std::vector<KeyFrame<double>>& keys, double frame) {
    return sample(keys, frame, [](double a, double b, double t) { return lerp(a, b, t); });
}

Color3 sampleColor(const std::vector<KeyFrame<Color3>>& keys, double frame) {
    return sample(keys, frame, [](const Color3& a, const Color3& b, double t) {
        return Color3(lerpChannel(a.r, b.r, t), lerpChannel(a.g, b.g, t), lerpChannel(a.b, b.b, t));
    });
}

bool sampleBool(const std::vector<KeyFrame<bool>>& keys, double frame) {
    // No keys reads as true, unlike the blended kinds, which give a default value.
    if (keys.empty()) return true;
    long i = keyAtOrBefore(keys, frame);
    return keys[static_cast<std::size_t>(std::max(i, 0L))].value;
}

const PictureKey& samplePicture(const std::vector<KeyFrame<PictureKey>>& keys, double frame) {
    // Static because the function returns a reference, which must outlive the call when there are
    // no keys.
    static const PictureKey none;
    if (keys.empty()) return none;
    long i = keyAtOrBefore(keys, frame);
    return keys[static_cast<std::size_t>(std::max(i, 0L))].value;
}

}  // namespace engine

/*
 * Checks the easing function on its own, without nodes or frames: fixed points that the listed
 * curves share, one value in the middle that tells their shapes apart, and the effect of the
 * elastic period.
 */
#include "engine/action/Easing.h"

#include <gtest/gtest.h>

#include <vector>

using engine::EaseType;

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndHasItsShape) {
    struct Case {
        EaseType type;
        const char* name;
        double half;  // value at t = 0.5
    };
    // Middle values follow from the formulas: quadratic out is 1 - 0.5 * 0.5 = 0.75, exponential
    // in is 2 to the power -5 = 0.03125. Back and elastic curves leave the range 0 to 1, so
    // callers must not expect clamped results.
    const std::vector<Case> cases = {
        {EaseType::Linear, "linear", 0.5},
        {EaseType::SineIn, "sine in", 0.2928932188134524},
        {EaseType::SineOut, "sine out", 0.7071067811865476},
        {EaseType::SineInOut, "sine in-out", 0.5},
        {EaseType::BackIn, "back in", -0.0876975},
        {EaseType::BackOut, "back out", 1.0876975},
        {EaseType::ElasticIn, "elastic in", -0.015625},
        {EaseType::ElasticOut, "elastic out", 1.015625},
        {EaseType::ExponentialIn, "expo in", 0.03125},
        {EaseType::ExponentialOut, "expo out", 0.96875},
        {EaseType::QuadraticIn, "quad in", 0.25},
        {EaseType::QuadraticOut, "quad out", 0.75},
        {EaseType::QuadraticInOut, "quad in-out", 0.5},
        {EaseType::CubicIn, "cubic in", 0.125},
        {EaseType::CubicOut, "cubic out", 0.875},
        {EaseType::CubicInOut, "cubic in-out", 0.5},
        {EaseType::BounceOut, "bounce out", 0.765625},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly because actions rely on them to land on their end values;
        // input beyond 1 counts as 1.
        EXPECT_EQ(engine::ease(c.type, 0.0), 0.0);
        EXPECT_EQ(engine::ease(c.type, 1.0), 1.0);
        EXPECT_EQ(engine::ease(c.type, 1.5), 1.0);
        EXPECT_NEAR(engine::ease(c.type, 0.5), c.half, 1e-6);
        // Close to the end the curves settle onto 1.
        EXPECT_NEAR(engine::ease(c.type, 0.9999), 1.0, 5e-3);
    }
}

TEST(EasingTest, ElasticPeriodChangesTheWobble) {
    const double standard = engine::ease(EaseType::ElasticOut, 0.2, 0.3);
    EXPECT_EQ(engine::ease(EaseType::ElasticOut, 0.2), standard);  // 0.3 is the default
    // A negative period falls back to the default.
    EXPECT_EQ(engine::ease(EaseType::ElasticOut, 0.2, -1), standard);
    EXPECT_NE(engine::ease(EaseType::ElasticOut, 0.2, 0.45), standard);
}

/*
 * Checks small helpers for choosing between two values, reading hex colours, merging records and
 * telling a tap from a slide. The last group shares the global SCROLL_EVENT_STATUS: the scroll
 * view's calls write it and a node's calls read it, so the order of calls decides the outcome.
 */
#include "app/framework/util/NodeHelpers.h"

#include <gtest/gtest.h>

using core::Value;

TEST(NodeHelpers, Calc3TakesOnlyTheBooleanTrue) {
    EXPECT_EQ(app::CALC_3(true, 600, 118), 600);
    EXPECT_EQ(app::CALC_3(false, 600, 118), 118);
    // There is no truthiness here: 1, the text "true" and a record all pick the second value.
    EXPECT_EQ(app::CALC_3(1, 600, 118), 118);
    EXPECT_EQ(app::CALC_3("true", 600, 118), 118);
    EXPECT_EQ(app::CALC_3(Value(), 600, 118), 118);
    EXPECT_EQ(app::CALC_3(Value::record(), 600, 118), 118);
    EXPECT_EQ(app::CALC_3(true, Value("a"), Value(2)), Value("a"));
    EXPECT_EQ(app::CALC_3(0, Value("a"), Value(2)), Value(2));
}

TEST(NodeHelpers, ToColorReadsSixHexDigits) {
    using app::RgbColor;
    EXPECT_EQ(app::TOCOLOR("FF8000"), (RgbColor{255, 128, 0}));
    EXPECT_EQ(app::TOCOLOR("ff8000"), (RgbColor{255, 128, 0}));
    EXPECT_EQ(app::TOCOLOR("zz0000"), (RgbColor{0, 0, 0}));
    // A character that is no hex digit counts as 0 in its place, so "1G" is 1 x 16 + 0 = 16.
    EXPECT_EQ(app::TOCOLOR("1G2h3Z"), (RgbColor{16, 32, 48}));
    EXPECT_EQ(app::TOCOLOR(std::string("00ff7f")), (RgbColor{0, 255, 127}));
    // A wrong length or a non-text value gives no colour; 123456 has six digits but is a number.
    for (const Value& bad :
         {Value(), Value("FF800"), Value("#FF8000"), Value("FF80000"), Value(""), Value(123456)}) {
        EXPECT_FALSE(app::TOCOLOR(bad).has_value()) << bad.dump();
    }
    // Length is counted in bytes: two two-byte characters and two digits.
    EXPECT_TRUE(app::TOCOLOR("\xC3\xA9\xC3\xA9"
                             "00")
                    .has_value());
}

TEST(NodeHelpers, ExtendOverwritesIntoTheSameRecord) {
    Value target = Value::record({{"a", 1}, {"b", 2}});
    Value out = app::EXTEND(target, Value::record({{"b", 20}, {"c", 30}}));
    EXPECT_TRUE(out.sameAs(target));
    EXPECT_EQ(target, Value::record({{"a", 1}, {"b", 20}, {"c", 30}}));
    app::EXTEND(target, Value());
    EXPECT_EQ(target.size(), 3u);
    // Merging a record into itself must not grow it or upset the walk over its entries.
    app::EXTEND(target, target);
    EXPECT_EQ(target.size(), 3u);
}

TEST(NodeHelpers, SlideGuardLetsOnlyATapThrough) {
    // The status outlives a test, so it is set before use.
    app::SCROLL_EVENT_STATUS = 0;
    EXPECT_TRUE(app::NODE_EVENT_SCROLL_SLIDE("began"));
    EXPECT_TRUE(app::NODE_EVENT_SCROLL_SLIDE("moved"));
    EXPECT_FALSE(app::NODE_EVENT_SCROLL_SLIDE("ended")) << "a tap goes through";

    EXPECT_TRUE(app::SCROLL_EVENT_SLIDE("began"));
    EXPECT_FALSE(app::SCROLL_EVENT_SLIDE("moved"));
    EXPECT_EQ(app::SCROLL_EVENT_STATUS, -1);
    EXPECT_TRUE(app::NODE_EVENT_SCROLL_SLIDE("ended")) << "the end of a slide is no tap";
    app::SCROLL_EVENT_SLIDE("ended");
    EXPECT_EQ(app::SCROLL_EVENT_STATUS, 0);
    EXPECT_FALSE(app::NODE_EVENT_SCROLL_SLIDE("ended"));
}

/*
 * Checks number texts in both directions: amounts written with thousands commas, and labels read
 * back to numbers. The two functions have to fit each other, since a whole amount sent through
 * both must return as the same integer. Month names and the dollar text are covered at the end.
 */
#include "app/ext/number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using app::number::commaSeperate;
using app::number::deleteCommaSepeate;
using core::Value;

TEST(Number, CommaSeperateGroupsTheLeadingDigits) {
    struct Case {
        Value in;
        const char* out;
    };
    // The rule is an optional minus, then the first run of digits in groups of three, then the
    // rest unchanged. In "1,000" that run is just "1", so grouped text stays as it is, and "+1234"
    // does not start with a digit or minus, so it has no run to group.
    const Case cases[] = {
        {0, "0"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {666666, "666,666"},
        {-1000, "-1,000"},
        {-1000000, "-1,000,000"},
        {1234567, "1,234,567"},
        {std::int64_t{1'000'000'000'000}, "1,000,000,000,000"},
        {std::int64_t{123'456'789'012'345'678}, "123,456,789,012,345,678"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
        // Whole doubles are written with every digit, never in exponent form.
        {1e12, "1,000,000,000,000"},
        {1e15, "1,000,000,000,000,000"},
        {1e20, "100,000,000,000,000,000,000"},
        {3.0, "3"},
        {-0.0, "0"},
        // Fractions: shortest text that reads back, the fraction untouched.
        {1000.25, "1,000.25"},
        {-1234.5, "-1,234.5"},
        {0.1, "0.1"},
        {1234567.125, "1,234,567.125"},
        {0.0000001, "0.0000001"},
        // Texts are grouped as they stand.
        {"1234", "1,234"},
        {"-1234567", "-1,234,567"},
        {"1234.5678", "1,234.5678"},
        {"12345abc", "12,345abc"},
        {"1,000", "1,000"},
        {"abc", "abc"},
        {"", ""},
        {"+1234", "+1234"},
        {"--1234", "--1234"},
        {"1e+14", "1e+14"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commaSeperate(c.in), c.out) << c.in.dump();
    }
    // The largest unsigned 64-bit number is above the signed range, so a detour through int64
    // would show a wrong amount.
    EXPECT_EQ(commaSeperate(std::numeric_limits<std::uint64_t>::max()), "18,446,744,073,709,551,615");
    EXPECT_EQ(commaSeperate(1234567), "1,234,567");
    EXPECT_EQ(commaSeperate(2500.5f), "2,500.5");
}

TEST(Number, DeleteCommaSepeateReadsLabelsBack) {
    EXPECT_EQ(deleteCommaSepeate("666,666"), Value(666666));
    // A label without point or exponent has to come back as an integer; "1e3" gives a double even
    // though it is whole.
    EXPECT_TRUE(deleteCommaSepeate("666,666").isInt());
    EXPECT_EQ(deleteCommaSepeate("-1,000,000"), Value(-1000000));
    EXPECT_EQ(deleteCommaSepeate("1,000.25"), Value(1000.25));
    EXPECT_EQ(deleteCommaSepeate(" 42 "), Value(42));
    EXPECT_EQ(deleteCommaSepeate("+7"), Value(7));
    EXPECT_EQ(deleteCommaSepeate(1500), Value(1500));
    EXPECT_EQ(deleteCommaSepeate("1e3"), Value(1000.0));
    EXPECT_EQ(deleteCommaSepeate(".5"), Value(0.5));
    EXPECT_EQ(deleteCommaSepeate("5."), Value(5.0));
    // 20 digits do not fit 64 bits: a double, not a wrapped integer.
    EXPECT_TRUE(deleteCommaSepeate("99,999,999,999,999,999,999").isDouble());
    // The whole text must be a number once commas and outer spaces are gone. "," leaves nothing,
    // "12a" has a tail, and "1e999" is too large for a double.
    for (const char* bad :
         {"", ",", "abc", "12a", "1.2.3", "-", "inf", "nan", "0x10", "1e", "1e999", " , "}) {
        EXPECT_TRUE(deleteCommaSepeate(bad).isAbsent()) << bad;
    }
    EXPECT_TRUE(deleteCommaSepeate(Value()).isAbsent());
}

TEST(Number, EveryWholeAmountSurvivesTheRoundTrip) {
    // 2^53 + 1 is the first whole number a double cannot hold, so reading through a double would
    // return 2^53. The smallest int64 has no positive counterpart, which breaks code that reads
    // the digits first and negates afterwards.
    const std::int64_t amounts[] = {0,
                                    1,
                                    -1,
                                    999,
                                    1000,
                                    -999999,
                                    123456789,
                                    1'000'000'000'000,
                                    999'999'999'999'999,
                                    (std::int64_t{1} << 53) + 1,
                                    std::numeric_limits<std::int64_t>::max(),
                                    std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t n : amounts) {
        Value back = deleteCommaSepeate(commaSeperate(n));
        ASSERT_TRUE(back.isInt()) << n;
        EXPECT_EQ(back.asInt(), n);
    }
}

TEST(Number, MonthsAndCurrency) {
    EXPECT_EQ(app::number::toMonth(1), "January");
    EXPECT_EQ(app::number::toMonth("12"), "December");
    EXPECT_EQ(app::number::toMonth(3.0), "March");
    // The month must be a whole number from 1 to 12. A fraction is not rounded, and true does not
    // count as 1.
    for (const Value& bad : {Value(0), Value(13), Value(2.5), Value("x"), Value(), Value(true)}) {
        EXPECT_FALSE(app::number::toMonth(bad).has_value()) << bad.dump();
    }
    // The amount is taken as whole dollars, not cents: 1999 becomes "$1,999".
    EXPECT_EQ(app::number::tocurrency(1999), "$1,999");
}

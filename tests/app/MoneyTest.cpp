/*
 * Pins down how prices, bonus fractions and discounts turn into whole numbers and texts. Inputs go
 * in as Value, so one table column can mix numbers, text and absent values. The checks with a bare
 * cast show the cent or coin that cutting a double loses and the helpers must keep.
 */
#include "app/ext/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

using core::Value;
namespace money = app::money;

// The amounts that doubles get wrong when multiplied and cut: each is read
// to the cent once and worked in whole numbers after that.
TEST(Money, PricesAndFractionsAreReadToTheCentOnce) {
    struct Case {
        Value in;
        std::int64_t cents;
    };
    // Half a cent rounds up: 0.125 is exact in binary, so 12.5 cents must become 13. Text, absent
    // and non-finite input count as 0.
    const Case cases[] = {
        {19.99, 1999},
        {4.99, 499},
        {0.29, 29},
        {0.57, 57},
        {0.15, 15},
        {1.5, 150},
        {1, 100},
        {0, 0},
        {-2.5, -250},
        {0.125, 13},
        {Value(), 0},
        {"4.99", 0},
        {std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.dump());
        EXPECT_EQ(money::cents(c.in), c.cents);
    }
    // What the doubles give, for the record.
    EXPECT_EQ(static_cast<std::int64_t>(19.99 * 100), 1998);
    EXPECT_EQ(static_cast<std::int64_t>(0.29 * 100), 28);
}

TEST(Money, TheRoundingTable) {
    // VIP points, bonus percents, whole dollars.
    EXPECT_EQ(money::cents(Value(19.99)), 1999);
    EXPECT_EQ(money::percentText(0.29), "29%");
    EXPECT_EQ(money::percentText(0.57), "57%");
    EXPECT_EQ(money::percentText(0.5), "50%");
    EXPECT_EQ(money::percentText(Value()), "0%");
    EXPECT_EQ(money::dollarsUp(4.99), 5);
    EXPECT_EQ(money::dollarsUp(5.0), 5);
    EXPECT_EQ(money::dollarsUp(0.01), 1);
    EXPECT_EQ(money::dollarsUp(0), 0);

    // Coins with bonus: exact, and the shop's total rounded down.
    struct Bonus {
        std::int64_t coins;
        Value free;
        Value exact;
        std::int64_t down;
    };
    // 50 coins with 0.15 free make 57.5, so the exact column keeps the half and the down column
    // holds 57. An absent fraction adds nothing.
    const Bonus bonuses[] = {
        {100, 0.15, 115, 115},    {200, 0.15, 230, 230},   {700, 0.15, 805, 805},
        {1000, 0.25, 1250, 1250}, {50, 0.15, 57.5, 57},    {500, 1.5, 1250, 1250},
        {100, Value(), 100, 100}, {3000, 2.0, 9000, 9000}, {0, 0.3, 0, 0},
    };
    for (const auto& b : bonuses) {
        SCOPED_TRACE(b.coins);
        EXPECT_EQ(money::withBonus(b.coins, b.free), b.exact);
        EXPECT_EQ(money::withBonusDown(b.coins, b.free), b.down);
    }
    EXPECT_EQ(static_cast<std::int64_t>(100 * (1 + 0.15)), 114) << "what the doubles give";

    // Extra coins: coins x (1 + free) x factor.
    EXPECT_EQ(money::withBonusAndFactor(400, 1.5, 0.1), Value(100));
    EXPECT_EQ(money::withBonusAndFactor(5000, 0.1, 0.05), Value(275));
    EXPECT_EQ(money::withBonusAndFactor(2000, Value(), 0.05), Value(100));
    EXPECT_EQ(money::withBonusAndFactor(333, 0.1, 0.05), Value(18.315));
    // An absent factor gives 0, while an absent free share just means no bonus: 2000 x 1 x 0.05 =
    // 100.
    EXPECT_EQ(money::withBonusAndFactor(1000, 0.5, Value()), Value(0));

    // Price texts.
    EXPECT_EQ(money::priceText(4.99), "4.99");
    EXPECT_EQ(money::priceText(5), "5");
    EXPECT_EQ(money::priceText(4.5), "4.5");
    EXPECT_EQ(money::priceText(0.05), "0.05");
    // Unlike priceText, which drops trailing zeros, this one keeps two decimals.
    EXPECT_EQ(money::priceText2(4.99), "4.99");
    EXPECT_EQ(money::priceText2(5), "5.00");
    EXPECT_EQ(money::priceText2(0.5), "0.50");
    EXPECT_EQ(money::priceText2(Value()), "0.00");
}

TEST(Money, DiscountPercentsAreWholeOrNone) {
    struct Case {
        Value usd, buyprice;
        std::optional<std::int64_t> percent;
    };
    // The results fit the price difference in cents over the list price plus one cent: 999 - 499 =
    // 500 over 1000 is 50, while 999 - 500 = 499 over 1000 is 49.9, not whole, so there is no
    // percent. A list price of 0 gives none either.
    const Case cases[] = {
        {9.99, 4.99, 50},        {9.99, 1.99, 80},
        {9.99, 2.99, 70},        {19.99, 9.99, 50}, // doubles: 49.99...
        {9.99, 9.99, 0},         {9.99, 5.0, std::nullopt},
        {0, 0, std::nullopt},    {9.99, Value(), std::nullopt},
        {4.99, 4.99 - 5.0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usd.dump() + " " + c.buyprice.dump());
        EXPECT_EQ(money::discountPercent(c.usd, c.buyprice), c.percent);
    }
}

#pragma once
// Money: every amount the client works out for display from a price or a
// bonus fraction of the tables (VIP points, coins with bonus, extra coins,
// discount percentages, price texts).
//
// Prices and fractions arrive as doubles (4.99, 0.15), which are never
// exact; multiplied and cut in doubles they land a hair below the whole
// number (19.99 x 100 = 1998.9999...; 100 x 1.15 = 114.9999...). So each
// one is read once into whole hundredths (cents of a dollar, hundredths of
// a fraction: 19.99 -> 1999, 0.15 -> 15, 1.5 -> 150), rounded to the
// nearest, and everything after that is whole-number arithmetic. A fraction
// finer than a hundredth (0.125) is read to the nearest hundredth.
//
// Absent or non-numeric inputs count as 0, as every screen treats a
// missing price or bonus.

#include "core/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app::money {

// Whole hundredths of an amount, rounded to the nearest once: 19.99 ->
// 1999, 0.29 -> 29, 4.5 -> 450. Absent, non-numbers and non-finite numbers
// give 0.
std::int64_t cents(const core::Value& amount);
std::int64_t cents(double amount);

// The amount rounded up to a whole dollar: 4.99 -> 5, 5 -> 5, 0.01 -> 1.
std::int64_t dollarsUp(const core::Value& usd);

// A fraction as a whole percent: 0.29 -> 29, 0.5 -> 50, 1.5 -> 150.
std::int64_t percent(const core::Value& fraction);
// The same followed by "%": 0.29 -> "29%"; absent -> "0%".
std::string percentText(const core::Value& fraction);

// coins x (1 + free), exact: a whole number when it is one (100 with 0.15
// -> 115), else the nearest double (50 with 0.15 -> 57.5).
core::Value withBonus(std::int64_t coins, const core::Value& free);
// The same rounded down to whole coins (the shop's totals).
std::int64_t withBonusDown(std::int64_t coins, const core::Value& free);
// coins x (1 + free) x factor, exact as above (a VIP buyer's extra coins:
// 400 with 1.5 and 0.1 -> 100).
core::Value withBonusAndFactor(std::int64_t coins, const core::Value& free, const core::Value& factor);

// What a sale price takes off a list price, in percent of the list price
// rounded up to a whole dollar: (usd - buyprice) / ceil(usd) x 100, so 9.99
// and 4.99 give 50 and 19.99 and 9.99 give 50 too. None when that is not a
// whole percent, or for a list price of 0 or less.
std::optional<std::int64_t> discountPercent(const core::Value& usd, const core::Value& buyprice);

// Price texts from the cents of a price: the shortest ("4.99", "5", "4.5")
// and with two decimals ("4.99", "5.00"; the "$%.2f" of the shop's rows
// without the sign).
std::string priceText(const core::Value& price);
std::string priceText2(const core::Value& price);

} // namespace app::money

/*
 * Does price and bonus arithmetic in whole hundredths. cents() is the single entry from table
 * values to integers; the other functions multiply, divide or format its result, and products that
 * leave 64 bits fall back to doubles. Nothing here keeps state.
 */
#include "app/ext/money.h"

#include <cmath>
#include <limits>

namespace app::money {

namespace {

constexpr std::int64_t kHundred = 100;

// The exact quotient of a whole numerator by a power of 100: an integer
// when it divides, else the nearest double.
core::Value quotient(std::int64_t numerator, std::int64_t denominator) {
    // 11500 over 100 gives the integer 115, while 5750 over 100 gives the double 57.5, so callers
    // must expect either kind of number.
    if (numerator % denominator == 0)
        return numerator / denominator;
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

// a x b, or none when it leaves 64 bits.
std::optional<std::int64_t> times(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    // The builtin returns true on overflow, which is why the true branch gives none.
    if (__builtin_mul_overflow(a, b, &out))
        return std::nullopt;
    return out;
}

// Rounds toward minus infinity (integer division truncates toward zero).
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // For -499 and 100 the division gives -4 with a remainder, and the step down makes it -5.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::string twoDigits(std::int64_t n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

} // namespace

std::int64_t cents(double amount) {
    const double scaled = amount * 100.0;
    // Past this no double carries a cent anyway, and llround would overflow.
    constexpr double kLimit = 9.0e18;
    if (!std::isfinite(scaled) || scaled >= kLimit || scaled <= -kLimit)
        return 0;
    return std::llround(scaled);
}

std::int64_t cents(const core::Value& amount) {
    // Integers skip the double path, so large amounts lose no digits; one too large to multiply by
    // 100 counts as 0.
    if (amount.isInt()) {
        return times(amount.asInt(), kHundred).value_or(0);
    }
    if (amount.isDouble())
        return cents(amount.asDouble());
    return 0;
}

std::int64_t dollarsUp(const core::Value& usd) {
    // Rounding up is rounding down with the sign turned twice: 499 cents become -499, floor to -5,
    // and return as 5.
    return -floorDiv(-cents(usd), kHundred);
}

std::int64_t percent(const core::Value& fraction) {
    return cents(fraction);
}

std::string percentText(const core::Value& fraction) {
    return std::to_string(percent(fraction)) + "%";
}

core::Value withBonus(std::int64_t coins, const core::Value& free) {
    // The bonus becomes a rate in hundredths: 0.15 gives 115, and an absent bonus gives 100, which
    // leaves the coins unchanged.
    const std::int64_t rate = kHundred + cents(free);
    if (auto n = times(coins, rate))
        return quotient(*n, kHundred);
    return static_cast<double>(coins) * static_cast<double>(rate) / 100.0;
}

std::int64_t withBonusDown(std::int64_t coins, const core::Value& free) {
    const std::int64_t rate = kHundred + cents(free);
    if (auto n = times(coins, rate))
        return floorDiv(*n, kHundred);
    const double d = std::floor(static_cast<double>(coins) * static_cast<double>(rate) / 100.0);
    // The largest 64-bit integer becomes 2^63 as a double, one above the range, so the test needs
    // >= to keep the cast below defined.
    if (d >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    if (d <= static_cast<double>(std::numeric_limits<std::int64_t>::min()))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

core::Value withBonusAndFactor(std::int64_t coins, const core::Value& free, const core::Value& factor) {
    const std::int64_t rate = kHundred + cents(free);
    const std::int64_t share = cents(factor);
    if (auto n = times(coins, rate)) {
        // Two factors in hundredths make the scale 10000: 100 coins with 0.15 and 0.5 give 100 x
        // 115 x 50 = 575000, hence 57.5. Both products must fit, or the doubles below take over.
        if (auto m = times(*n, share))
            return quotient(*m, kHundred * kHundred);
    }
    return static_cast<double>(coins) * static_cast<double>(rate) * static_cast<double>(share) / 10000.0;
}

std::optional<std::int64_t> discountPercent(const core::Value& usd, const core::Value& buyprice) {
    const std::int64_t whole = dollarsUp(usd);
    // Also guards the remainder and the division below against a zero divisor.
    if (whole <= 0)
        return std::nullopt;
    // (usd - buyprice) in cents over whole dollars is already x 100.
    const std::int64_t off = cents(usd) - cents(buyprice);
    // 9.99 and 4.99 leave 500 cents over 10 dollars, exactly 50; 9.99 and 5.00 leave 499, which
    // does not divide, so there is no percentage.
    if (off % whole != 0)
        return std::nullopt;
    return off / whole;
}

std::string priceText(const core::Value& price) {
    const std::int64_t c = cents(price);
    // The sign is kept apart because -50 / 100 is 0 and would lose it; -0.5 thus reads "-0.5".
    const std::string sign = c < 0 ? "-" : "";
    const std::int64_t a = c < 0 ? -c : c;
    std::string text = sign + std::to_string(a / kHundred);
    const std::int64_t rest = a % kHundred;
    if (rest == 0)
        return text;
    // 450 cents drop the last zero and give "4.5", while 405 keep both digits and give "4.05".
    if (rest % 10 == 0)
        return text + "." + std::to_string(rest / 10);
    return text + "." + twoDigits(rest);
}

std::string priceText2(const core::Value& price) {
    const std::int64_t c = cents(price);
    const std::string sign = c < 0 ? "-" : "";
    const std::int64_t a = c < 0 ? -c : c;
    return sign + std::to_string(a / kHundred) + "." + twoDigits(a % kHundred);
}

} // namespace app::money

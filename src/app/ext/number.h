#pragma once
// Number texts: the comma-grouped coin format of every coin, win and price
// label, and reading such a label back before a count-up.
//
// Whole amounts are written with all their digits (never "1e+14"), over the
// whole 64-bit range; amounts with a fraction are written in the shortest
// plain decimal form that reads back to the same double ("1000.25", "0.1").

#include "core/Value.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app::number {

// The coin format. A number is first written as its decimal text; a text is
// taken unchanged. Then the leading run of digits (after an optional "-") is
// grouped by threes from its right end; whatever follows it stays as it is:
// 1000 -> "1,000", -1000000 -> "-1,000,000", 1000.25 -> "1,000.25",
// "12345abc" -> "12,345abc".
std::string commaSeperate(const core::Value& n);

template <std::integral T>
requires(!std::same_as<T, bool>) std::string commaSeperate(T n) {
    if constexpr (std::is_unsigned_v<T>) {
        return commaSeperate(core::Value(std::to_string(n)));
    } else {
        return commaSeperate(core::Value(static_cast<std::int64_t>(n)));
    }
}

template <std::floating_point T> std::string commaSeperate(T n) {
    return commaSeperate(core::Value(static_cast<double>(n)));
}

// The text of the argument with every "," removed, read as a number: an
// integer when it is one that fits 64 bits, a double otherwise; absent when
// the rest is not a number (an empty label, letters). "666,666" -> 666666.
core::Value deleteCommaSepeate(const core::Value& text);

// Reads a decimal number text (surrounding white space allowed, an optional
// sign, a fraction and an exponent): an integer when it has neither and fits
// 64 bits, else a finite double; absent for anything else.
core::Value fromText(std::string_view text);

// The decimal text of a number as the coin format starts from it: integers
// as they are, whole doubles without a fraction, others in the shortest plain
// form. Non-numbers give their display text.
std::string toText(const core::Value& n);

// 1..12 (a number or numeric text) -> "January".."December".
std::optional<std::string> toMonth(const core::Value& month);

// "$" followed by the coin format of the number.
std::string tocurrency(const core::Value& n);

} // namespace app::number

/*
 * Turns numbers into label text and label text back into numbers. Formatting goes through
 * toText(), with commaSeperate() and tocurrency() adding their marks to its result; reading goes
 * through fromText(), which deleteCommaSepeate() and toMonth() build on. Text that is no number
 * gives an absent value, not an error or a 0.
 */
#include "app/ext/number.h"

#include <array>
#include <charconv>
#include <cmath>

namespace app::number {

namespace {

bool isDigit(char c) {
    // Plain ASCII comparison: independent of the locale, and well defined for negative char
    // values, unlike std::isdigit.
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string fixedShortest(double d) {
    // Negative zero compares equal to 0 and so lands here too.
    if (d == 0) {
        return "0"; // never "-0" on a label
    }
    if (!std::isfinite(d)) {
        return core::formatDouble(d);
    }
    // Shortest round-trip in plain notation; 1e308 needs 309 digits.
    char buf[400];
    // to_chars writes no terminating zero, so the end comes from res.ptr. Tiny values need the
    // most room: 5e-324 takes 326 characters.
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

} // namespace

std::string toText(const core::Value& n) {
    if (n.isInt()) {
        return std::to_string(n.asInt());
    }
    if (n.isDouble()) {
        return fixedShortest(n.asDouble());
    }
    if (n.isAbsent()) {
        return "nil";
    }
    return n.toString();
}

std::string commaSeperate(const core::Value& n) {
    // A string is used as it stands, without a check that it is a number.
    std::string text = n.isString() ? n.asString() : toText(n);
    std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
    std::size_t run = 0;
    // Counts just the leading digits after a minus sign, so a fraction or an exponent is never
    // grouped, and text such as "nil" comes back unchanged.
    while (start + run < text.size() && isDigit(text[start + run])) {
        ++run;
    }
    // Works from the right, so the positions still to come do not shift: "1234567" becomes
    // "1234,567", then "1,234,567". A run of three or fewer gets no comma.
    while (run >= 4) {
        text.insert(start + run - 3, 1, ',');
        run -= 3;
    }
    return text;
}

core::Value fromText(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    std::string_view body = text;
    bool negative = false;
    // Takes one sign at most; in "+-5" the second one is no digit, and the text is refused below.
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // Validate the shape ourselves: from_chars alone would accept "inf",
    // "nan" and hexadecimal forms that no label means as an amount.
    std::size_t i = 0;
    std::size_t intDigits = 0;
    std::size_t fracDigits = 0;
    while (i < body.size() && isDigit(body[i])) {
        ++i;
        ++intDigits;
    }
    bool hasPoint = false;
    if (i < body.size() && body[i] == '.') {
        hasPoint = true;
        ++i;
        while (i < body.size() && isDigit(body[i])) {
            ++i;
            ++fracDigits;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
    if (intDigits + fracDigits == 0) {
        return {};
    }
    bool hasExponent = false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        hasExponent = true;
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < body.size() && isDigit(body[i])) {
            ++i;
            ++expDigits;
        }
        // An exponent mark must have digits after it, so "1e" and "1e+" are refused.
        if (expDigits == 0) {
            return {};
        }
    }
    // The whole text must be used up: "12abc" is refused, not read as 12.
    if (i != body.size()) {
        return {};
    }
    // from_chars takes a leading "-" but never "+".
    std::string_view signedText = negative ? text : body;
    // Whole numbers are tried as 64-bit integers first, which keeps digits a double would round
    // beyond 2^53. One out of range, such as "9223372036854775808", goes on to the double below.
    if (!hasPoint && !hasExponent) {
        std::int64_t v = 0;
        auto res = std::from_chars(signedText.data(), signedText.data() + signedText.size(), v);
        if (res.ec == std::errc() && res.ptr == signedText.data() + signedText.size()) {
            return v;
        }
    }
    double d = 0;
    auto res = std::from_chars(signedText.data(), signedText.data() + signedText.size(), d);
    // Out of range either way (1e999, 1e-999) is no amount anyone means.
    if (res.ec != std::errc() || res.ptr != signedText.data() + signedText.size() || !std::isfinite(d)) {
        return {};
    }
    return d;
}

core::Value deleteCommaSepeate(const core::Value& text) {
    std::string s = text.isString() ? text.asString() : toText(text);
    std::string digits;
    digits.reserve(s.size());
    // Commas are dropped wherever they stand, with no check of the grouping: "1,234" and "12,34"
    // both read as 1234.
    for (char c : s) {
        if (c != ',') {
            digits += c;
        }
    }
    return fromText(digits);
}

std::optional<std::string> toMonth(const core::Value& month) {
    static const std::array<const char*, 12> names{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    core::Value n = month.isString() ? fromText(month.asString()) : month;
    if (!n.isNumber()) {
        return std::nullopt;
    }
    double d = n.asDouble();
    // Keeps the index below within 0 to 11 and refuses fractions: 3 and "3" give "March", 2.5
    // gives none. NaN passes the first two tests but fails the last, as it equals nothing.
    if (d < 1 || d > 12 || d != std::floor(d)) {
        return std::nullopt;
    }
    return names[static_cast<std::size_t>(d) - 1];
}

std::string tocurrency(const core::Value& n) {
    std::string out = "$";
    out += commaSeperate(n);
    return out;
}

} // namespace app::number

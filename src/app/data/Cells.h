#pragma once
// Reading whole numbers out of table cells and reply fields, which may hold
// them as integers, as whole doubles or as decimal text ("3").

#include "core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace app::cells {

// The whole number a value holds, or nothing (fractions, other kinds and
// texts that are not a whole number give nothing).
inline std::optional<std::int64_t> wholeNumber(const core::Value& v) {
    if (v.isInt()) {
        return v.asInt();
    }
    if (v.isDouble()) {
        double d = v.asDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e18) {
            return static_cast<std::int64_t>(d);
        }
        return std::nullopt;
    }
    if (v.isString()) {
        std::string s = v.asString();
        std::size_t b = s.find_first_not_of(" \t");
        std::size_t e = s.find_last_not_of(" \t");
        if (b == std::string::npos) {
            return std::nullopt;
        }
        std::int64_t out = 0;
        const char* first = s.data() + b;
        const char* last = s.data() + e + 1;
        auto [ptr, ec] = std::from_chars(first, last, out);
        if (ec != std::errc() || ptr != last) {
            return std::nullopt;
        }
        return out;
    }
    return std::nullopt;
}

inline std::int64_t intOr(const core::Value& v, std::int64_t def) { return wholeNumber(v).value_or(def); }

// A list cell as a list; a single value becomes a list of one; absent stays
// an empty list.
inline core::Value asList(const core::Value& v) {
    if (v.isList()) {
        return v.clone();
    }
    if (v.isAbsent()) {
        return core::Value::list();
    }
    return core::Value::list({v});
}

} // namespace app::cells

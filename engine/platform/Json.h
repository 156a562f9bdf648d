#pragma once
// JSON text to and from Values (manifests, caches, settings files, error
// data). Whole numbers without a fraction or exponent read as integers, others
// as doubles, so 3 and 3.0 keep their kinds both ways. Object key order is
// kept; null reads as absent, so an object member that is null is no key at
// all (Values have no null), and of duplicate keys the last wins. Nesting is
// limited (kMaxDepth) so hostile input cannot exhaust the stack.
//
// Writing: absent, handles and callbacks write as null, non-finite doubles as
// null, bytes as a string (text that is not valid UTF-8 has the bad sequences
// replaced). Containers nested deeper than kMaxDepth (or a record that
// contains itself) write as null and are logged.

#include "core/Value.h"

#include <string>
#include <string_view>

namespace engine {

struct JsonResult {
    bool ok = false;
    core::Value value;
    std::string error;  // where and why parsing failed
};

class Json {
public:
    static constexpr int kMaxDepth = 256;

    static JsonResult parse(std::string_view text);
    // indent < 0 writes one line; otherwise pretty-printed with that indent.
    static std::string stringify(const core::Value& value, int indent = -1);
};

}  // namespace engine

#pragma once
// The quest service's session replies, which carry nothing the client keeps.
#include "core/Value.h"

#include <string_view>

namespace app {

class TaskParser {
public:
    static bool parse(const core::Value& payload);
    // The same for a payload whose reply name the caller has at hand.
    static bool parse(std::string_view replyName, const core::Value& payload);
};

} // namespace app

#pragma once
// "user.hoursRewardResp": every field of the payload over the hourly-reward
// record, so a field a later reply lacks keeps its earlier value.
#include "core/Value.h"

#include <string_view>

namespace app {

class HoursRewardParser {
public:
    static bool parse(const core::Value& payload);
    // The same for a payload whose reply name the caller has at hand.
    static bool parse(std::string_view replyName, const core::Value& payload);
};

} // namespace app

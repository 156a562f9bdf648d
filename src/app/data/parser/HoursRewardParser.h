#pragma once
// "user.hoursRewardResp": every field of the payload over the hourly-reward
// record, so a field a later reply lacks keeps its earlier value.
#include "core/Value.h"

namespace app {

class HoursRewardParser {
public:
    static bool parse(const core::Value& payload);
};

} // namespace app

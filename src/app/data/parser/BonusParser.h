#pragma once
// "user.bonusRewardResp": every field of the payload over the bonus record.
#include "core/Value.h"

#include <string_view>

namespace app {

class BonusParser {
public:
    static bool parse(const core::Value& payload);
    // The same for a payload whose reply name the caller has at hand.
    static bool parse(std::string_view replyName, const core::Value& payload);
};

} // namespace app

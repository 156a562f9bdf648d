#pragma once
// "user.spinStartResp": the spin result into SpinInfo. A result the model
// refuses (a matrix the reels cannot show) refuses the reply.
#include "core/Value.h"

#include <string_view>

namespace app {

class SpinParser {
public:
    static bool parse(const core::Value& payload);
    // The same for a payload whose reply name the caller has at hand.
    static bool parse(std::string_view replyName, const core::Value& payload);
};

} // namespace app

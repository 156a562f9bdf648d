#pragma once
// "user.spinStartResp": the spin result into SpinInfo. A result the model
// refuses (a matrix the reels cannot show) refuses the reply.
#include "core/Value.h"

namespace app {

class SpinParser {
public:
    static bool parse(const core::Value& payload);
};

} // namespace app

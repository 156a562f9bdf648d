#pragma once
// "user.bonusRewardResp": every field of the payload over the bonus record.
#include "core/Value.h"

namespace app {

class BonusParser {
public:
    static bool parse(const core::Value& payload);
};

} // namespace app

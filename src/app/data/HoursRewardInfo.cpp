#include "app/data/HoursRewardInfo.h"

namespace app {

HoursRewardInfo::HoursRewardInfo() : data(core::Value::record()) {}

bool HoursRewardInfo::fillData(const core::Value&) { return true; }

void HoursRewardInfo::destroy() { data = core::Value(); }

} // namespace app

#include "app/data/BonusInfo.h"

namespace app {

BonusInfo::BonusInfo() : data(core::Value::record()) {}

bool BonusInfo::fillData(const core::Value&) { return true; }

void BonusInfo::destroy() { data = core::Value(); }

} // namespace app

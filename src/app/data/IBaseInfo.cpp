#include "app/data/IBaseInfo.h"

namespace app {

bool IBaseInfo::fillData(const core::Value&) { return true; }

void IBaseInfo::destroy() {}

} // namespace app

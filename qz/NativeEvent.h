#pragma once
// One event as the native layer raises it: a name from the native whitelist
// (QzNotificationCenter) and its data, which may be absent.

#include "core/Value.h"

#include <string>

namespace qz {

struct NativeEvent {
    std::string name;
    core::Value data;
};

}  // namespace qz

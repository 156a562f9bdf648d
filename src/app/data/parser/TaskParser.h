#pragma once
// The quest service's session replies, which carry nothing the client keeps.
#include "core/Value.h"

namespace app {

class TaskParser {
public:
    static bool parse(const core::Value& payload);
};

} // namespace app

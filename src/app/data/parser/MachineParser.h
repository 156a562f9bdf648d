#pragma once
// "user.machineDataResp": the machine model, then the spin result (whose
// matrix split needs the machine's rows), then the machine's scene with its
// loading screen. A machine id outside 1 to 6 names no scene: the models are
// filled and the scene stays. An entry the models refuse opens no machine.
#include "core/Value.h"

#include <string_view>

#include <cstdint>
#include <string>

namespace app {

class MachineParser {
public:
    static bool parse(const core::Value& payload);
    // The same for a payload whose reply name the caller has at hand.
    static bool parse(std::string_view replyName, const core::Value& payload);
    // "MagicWildScene" ... "FloatWildScene" for 1 to 6, "" otherwise.
    static std::string sceneNameOf(std::int64_t machineID);
};

} // namespace app

#pragma once
// The bus's entry for the native layer. Only the events the native layer
// raises (the native layer's own list) get through; anything else is logged and
// dropped, so nothing outside the game can raise a server reply
// ("user.orderQueryResp"), a framework event or a screen's event.

#include "core/Value.h"

#include <string>
#include <string_view>

namespace app {

class NativeEventGate {
public:
    static bool isNativeEvent(std::string_view name);

    // Dispatches a native event on the bus, or logs and drops a name that
    // is not one. Never throws back into the native layer.
    static void forward(const std::string& name, const core::Value& data);
};

} // namespace app

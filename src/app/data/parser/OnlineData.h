#pragma once
// OnlineData: where a successful reply meets the models. The server link
// hands it the envelope's changes (the merge of UserParser) and then the
// payload, which the reply parsers see in a fixed order: LoginParser,
// UserParser, HoursRewardParser, MachineParser, SpinParser, BonusParser,
// TaskParser. The order matters: the token is stored before the login
// leaves for the lobby, and the machine is filled before the spin result
// that its row count splits.
#include "core/Value.h"

#include <string_view>

namespace app {

class OnlineData {
public:
    static void updateChange(std::string_view replyName, const core::Value& changes);
    // Sets the payload's messageType to the reply name (an absent payload
    // counts as an empty record) and runs the parsers. False when a parser
    // refused the reply: the models could not take it, so it must not be
    // published as if they had.
    static bool recieveOnlineData(std::string_view replyName, core::Value payload);
    // A request record for the parsers; kept, read by none.
    static void setRequestData(const core::Value& request);
    static core::Value getRequestData();
};

} // namespace app

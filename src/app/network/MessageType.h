#pragma once
// Command ids of the socket protocol, which this client keeps for servers
// that still speak it; the HTTP link does not use them.
namespace app {

class MessageType {
public:
    static constexpr int CMD_LOGIN_USER = 11;
    static constexpr int CMD_ROLE_GET_SELF_INFO = 102;
};

} // namespace app

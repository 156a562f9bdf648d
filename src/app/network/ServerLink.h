#pragma once
// ServerLink: how screens and services talk to the game server. A sender
// names the action and its fields and, where it needs the outcome, passes a
// reply handler: that handler hears this request's outcome and nothing
// else, once, on a later frame (never inside send).
//
// The link in use is the game server's (NetworkDelegate's transport) unless
// another was installed; tests install a recording link or talk to the
// in-process fake server through the real one. The interface is the whole
// seam: the waiting lock, tips, the server clock and the scene switch are
// ordinary services below the link, not part of it.

#include "core/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace app {

class ServerLink {
public:
    // The outcome of one request.
    struct Reply {
        std::string action;   // the action sent
        bool ok = false;      // a reply the models accepted
        std::string name;     // the reply name ("user.loginResp") when ok
        core::Value payload;  // its payload (serverTime and timeOffset added) when ok
        // When not ok: "connection" (no usable answer), "refused" (not a
        // reply to this action, or one the models refused) or "error" (the
        // server said no: errCode and desc).
        std::string reason;
        core::Value errCode;
        std::string desc;
    };
    using ReplyHandler = std::function<void(const Reply& reply)>;

    virtual ~ServerLink() = default;

    // Sends `action` with `fields` (a record; anything else sends none).
    virtual void send(std::string_view action, const core::Value& fields, ReplyHandler onReply) = 0;

    // The link in use; the game server's until another is installed.
    static ServerLink& get();
    // Installs a link (none puts the game server's back).
    static void set(std::shared_ptr<ServerLink> link);
};

} // namespace app

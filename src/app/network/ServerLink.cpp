/*
 * Holds the one link that sends go through, with a default that passes each send on to
 * NetworkDelegate::transmit.
 */
#include "app/network/ServerLink.h"

#include "app/network/NetworkDelegate.h"

namespace app {

namespace {

class GameServerLink final : public ServerLink {
public:
    // Must call transmit, not sendMessage: sendMessage goes through the link in use and would come
    // straight back here.
    void send(std::string_view action, const core::Value& fields, ReplyHandler onReply) override {
        NetworkDelegate::transmit(action, fields, std::move(onReply));
    }
};

std::shared_ptr<ServerLink>& installed() {
    static std::shared_ptr<ServerLink> link = std::make_shared<GameServerLink>();
    return link;
}

} // namespace

ServerLink& ServerLink::get() { return *installed(); }

// Keeps the stored pointer non-null, which get() relies on when it dereferences it unchecked.
void ServerLink::set(std::shared_ptr<ServerLink> link) {
    installed() = link ? std::move(link) : std::make_shared<GameServerLink>();
}

} // namespace app

#pragma once
// A server link that records what the game sends and answers only when the
// test says so. It takes the waiting lock for a locked action as the game
// server's link does, and releases it with the answer. Installed for its
// lifetime; the game server's link is put back afterwards.

#include "app/framework/command/Command.h"
#include "app/game/ui/waiting/control/WaitingControl.h"
#include "app/network/NetworkDelegate.h"
#include "app/network/ServerLink.h"
#include "core/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class RecordingLink : public app::ServerLink {
public:
    struct Sent {
        std::string action;
        core::Value fields;
        ReplyHandler onReply;
        bool answered = false;
    };

    static std::shared_ptr<RecordingLink> install() {
        auto link = std::make_shared<RecordingLink>();
        app::ServerLink::set(link);
        return link;
    }
    ~RecordingLink() override = default;

    void send(std::string_view action, const core::Value& fields, ReplyHandler onReply) override {
        if (!app::NetworkDelegate::isWhite(action)) {
            app::NetworkDelegate::lock();
        }
        sent.push_back({std::string(action), fields, std::move(onReply)});
    }

    // The requests of one action, in order.
    std::vector<const Sent*> named(std::string_view action) const {
        std::vector<const Sent*> out;
        for (const auto& s : sent) {
            if (s.action == action) out.push_back(&s);
        }
        return out;
    }

    // Answers request `index` with a reply the models accepted, or with a
    // failure of the given reason.
    void reply(std::size_t index, const core::Value& payload = core::Value::record()) {
        Reply r;
        r.ok = true;
        r.name = sent.at(index).action + "Resp";
        r.payload = payload;
        answer(index, r);
    }
    void failWith(std::size_t index, const std::string& reason) {
        Reply r;
        r.reason = reason;
        answer(index, r);
    }

    std::vector<Sent> sent;

private:
    void answer(std::size_t index, Reply r) {
        Sent& s = sent.at(index);
        r.action = s.action;
        s.answered = true;
        app::NetworkDelegate::unlock();
        if (s.onReply) s.onReply(r);
    }
};

// Whether the waiting lock is up.
inline bool waitingLockOpen() {
    return static_cast<bool>(app::Command::getModule(app::WaitingControl::kModuleName));
}

} // namespace testsupport

#pragma once
// NetworkDelegate: the game server's link (the ServerLink in use unless a
// test installs another).
//
// sendMessage(action, fields, onReply) goes through the link in use. The
// game server's link (transmit) takes the waiting lock (unless the action is
// on White), builds the request URL and hands the request to the transport
// (HttpNetService), whose answer comes straight back to the request it
// belongs to and is handled here, in this order:
//   1. the waiting lock is released, whatever the action;
//   2. the envelope is logged (secrets masked);
//   3. the reply must be the reply of the action sent (its respProto is the
//      action + "Resp", or "user.nameExist" for a registration); any other
//      reply is refused and logged;
//   4. the payload gets serverTime and timeOffset, the server clock is set;
//   5. an error reply (errCode) shows the tip "未知错误：" + errInfo.desc
//      (while the DEBUG setting exists, as it always does) and goes no
//      further;
//   6. the envelope's changes are merged into the player model;
//   7. the reply parsers fill the models (they may refuse a result the
//      models cannot take);
//   8. the request's reply handler runs (and the hook slot's, when it was
//      bound to this request);
//   9. the payload is published under the reply name, so every listener
//      reads filled models.
//
// A request that gets no usable answer (no connection, a time-out, a status
// outside 200-206, an empty body, bytes that are no envelope or no payload of
// the named type) releases the lock and opens the bad-network dialog.
//
// Whatever goes wrong with a request, refused, error reply or failure, its
// sender hears of it: its reply handler gets the failed Reply, and
// "Notify_Request_Failed" {action, reason, errCode, desc} is published, so a
// screen that waits without the lock (the spin) can recover. The reply event
// itself is never published for it.
//
// The hook slot (responsCallback) is one slot bound to one request: the
// next request sent, or the next request of a given action. It runs on that
// request's successful reply only and is dropped when that request fails, so
// it can never run on the reply of another action.
//
// Requests are independent: several may be out at once and each answer is
// handled alone. Nothing is queued or retried.
#include "app/network/HttpNetService.h"
#include "app/network/ServerLink.h"
#include "core/Value.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace app {

class NetworkDelegate {
public:
    using Hook = std::function<void()>;

    // Published when a request gets no reply event (see above).
    static constexpr const char* Notify_Request_Failed = "Notify_Request_Failed";
    // Reasons carried by Notify_Request_Failed.
    static constexpr const char* kReasonConnection = "connection";
    static constexpr const char* kReasonRefused = "refused";
    static constexpr const char* kReasonError = "error";
    // The tip in place of the bad-network dialog when the dialog cannot open.
    static constexpr const char* kConnectionLostTip = "The connection to the game server was lost. Please try again.";
    // The tip of a locked request whose answer could not be used.
    static constexpr const char* kRefusedTip = "The server's answer could not be used. Please try again.";

    // The actions sent without the waiting lock.
    static constexpr std::array<std::string_view, 7> White{
        "user.spinStart",      "user.fiveRoundBox", "user.queenDesertReward", "user.queenDesertBox",
        "user.openMatchThree", "user.magicFight",   "user.magicFightReward",
    };
    static bool isWhite(std::string_view action);

    // Has the transport register the schema and empties the hook slot.
    // Called once at start; calling it again starts over.
    static void init();
    // Sends through the link in use (ServerLink::get()), with the hook slot
    // bound to this request when it waits for one.
    static void sendMessage(std::string_view msgId, const core::Value& args = {},
                            ServerLink::ReplyHandler onReply = {});
    // The game server's link: what the default ServerLink does with a send.
    static void transmit(std::string_view msgId, const core::Value& args, ServerLink::ReplyHandler onReply);

    // The waiting lock; also used for waits that are not server requests.
    static void lock();
    static void unlock();

    // Log that the link closes; requests still out are answered as usual.
    // Called by the app's exit, which only the phone shell runs.
    static void destroy();
    static void close();

    // The hook slot: bound to the next request sent, or to the next request
    // of `action`. An empty function empties the slot.
    static void setResponsCallback(Hook hook);
    static void setResponsCallback(std::string action, Hook hook);
    static bool hasResponsCallback();

    // The request URL of an action: server address, "pb", the action, the
    // percent-encoded token once logged in, and a fresh random fraction.
    static std::string buildUrl(std::string_view action);

    // Ends the session before the login scene opens: every request still
    // out is dropped (its answer would belong to the old account), the hook
    // slot is emptied, and the models and the token are cleared.
    static void leaveSession();

    // Requests sent and not yet answered, and the id the last one got (the
    // requestId of its transport reports).
    static std::size_t pendingRequests();
    static std::uint64_t lastRequestId();

    // Drops everything (requests, hook) for a fresh start.
    static void reset();

    // The transport's answer to request `requestId` (what its completion
    // delivers; an answer to a request no longer out is dropped).
    static void onAnswer(std::uint64_t requestId, const HttpNetService::Answer& answer);

    // A request under way (its action, handler and HTTP exchange).
    struct Pending;

private:
    static void onReceiveMessage(std::uint64_t requestId, const core::Value& envelope);
    static void onNotifyNetworkConnect(std::uint64_t requestId, const std::string& reason);
    static void refuse(Pending& sent);
    static void onConnectionLost(Pending& sent, const std::string& reason);
    static void fail(Pending& sent, const char* reason, const core::Value& errCode = {},
                     const std::string& desc = {});
};

} // namespace app

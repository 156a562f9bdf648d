#include "app/network/NetworkDelegate.h"

#include "app/base/Debug.h"
#include "app/data/parser/ModelAccess.h"
#include "app/data/parser/OnlineData.h"
#include "app/framework/command/Command.h"
#include "app/game/ui/waiting/control/WaitingControl.h"
#include "app/game/util/Notify.h"
#include "app/game/util/TimeManager.h"
#include "app/network/HttpNetService.h"
#include "app/network/UserInterface.h"
#include "config/Settings.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Random.h"

#include <charconv>
#include <exception>
#include <map>
#include <utility>

namespace app {

namespace {

struct HookSlot {
    NetworkDelegate::Hook fn;
    std::string action;  // "" binds to the next request of any action
};

} // namespace

struct NetworkDelegate::Pending {
    std::string action;
    ServerLink::ReplyHandler onReply;
    engine::HttpClient::RequestId exchange = 0;
};

namespace {

struct State {
    std::map<std::uint64_t, NetworkDelegate::Pending> pending;
    std::uint64_t nextRequest = 1;
    HookSlot hook;
};

State& state() {
    static State s;
    return s;
}

// RFC 3986 unreserved characters pass; every other byte becomes %XX, so a
// token can never add or end a query parameter.
std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

// Plain decimals, never an exponent: 1e-05 would read as text to a server
// that expects a fraction.
std::string plainFraction(double f) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
    if (ec != std::errc()) {
        return "0";
    }
    return std::string(buf, end);
}

// The request of an answer, taken out of the table; false for an answer to
// a request this link no longer waits for (the session was left).
bool takePending(std::uint64_t id, NetworkDelegate::Pending& out) {
    auto it = state().pending.find(id);
    if (it == state().pending.end()) {
        return false;
    }
    out = std::move(it->second);
    state().pending.erase(it);
    return true;
}

// A sender's handler is guarded: a throwing screen is logged and the reply
// still reaches everybody else.
void deliver(NetworkDelegate::Pending& sent, const ServerLink::Reply& reply) {
    if (!sent.onReply) {
        return;
    }
    auto handler = std::move(sent.onReply);
    try {
        handler(reply);
    } catch (const std::exception& e) {
        Debug::logError("NetworkDelegate: the reply handler of %s failed: %s", sent.action, e.what());
    } catch (...) {
        Debug::logError("NetworkDelegate: the reply handler of %s failed", sent.action);
    }
}

std::string settingText(std::string_view name) { return Settings::instance().get(name).asString(); }

bool isErrorReply(const core::Value& payload) { return payload.has("errCode"); }

std::string errorDescription(const core::Value& payload) {
    core::Value desc = payload.get("errInfo").get("desc");
    if (desc.isString() && !desc.asString().empty()) {
        return desc.asString();
    }
    // No description: the code at least tells support what happened.
    return payload.get("errCode").toString();
}

} // namespace

bool NetworkDelegate::isWhite(std::string_view action) {
    for (std::string_view w : White) {
        if (w == action) {
            return true;
        }
    }
    return false;
}

void NetworkDelegate::init() {
    HttpNetService::init();
    state().hook = HookSlot{};
}

std::string NetworkDelegate::buildUrl(std::string_view action) {
    std::string url = settingText("GAME_CONFIG_URL");
    url += "?code=";
    url += HttpNetService::format;
    url += "&action=";
    url += percentEncode(action);
    const std::string token = ModelAccess::token();
    if (!token.empty()) {
        url += "&token=" + percentEncode(token);
    }
    url += "&random=" + plainFraction(engine::Random::shared().fraction());
    return url;
}

void NetworkDelegate::sendMessage(std::string_view msgId, const core::Value& args, ServerLink::ReplyHandler onReply) {
    const std::string action(msgId);
    HookSlot& slot = state().hook;
    if (slot.fn && (slot.action.empty() || slot.action == action)) {
        // The slot is taken by this request: it runs on its successful reply
        // only, before the sender's own handler.
        Hook hook = std::move(slot.fn);
        slot = HookSlot{};
        onReply = [hook = std::move(hook), onReply = std::move(onReply)](const ServerLink::Reply& reply) {
            if (reply.ok) {
                try {
                    hook();
                } catch (const std::exception& e) {
                    Debug::logError("NetworkDelegate: the hook of %s failed: %s", reply.action, e.what());
                }
            }
            if (onReply) {
                onReply(reply);
            }
        };
    }
    ServerLink::get().send(action, args, std::move(onReply));
}

void NetworkDelegate::transmit(std::string_view msgId, const core::Value& args, ServerLink::ReplyHandler onReply) {
    const std::string action(msgId);
    if (!isWhite(action)) {
        lock();
    }
    const std::uint64_t id = state().nextRequest++;
    Pending& entry = state().pending[id];
    entry.action = action;
    entry.onReply = std::move(onReply);

    core::Value request = core::Value::record({
        {"encodeReq", action + "Req"},
        {"url", buildUrl(action)},
        {"iData", args.isRecord() ? args : core::Value::record()},
    });
    Debug::dump(request, "NetworkDelegate --sendMessage");

    if (settingText("GAME_CONFIG_URL").empty()) {
        Debug::logError("NetworkDelegate: no game-server address; %s fails", action);
    }
    const auto exchange =
        HttpNetService::send(request, [id](const HttpNetService::Answer& answer) { onAnswer(id, answer); });
    if (auto it = state().pending.find(id); it != state().pending.end()) {
        it->second.exchange = exchange;
    }
}

void NetworkDelegate::onAnswer(std::uint64_t requestId, const HttpNetService::Answer& answer) {
    if (answer.ok) {
        onReceiveMessage(requestId, answer.envelope);
    } else {
        onNotifyNetworkConnect(requestId, answer.reason);
    }
}

// The lock is one module, not a count: it opens unless it is open and
// closes when it is, whoever opened it.
void NetworkDelegate::lock() {
    if (!Command::getModule(WaitingControl::kModuleName)) {
        Command::createModule(WaitingControl::kModuleName);
    }
}

void NetworkDelegate::unlock() {
    if (auto waiting = Command::getModuleAs<WaitingControl>(WaitingControl::kModuleName)) {
        waiting->unlock();
    } else if (Command::getModule(WaitingControl::kModuleName)) {
        Command::destroyModule(WaitingControl::kModuleName);
    }
}

void NetworkDelegate::fail(Pending& sent, const char* reason, const core::Value& errCode, const std::string& desc) {
    ServerLink::Reply reply;
    reply.action = sent.action;
    reply.reason = reason;
    reply.errCode = errCode;
    reply.desc = desc;
    deliver(sent, reply);
    core::Value data = core::Value::record({{"action", sent.action}, {"reason", reason}});
    if (!errCode.isAbsent()) {
        data.set("errCode", errCode);
        data.set("desc", desc);
    }
    Notify::dispatch(Notify_Request_Failed, data);
}

void NetworkDelegate::onReceiveMessage(std::uint64_t id, const core::Value& envelope) {
    unlock();
    Debug::dump(envelope, "NetworkDelegate --onReceiveMessage");
    Pending sent;
    if (!takePending(id, sent)) {
        Debug::logError("NetworkDelegate: a reply to no request of ours is dropped");
        return;
    }

    // Seen in place: the envelope outlives this call and nobody changes it.
    const core::Value* respProto = envelope.find("respProto");
    const std::string_view replyName = respProto ? respProto->asStringView() : std::string_view();
    if (!UserInterface::isExpectedReply(sent.action, replyName)) {
        Debug::logError("NetworkDelegate: refused the reply %s to %s", replyName, sent.action);
        refuse(sent);
        return;
    }

    const core::Value serverTime = envelope.get("serverTime");
    static const core::Value noChanges;
    const core::Value* changesFound = envelope.find("changes");
    const core::Value& changes = changesFound ? *changesFound : noChanges;
    core::Value payload;
    if (const core::Value* data = envelope.find("respData"); data && (data->isBytes() || data->isString())) {
        engine::CodecResult decoded = HttpNetService::decodePayload(replyName, data->asStringView());
        if (!decoded.ok) {
            Debug::logError("HttpNetService: the reply %s does not decode: %s", replyName, decoded.error);
            onConnectionLost(sent, "undecodable payload");
            return;
        }
        payload = std::move(decoded.value);
    }
    if (!payload.isRecord()) {
        if (serverTime.isNumber()) {
            TimeManager::syncServerTime(serverTime.asDouble());
        }
        if (changes.isRecord()) {
            OnlineData::updateChange(replyName, changes);
        }
        Debug::logError("[[[[   Error: response is nil.");
        refuse(sent);
        return;
    }

    payload.set("serverTime", serverTime);
    payload.set("timeOffset", envelope.get("timeOffset"));
    if (serverTime.isNumber()) {
        TimeManager::syncServerTime(serverTime.asDouble());
    }

    if (isErrorReply(payload)) {
        Debug::dump(payload, "NetworkDelegate --error reply");
        const std::string desc = errorDescription(payload);
        // The settings always define DEBUG; whatever its level, the player
        // sees why the server said no.
        if (!Settings::instance().get("DEBUG").isAbsent()) {
            Command::showTips("未知错误：" + desc);
        }
        fail(sent, kReasonError, payload.get("errCode"), desc);
        return;
    }

    bool accepted = false;
    try {
        if (changes.isRecord()) {
            OnlineData::updateChange(replyName, changes);
        }
        accepted = OnlineData::recieveOnlineData(replyName, payload);
    } catch (const std::exception& e) {
        Debug::logError("NetworkDelegate: the reply %s failed in the parsers: %s", replyName, e.what());
    }
    if (!accepted) {
        Debug::logError("NetworkDelegate: the models refused the reply %s", replyName);
        refuse(sent);
        return;
    }

    // Most requests (every spin) come without a handler of their own.
    if (sent.onReply) {
        ServerLink::Reply reply;
        reply.action = sent.action;
        reply.ok = true;
        reply.name = std::string(replyName);
        reply.payload = payload;
        deliver(sent, reply);
    }

    Notify::dispatch(replyName, payload);
}

void NetworkDelegate::refuse(Pending& sent) {
    // The player waited behind the lock for this answer: tell them it came
    // to nothing. A lock-free request (the spin) recovers on its own.
    if (!isWhite(sent.action)) {
        Command::showTips(kRefusedTip);
    }
    fail(sent, kReasonRefused);
}

void NetworkDelegate::onConnectionLost(Pending& sent, const std::string& reason) {
    Debug::logError("NetworkDelegate: %s failed (%s)", sent.action, reason);
    fail(sent, kReasonConnection);
    // The dialog is the player's only word of it; when it cannot be shown
    // (its layout is broken, say) a tip says the same.
    if (!Command::createModule("BadNetworkControl") && !Command::getModule("BadNetworkControl")) {
        Command::showTips(kConnectionLostTip);
    }
}

void NetworkDelegate::onNotifyNetworkConnect(std::uint64_t id, const std::string& reason) {
    unlock();
    Pending sent;
    if (!takePending(id, sent)) {
        Debug::logError("NetworkDelegate: a failure of no request of ours is dropped");
        return;
    }
    onConnectionLost(sent, reason);
}

void NetworkDelegate::destroy() { Debug::log("NetworkDelegate.close."); }

void NetworkDelegate::close() { Debug::log("NetworkDelegate.close."); }

void NetworkDelegate::setResponsCallback(Hook hook) { state().hook = HookSlot{std::move(hook), {}}; }

void NetworkDelegate::setResponsCallback(std::string action, Hook hook) {
    state().hook = HookSlot{std::move(hook), std::move(action)};
}

bool NetworkDelegate::hasResponsCallback() { return static_cast<bool>(state().hook.fn); }

void NetworkDelegate::leaveSession() {
    for (const auto& [id, sent] : state().pending) {
        if (sent.exchange != 0) {
            engine::HttpClient::shared().cancel(sent.exchange);
        }
    }
    HttpNetService::cancelAll();
    state().pending.clear();
    // No answer will come to release it.
    unlock();
    state().hook = HookSlot{};
    ModelAccess::clearSession();
}

std::size_t NetworkDelegate::pendingRequests() { return state().pending.size(); }

std::uint64_t NetworkDelegate::lastRequestId() { return state().nextRequest - 1; }

void NetworkDelegate::reset() {
    HttpNetService::cancelAll();
    state() = State{};
}

} // namespace app

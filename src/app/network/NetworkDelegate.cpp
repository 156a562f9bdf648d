#include "app/network/NetworkDelegate.h"

#include "app/base/Debug.h"
#include "app/data/parser/ModelAccess.h"
#include "app/data/parser/OnlineData.h"
#include "app/game/util/Notify.h"
#include "app/network/HttpNetService.h"
#include "app/network/NetworkHooks.h"
#include "app/network/UserInterface.h"
#include "engine/platform/Random.h"

#include <charconv>
#include <exception>
#include <map>
#include <utility>

namespace app {

namespace {

struct Pending {
    std::string action;
};

struct HookSlot {
    NetworkDelegate::Hook fn;
    std::string action;        // "" binds to the next request of any action
    std::uint64_t request = 0;  // the request it is bound to; 0 while unbound
};

struct State {
    std::map<std::uint64_t, Pending> pending;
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

std::uint64_t requestIdOf(const core::Value& data) {
    core::Value id = data.get("requestId");
    return id.isInt() && id.asInt() > 0 ? static_cast<std::uint64_t>(id.asInt()) : 0;
}

// The pending request of a report, taken out of the table; false for a
// report of a request this link does not (or no longer) wait for.
bool takePending(const core::Value& data, std::uint64_t& id, Pending& out) {
    id = requestIdOf(data);
    auto it = state().pending.find(id);
    if (it == state().pending.end()) {
        return false;
    }
    out = std::move(it->second);
    state().pending.erase(it);
    return true;
}

void dropHookOf(std::uint64_t requestId) {
    if (state().hook.fn && state().hook.request == requestId) {
        state().hook = HookSlot{};
    }
}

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
    Notify::removeListenerWithTag(kTag);
    Notify::addListener(HttpNetService::EVENT_RECEIVE, &NetworkDelegate::onReceiveMessage, kTag);
    Notify::addListener(HttpNetService::EVENT_CONNECTFAILURE, &NetworkDelegate::onNotifyNetworkConnect, kTag);
    HttpNetService::init();
    state().hook = HookSlot{};
}

std::string NetworkDelegate::buildUrl(std::string_view action) {
    std::string url = nethooks::setting("GAME_CONFIG_URL").asString();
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

void NetworkDelegate::sendMessage(std::string_view msgId, const core::Value& args) {
    const std::string action(msgId);
    if (!isWhite(action)) {
        lock();
    }
    const std::uint64_t id = state().nextRequest++;
    state().pending[id] = Pending{action};
    HookSlot& hook = state().hook;
    if (hook.fn && hook.request == 0 && (hook.action.empty() || hook.action == action)) {
        hook.request = id;
    }

    core::Value request = core::Value::record({
        {"encodeReq", action + "Req"},
        {"url", buildUrl(action)},
        {"iData", args.isRecord() ? args : core::Value::record()},
    });
    Debug::dump(request, "NetworkDelegate --sendMessage");

    if (nethooks::setting("GAME_CONFIG_URL").asString().empty()) {
        Debug::logError("NetworkDelegate: no game-server address; %s fails", action);
    }
    HttpNetService::send(request, action, id);
}

// The lock is one module, not a count: the hooks open it unless it is open
// and close it when it is, whoever opened it.
void NetworkDelegate::lock() { nethooks::openWaitingLock(); }

void NetworkDelegate::unlock() { nethooks::closeWaitingLock(); }

void NetworkDelegate::fail(std::uint64_t requestId, const std::string& action, const char* reason,
                           const core::Value& errCode, const std::string& desc) {
    dropHookOf(requestId);
    core::Value data = core::Value::record({{"action", action}, {"reason", reason}});
    if (!errCode.isAbsent()) {
        data.set("errCode", errCode);
        data.set("desc", desc);
    }
    Notify::dispatch(Notify_Request_Failed, data);
}

void NetworkDelegate::onReceiveMessage(const std::string&, const core::Value& data) {
    unlock();
    std::uint64_t id = 0;
    Pending sent;
    const core::Value envelope = data.get("envelope");
    Debug::dump(envelope, "NetworkDelegate --onReceiveMessage");
    if (!takePending(data, id, sent)) {
        Debug::logError("NetworkDelegate: a reply to no request of ours is dropped");
        return;
    }

    const std::string replyName = envelope.getString("respProto");
    if (!UserInterface::isExpectedReply(sent.action, replyName)) {
        Debug::logError("NetworkDelegate: refused the reply %s to %s", replyName, sent.action);
        fail(id, sent.action, kReasonRefused);
        return;
    }

    core::Value payload = envelope.get("respData");
    const core::Value serverTime = envelope.get("serverTime");
    const core::Value changes = envelope.get("changes");
    if (!payload.isRecord()) {
        if (serverTime.isNumber()) {
            nethooks::syncServerTime(serverTime.asDouble());
        }
        if (changes.isRecord()) {
            OnlineData::updateChange(replyName, changes);
        }
        Debug::logError("[[[[   Error: response is nil.");
        fail(id, sent.action, kReasonRefused);
        return;
    }

    payload.set("serverTime", serverTime);
    payload.set("timeOffset", envelope.get("timeOffset"));
    if (serverTime.isNumber()) {
        nethooks::syncServerTime(serverTime.asDouble());
    }

    if (isErrorReply(payload)) {
        Debug::dump(payload, "NetworkDelegate --error reply");
        const std::string desc = errorDescription(payload);
        // The settings always define DEBUG; whatever its level, the player
        // sees why the server said no.
        if (!nethooks::setting("DEBUG").isAbsent()) {
            nethooks::showTips("未知错误：" + desc);
        }
        fail(id, sent.action, kReasonError, payload.get("errCode"), desc);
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
        fail(id, sent.action, kReasonRefused);
        return;
    }

    if (state().hook.fn && state().hook.request == id) {
        // The slot is emptied first: the hook may set the next one.
        Hook hook = std::move(state().hook.fn);
        state().hook = HookSlot{};
        try {
            hook();
        } catch (const std::exception& e) {
            Debug::logError("NetworkDelegate: the hook of %s failed: %s", sent.action, e.what());
        }
    }

    Notify::dispatch(replyName, payload);
}

void NetworkDelegate::onNotifyNetworkConnect(const std::string&, const core::Value& data) {
    unlock();
    std::uint64_t id = 0;
    Pending sent;
    if (!takePending(data, id, sent)) {
        Debug::logError("NetworkDelegate: a failure of no request of ours is dropped");
        return;
    }
    Debug::logError("NetworkDelegate: %s failed (%s)", sent.action, data.getString("reason"));
    fail(id, sent.action, kReasonConnection);
    nethooks::openBadNetwork();
}

void NetworkDelegate::destroy() {
    Notify::removeListenerWithTag(kTag);
    Debug::log("NetworkDelegate.close.");
}

void NetworkDelegate::close() { Debug::log("NetworkDelegate.close."); }

void NetworkDelegate::setResponsCallback(Hook hook) { state().hook = HookSlot{std::move(hook), {}, 0}; }

void NetworkDelegate::setResponsCallback(std::string action, Hook hook) {
    state().hook = HookSlot{std::move(hook), std::move(action), 0};
}

bool NetworkDelegate::hasResponsCallback() { return static_cast<bool>(state().hook.fn); }

void NetworkDelegate::leaveSession() {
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
    Notify::removeListenerWithTag(kTag);
    HttpNetService::cancelAll();
    state() = State{};
}

} // namespace app

#include "app/network/HttpNetService.h"

#include "app/base/Debug.h"
#include "app/game/util/Notify.h"
#include "app/network/NetworkHooks.h"
#include "app/network/UserInterface.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/ProtoCodec.h"
#include "engine/scene/Director.h"

#include <map>
#include <memory>
#include <utility>

namespace app {

namespace {

constexpr int kDefaultTimeoutMs = 5000;

struct State {
    std::unique_ptr<engine::ProtoCodec> codec = std::make_unique<engine::ProtoCodec>();
    bool schema = false;
    // Requests in flight: our id -> the HTTP client's id.
    std::map<std::uint64_t, engine::HttpClient::RequestId> inFlight;
    // Completions of an older generation (before reset) stay silent.
    std::shared_ptr<int> generation = std::make_shared<int>(0);
};

State& state() {
    static State s;
    return s;
}

void reportFailure(const std::string& action, std::uint64_t requestId, const std::string& reason, long status = 0) {
    Notify::dispatch(HttpNetService::EVENT_CONNECTFAILURE,
                     core::Value::record({{"action", action},
                                          {"requestId", static_cast<std::int64_t>(requestId)},
                                          {"reason", reason},
                                          {"status", static_cast<std::int64_t>(status)}}));
}

// A failure found before anything was sent is still reported from the next
// poll, so the sender's call returns first, as it does for every answer.
void deferFailure(const std::string& action, std::uint64_t requestId, const std::string& reason) {
    std::weak_ptr<int> generation = state().generation;
    engine::HttpClient::shared().defer([action, requestId, reason, generation] {
        if (!generation.expired()) {
            reportFailure(action, requestId, reason);
        }
    });
}

} // namespace

const std::vector<std::string>& HttpNetService::pbFiles() {
    static const std::vector<std::string> files{"pb/protocol.pb"};
    return files;
}

bool HttpNetService::init() {
    installFramePoller();
    // A fresh pool: registering the same files twice into one would clash.
    state().codec = std::make_unique<engine::ProtoCodec>();
    state().schema = false;
    bool any = false;
    for (const std::string& file : pbFiles()) {
        auto contents = engine::FileUtils::instance().getContents(file);
        if (!contents) {
            Debug::logError("HttpNetService: the schema %s is missing", file);
            continue;
        }
        if (state().codec->registerDescriptorSet(*contents)) {
            any = true;
        } else {
            Debug::logError("HttpNetService: the schema %s does not parse", file);
        }
    }
    state().schema = any;
    return any;
}

void HttpNetService::installFramePoller() {
    auto& director = engine::Director::getInstance();
    if (!director.hasFramePoller(kFramePoller)) {
        director.addFramePoller(kFramePoller, [] { engine::HttpClient::shared().poll(); });
    }
}

int HttpNetService::timeoutMs() {
    core::Value seconds = nethooks::setting("GAME_REQUEST_TIMEOUT");
    if (seconds.isNumber() && seconds.asDouble() > 0 && seconds.asDouble() < 3600) {
        return static_cast<int>(seconds.asDouble() * 1000.0);
    }
    return kDefaultTimeoutMs;
}

void HttpNetService::send(const core::Value& request, const std::string& action, std::uint64_t requestId) {
    if (!state().schema) {
        Debug::logError("HttpNetService: no schema registered; %s is not sent", action);
        deferFailure(action, requestId, "no schema");
        return;
    }
    const std::string type = request.getString("encodeReq");
    engine::CodecResult encoded = state().codec->encode(type, request.get("iData"));
    if (!encoded.ok) {
        Debug::logError("HttpNetService: %s cannot be encoded: %s", type, encoded.error);
        deferFailure(action, requestId, "encode");
        return;
    }

    engine::HttpRequest http;
    http.method = engine::HttpRequest::Method::Post;
    http.url = request.getString("url");
    http.body = std::move(encoded.bytes);
    http.timeoutMs = timeoutMs();
    http.headers.emplace_back("Content-Type", "application/octet-stream");

    std::weak_ptr<void> owner = state().generation;
    auto id = engine::HttpClient::shared().send(
        std::move(http), owner, [action, requestId](const engine::HttpResponse& response) {
            state().inFlight.erase(requestId);
            if (response.statusBetween(200, 206)) {
                if (response.body.empty()) {
                    Debug::logError("responseData is nil.");
                    reportFailure(action, requestId, "empty body", response.status);
                    return;
                }
                recv(action, requestId, response.body);
                return;
            }
            Debug::logError("xhr.readyState = %d", response.completed ? 4 : 1);
            Debug::logError("xhr.status = %d", static_cast<std::int64_t>(response.status));
            Debug::logError("xhr.statusText = %s", response.completed ? response.statusText : response.error);
            reportFailure(action, requestId, response.completed ? "status" : "no answer", response.status);
        });
    state().inFlight[requestId] = id;
}

void HttpNetService::recv(const std::string& action, std::uint64_t requestId, std::string_view body) {
    engine::CodecResult envelope = state().codec->decode("common.response", body);
    if (!envelope.ok || !envelope.value.get("respProto").isString()) {
        Debug::logError("HttpNetService: the answer to %s is no reply envelope: %s", action, envelope.error);
        reportFailure(action, requestId, "undecodable envelope");
        return;
    }
    core::Value env = envelope.value;
    const std::string respProto = env.getString("respProto");
    // Only a reply the action may have is decoded; anything else goes to the
    // delegate as it came, to be refused there.
    if (UserInterface::isExpectedReply(action, respProto) && env.has("respData")) {
        engine::CodecResult payload = state().codec->decode(respProto, env.get("respData").asString());
        if (!payload.ok) {
            Debug::logError("HttpNetService: the reply %s does not decode: %s", respProto, payload.error);
            reportFailure(action, requestId, "undecodable payload");
            return;
        }
        env.set("respData", payload.value);
    }
    Notify::dispatch(EVENT_RECEIVE, core::Value::record({{"action", action},
                                                         {"requestId", static_cast<std::int64_t>(requestId)},
                                                         {"envelope", env}}));
}

void HttpNetService::cancel(std::uint64_t requestId) {
    auto it = state().inFlight.find(requestId);
    if (it != state().inFlight.end()) {
        engine::HttpClient::shared().cancel(it->second);
        state().inFlight.erase(it);
    }
}

void HttpNetService::cancelAll() {
    for (const auto& [ours, id] : state().inFlight) {
        engine::HttpClient::shared().cancel(id);
    }
    state().inFlight.clear();
    // Deferred reports of requests that never went out are silenced too.
    state().generation = std::make_shared<int>(0);
}

const engine::ProtoCodec& HttpNetService::codec() { return *state().codec; }

bool HttpNetService::hasSchema() { return state().schema; }

void HttpNetService::reset() {
    cancelAll();
    state().codec = std::make_unique<engine::ProtoCodec>();
    state().schema = false;
}

} // namespace app

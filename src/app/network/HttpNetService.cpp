/*
 * Turns a request record into an HTTP post and the response into one Answer for the sender's
 * completion. The codec that init fills with the schema is shared by encoding, envelope decoding
 * and payload decoding, and send posts nothing until a schema is registered. Posted exchanges and
 * deferred failures are both tied to the current generation object, so replacing that object
 * silences whatever was started before.
 */
#include "app/network/HttpNetService.h"

#include "app/base/Debug.h"
#include "config/Settings.h"
#include "engine/asset/FileUtils.h"

#include <memory>
#include <utility>

namespace app {

namespace {

constexpr int kDefaultTimeoutMs = 5000;

struct State {
    std::unique_ptr<engine::ProtoCodec> codec = std::make_unique<engine::ProtoCodec>();
    bool schema = false;
    // The owner of every completion under way; replaced to silence them all.
    std::shared_ptr<int> generation = std::make_shared<int>(0);
};

State& state() {
    static State s;
    return s;
}

HttpNetService::Answer failure(std::string reason, long status = 0) {
    HttpNetService::Answer answer;
    answer.reason = std::move(reason);
    answer.status = status;
    return answer;
}

// A failure found before anything was sent still comes from the next poll,
// so the sender's call returns first, as it does for every answer.
void deferFailure(HttpNetService::Completion done, std::string reason) {
    // The capture is weak on purpose: a shared one would keep the old generation alive after
    // cancelAll, and expired() would never turn true.
    std::weak_ptr<int> generation = state().generation;
    engine::HttpClient::shared().defer([done = std::move(done), reason = std::move(reason), generation] {
        if (!generation.expired() && done) {
            done(failure(reason));
        }
    });
}

} // namespace

const std::vector<std::string>& HttpNetService::pbFiles() {
    static const std::vector<std::string> files{"pb/protocol.pb"};
    return files;
}

bool HttpNetService::init() {
    // A fresh pool: registering the same files twice into one would clash.
    state().codec = std::make_unique<engine::ProtoCodec>();
    state().schema = false;
    // One registered file is enough for success; a missing or unparsable one is logged and
    // skipped.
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

int HttpNetService::timeoutMs() {
    core::Value seconds = Settings::instance().get("GAME_REQUEST_TIMEOUT");
    // Both bounds are exclusive: 2.5 gives 2500 ms, while 0, 3600 or a value that is no number
    // falls back to 5000.
    if (seconds.isNumber() && seconds.asDouble() > 0 && seconds.asDouble() < 3600) {
        return static_cast<int>(seconds.asDouble() * 1000.0);
    }
    return kDefaultTimeoutMs;
}

engine::HttpClient::RequestId HttpNetService::send(const core::Value& request, Completion done) {
    const std::string type = request.getString("encodeReq");
    if (!state().schema) {
        Debug::logError("HttpNetService: no schema registered; %s is not sent", type);
        deferFailure(std::move(done), "no schema");
        return 0;
    }
    engine::CodecResult encoded = state().codec->encode(type, request.get("iData"));
    if (!encoded.ok) {
        Debug::logError("HttpNetService: %s cannot be encoded: %s", type, encoded.error);
        deferFailure(std::move(done), "encode");
        return 0;
    }

    engine::HttpRequest http;
    http.method = engine::HttpRequest::Method::Post;
    http.url = request.getString("url");
    http.body = std::move(encoded.bytes);
    http.timeoutMs = timeoutMs();
    http.headers.emplace_back("Content-Type", "application/octet-stream");

    // The client gets the generation as the owner of the exchange, so the completion below has no
    // check of its own, unlike the deferred failure.
    std::weak_ptr<void> owner = state().generation;
    return engine::HttpClient::shared().send(
        std::move(http), owner, [done = std::move(done)](const engine::HttpResponse& response) {
            if (!done) {
                return;
            }
            if (response.statusBetween(200, 206)) {
                // A 204 passes the status test but brings no body, so it ends here as a failure
                // that still carries 204.
                if (response.body.empty()) {
                    Debug::logError("responseData is nil.");
                    done(failure("empty body", response.status));
                    return;
                }
                // The Answer from recv has status 0 whether or not the body decodes; the failures
                // built in this lambda pass the HTTP status on.
                done(recv(response.body));
                return;
            }
            Debug::logError("xhr.readyState = %d", response.completed ? 4 : 1);
            Debug::logError("xhr.status = %d", static_cast<std::int64_t>(response.status));
            Debug::logError("xhr.statusText = %s", response.completed ? response.statusText : response.error);
            // A finished exchange with 404 gives the reason "status" and 404; one that never
            // completed gives "no answer".
            done(failure(response.completed ? "status" : "no answer", response.status));
        });
}

HttpNetService::Answer HttpNetService::recv(std::string_view body) {
    engine::CodecResult envelope = state().codec->decode("common.response", body);
    // A body that decodes but has no respProto string is refused too, because that name later
    // selects the type the payload is decoded as.
    if (!envelope.ok || !envelope.value.get("respProto").isString()) {
        Debug::logError("HttpNetService: the answer is no reply envelope: %s", envelope.error);
        return failure("undecodable envelope");
    }
    Answer answer;
    answer.ok = true;
    answer.envelope = std::move(envelope.value);
    return answer;
}

engine::CodecResult HttpNetService::decodePayload(std::string_view respProto, std::string_view bytes) {
    return state().codec->decode(respProto, bytes);
}

void HttpNetService::cancelAll() {
    // Completions are owned by the generation: a new one silences them all,
    // also those of failures deferred before anything went out.
    state().generation = std::make_shared<int>(0);
}

// The reference ends with the next init or reset, since both replace the codec object.
const engine::ProtoCodec& HttpNetService::codec() { return *state().codec; }

bool HttpNetService::hasSchema() { return state().schema; }

void HttpNetService::reset() {
    // Silencing comes first, so no earlier exchange can reach the emptied codec through recv.
    cancelAll();
    state().codec = std::make_unique<engine::ProtoCodec>();
    state().schema = false;
}

} // namespace app

#include "tools/fake_server/FakeServer.h"

#include "core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/ProtoCodec.h"

#include <httplib.h>

#include <chrono>
#include <cmath>

namespace fakeserver {
namespace {

constexpr std::size_t kMaxBody = 1 << 20;
constexpr std::size_t kMaxActionName = 64;
// Caps one delay at two minutes, both for scripts queued through the admin route and, in
// waitDelay, for those queued from code.
constexpr double kMaxDelaySeconds = 120;

// An accepted name becomes a message name and a key of scripts_, so only ASCII letters, digits,
// dots and underscores pass. "user.spinStart" is accepted; "user/spin", an empty name and one of
// 65 characters are not.
bool validActionName(const std::string& action) {
    if (action.empty() || action.size() > kMaxActionName) {
        return false;
    }
    for (char c : action) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Builds the same shape as the game's own refusals; GameReply::isError() goes by the errCode
// field.
core::Value errorPayload(int code, const std::string& desc) {
    return core::Value::record({{"errCode", code}, {"errInfo", core::Value::record({{"desc", desc}})}});
}

}  // namespace

// ------------------------------------------------------------------ scripts

ScriptedAnswer ScriptedAnswer::reply(core::Value payload, core::Value changes) {
    // Setting a payload is what keeps the game out: handleGame sends it as it is and never calls
    // FakeGame, so no gold, quest or token changes. With respName left empty the reply goes out
    // under the action's own Resp name.
    ScriptedAnswer a;
    a.payload = std::move(payload);
    a.changes = std::move(changes);
    return a;
}

ScriptedAnswer ScriptedAnswer::error(int errCode, const std::string& desc) {
    return reply(errorPayload(errCode, desc));
}

// A status of 300 or more cuts the request short before the game sees it. A lower one, such as
// 201, is only put on the normal reply, and the game still plays.
ScriptedAnswer ScriptedAnswer::httpStatus(int status) {
    ScriptedAnswer a;
    a.status = status;
    return a;
}

// Leaves the payload unset, so the game handles the request as usual and its effects are in place
// before the wait begins.
ScriptedAnswer ScriptedAnswer::delay(double seconds) {
    ScriptedAnswer a;
    a.delaySeconds = seconds;
    return a;
}

ScriptedAnswer ScriptedAnswer::emptyBody() {
    ScriptedAnswer a;
    a.body = Body::Empty;
    return a;
}

ScriptedAnswer ScriptedAnswer::garbageBody() {
    ScriptedAnswer a;
    a.body = Body::Garbage;
    return a;
}

// Yields a well-formed envelope that names a reply type the client cannot look up, unlike
// garbageBody, where the envelope itself is broken.
ScriptedAnswer ScriptedAnswer::unknownType() {
    ScriptedAnswer a;
    a.body = Body::UnknownType;
    return a;
}

// The class is only passed on to FakeGame::handle; the spin is still played, paid and counted
// there.
ScriptedAnswer ScriptedAnswer::winOutcome(WinClass win) {
    ScriptedAnswer a;
    a.win = win;
    return a;
}

// ------------------------------------------------------------------ server

FakeServer::FakeServer(Options options)
    : options_(std::move(options)), game_(options_.game), codec_(std::make_unique<engine::ProtoCodec>()) {}

// Destroying a std::thread that is still joinable ends the program, so the destructor goes through
// stop(), which joins it.
FakeServer::~FakeServer() { stop(); }

// Each failure leaves http_ null, so start() can be tried again after the cause is mended. The
// tables, schema and port are checked before the server object exists; later failures reset it by
// hand.
bool FakeServer::start(std::string& error) {
    if (http_) {
        error = "already started";
        return false;
    }
    if (!game_.load(options_.configDir, error)) {
        return false;
    }
    if (!codec_->registerDescriptorSetFile(options_.descriptorSetPath) || !codec_->hasMessage("common.response")) {
        error = options_.descriptorSetPath + ": not a usable message schema";
        return false;
    }
    if (options_.port < 0 || options_.port > 65535) {
        error = "port out of range";
        return false;
    }
    {
        // A previous stop() left the flag true; without this reset a restarted server would end
        // each scripted delay at once.
        std::lock_guard<std::mutex> lock(stopMutex_);
        stopping_ = false;
    }
    http_ = std::make_unique<httplib::Server>();
    http_->set_payload_max_length(kMaxBody);
    // An answer goes out as two small writes (headers, then body). With
    // Nagle's rule the second one waits for the client's acknowledgement of
    // the first, which the client delays: 40 ms on a loopback round trip.
    // Accepted sockets take the option from the listening one.
    http_->set_tcp_nodelay(true);
    // httplib tries handlers in the order they were registered, so the admin routes must come
    // before the catch-all POST below, which would otherwise take every admin POST as a game
    // request.
    if (options_.admin) {
        auto admin = [this](const httplib::Request& req, httplib::Response& res) { handleAdmin(req, res); };
        http_->Get(R"(/admin/.*)", admin);
        http_->Post(R"(/admin/.*)", admin);
    }
    if (!options_.updateManifest.empty()) {
        for (const char* path : {"/res/version.manifest", "/res/project.manifest"}) {
            http_->Get(path, [this](const httplib::Request&, httplib::Response& res) {
                // Closed after the answer, so the game's client keeps no idle
                // connection that would hold the server's stop up.
                res.set_header("Connection", "close");
                res.set_content(options_.updateManifest, "application/json");
            });
        }
    }
    if (!options_.packagesDir.empty()) {
        // The library refuses paths that climb out of the folder. Closed
        // after each answer, as the update manifest is.
        if (!http_->set_mount_point("/packages", options_.packagesDir, {{"Connection", "close"}})) {
            error = options_.packagesDir + ": not a folder to serve packages from";
            http_.reset();
            return false;
        }
    }
    http_->Post(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
        std::map<std::string, std::string> params;
        for (const auto& [key, value] : req.params) {
            params.emplace(key, value);  // the first of repeated keys wins
        }
        // Keeps the query text as it came over the wire, still percent-encoded, for the request
        // log; params holds the decoded values. "/game?code=pb&action=a" gives "code=pb&action=a".
        std::string query;
        auto mark = req.target.find('?');
        if (mark != std::string::npos) {
            query = req.target.substr(mark + 1);
        }
        Answer answer = handleGame(query, params, req.body);
        // The wait comes after handleGame has returned and released mutex_, so other requests and
        // the test's controls go on meanwhile. It does hold one of httplib's worker threads.
        waitDelay(answer.delaySeconds);
        res.status = answer.status;
        // A 304 carries no body in HTTP, so an empty one gets no content or content type; other
        // empty answers still do.
        if (!answer.body.empty() || answer.status != 304) {
            res.set_content(answer.body, answer.contentType.c_str());
        }
    });
    // Port 0 lets the system choose a free port and returns it; a fixed port is returned as asked.
    // Both kinds of failure come out as a value of 0 or less.
    int bound = options_.port == 0 ? http_->bind_to_any_port("127.0.0.1")
                                   : (http_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
    if (bound <= 0) {
        http_.reset();
        error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
        return false;
    }
    port_ = bound;
    // The socket listens from the bind on, so connections made before the
    // accept loop runs wait in the backlog.
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    return true;
}

// The order matters: delayed answers are woken first, because the accept thread ends only when its
// workers have finished and the join could otherwise take up to kMaxDelaySeconds. http_ is freed
// last, as the thread uses it until joined. A second call finds nothing to do.
void FakeServer::stop() {
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    if (http_) {
        http_->stop();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    http_.reset();
}

// May still be false just after start() returns, since the accept loop begins on its own thread.
bool FakeServer::running() const { return http_ != nullptr && http_->is_running(); }

// Uses the port really bound, so it is right for options_.port 0 too, but only after start().
std::string FakeServer::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/game"; }

std::string FakeServer::updateUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/res/"; }
std::string FakeServer::packagesUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/packages/"; }

void FakeServer::waitDelay(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(seconds > 0)) {
        return;
    }
    seconds = std::min(seconds, kMaxDelaySeconds);
    std::unique_lock<std::mutex> lock(stopMutex_);
    // Testing stopping_ in the predicate ignores spurious wake-ups and returns at once when stop()
    // came before the wait.
    stopCv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

// ------------------------------------------------------------------ clock

std::int64_t FakeServer::nowLocked() const {
    // The caller must hold mutex_. It is not recursive, so code that already has the lock calls
    // this and not now().
    if (fixedTime_) {
        return *fixedTime_;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void FakeServer::setTime(std::int64_t seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    fixedTime_ = seconds;
}

void FakeServer::advanceTime(std::int64_t seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Also freezes the clock: real time 1000 advanced by 60 gives 1060, and it stays there until
    // it is set, advanced again or released by useRealTime().
    fixedTime_ = nowLocked() + seconds;
}

void FakeServer::useRealTime() {
    std::lock_guard<std::mutex> lock(mutex_);
    fixedTime_.reset();
}

std::int64_t FakeServer::now() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return nowLocked();
}

// ------------------------------------------------------------------ controls

void FakeServer::script(const std::string& action, ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Answers queue per action and are used first in, first out, one for each request.
    scripts_[action].push_back(std::move(answer));
}

void FakeServer::clearScripts() {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_.clear();
}

std::vector<RecordedRequest> FakeServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RecordedRequest> copy = requests_;
    for (auto& r : copy) {
        // Detaches the request values from the stored log while the lock is held, so the caller
        // can read them as new requests arrive.
        r.request = r.request.deepCopy();
    }
    return copy;
}

void FakeServer::clearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

// ------------------------------------------------------------------ game requests

FakeServer::Answer FakeServer::handleGame(const std::string& query, const std::map<std::string, std::string>& params,
                                          const std::string& body) {
    Answer answer;
    auto param = [&](const char* key) {
        auto it = params.find(key);
        return it == params.end() ? std::string() : it->second;
    };
    std::string action = param("action");
    // Requests refused here are neither logged nor matched with a script, so a malformed URL uses
    // up no queued answer.
    if (param("code") != "pb" || !validActionName(action)) {
        answer.status = 400;
        answer.contentType = "text/plain";
        answer.body = "expected ?code=pb&action=<action>";
        return answer;
    }
    std::string token = param("token");

    // Held to the end of the function: this is what serialises calls into FakeGame, and it keeps
    // the time, the script and the log entry of one request together.
    std::lock_guard<std::mutex> lock(mutex_);
    const std::int64_t now = nowLocked();
    ScriptedAnswer scripted;
    // The script is taken before the schema check and the decoding, so a request that fails either
    // still uses it up. Its delay applies to that failure as well.
    auto queue = scripts_.find(action);
    if (queue != scripts_.end() && !queue->second.empty()) {
        scripted = std::move(queue->second.front());
        queue->second.pop_front();
    }
    answer.delaySeconds = scripted.delaySeconds;
    answer.status = scripted.status;

    RecordedRequest record;
    record.action = action;
    record.token = token;
    record.query = query;
    record.serverTime = now;
    // The schema decides which actions exist: "user.spinStart" needs both user.spinStartReq and
    // user.spinStartResp, or the answer is 404.
    const std::string reqType = action + "Req";
    std::string respType = action + "Resp";
    GameReply reply;
    if (!codec_->hasMessage(reqType) || !codec_->hasMessage(respType)) {
        requests_.push_back(record);
        answer.status = 404;
        answer.contentType = "text/plain";
        answer.body = "unknown action";
        return answer;
    }
    engine::CodecResult decoded = codec_->decode(reqType, body);
    record.decoded = decoded.ok;
    record.request = decoded.ok ? decoded.value : core::Value();
    // Logged before any answer is chosen, so tests also see requests that were answered by a
    // script or did not decode; those have decoded false and an absent request.
    requests_.push_back(record);

    // The game is not called on this path. A scripted 500 carries a short text, while a 404 or an
    // emptyBody() script carries nothing.
    if (scripted.body == ScriptedAnswer::Body::Empty || answer.status == 304 || answer.status >= 300) {
        answer.body = answer.status >= 500 ? "the server failed" : "";
        answer.contentType = "text/plain";
        return answer;
    }
    if (scripted.body == ScriptedAnswer::Body::Garbage) {
        // The length is given because the 21 bytes include the literal's closing zero: four 0xff
        // bytes, sixteen characters and that zero.
        answer.body = std::string("\xff\xff\xff\xff not an envelope", 21);
        return answer;
    }

    // The order of the cases is their priority. A scripted payload wins even when the request did
    // not decode, and the game runs only for a decoded request with no scripted reply.
    if (scripted.payload) {
        reply.respName = scripted.respName.empty() ? respType : scripted.respName;
        reply.payload = *scripted.payload;
        reply.changes = scripted.changes;
    } else if (scripted.body == ScriptedAnswer::Body::UnknownType) {
        reply.respName = "user.noSuchMessageResp";
        reply.payload = core::Value::record();
    } else if (!decoded.ok) {
        reply.respName = respType;
        reply.payload = errorPayload(static_cast<int>(ErrorCode::BadRequest), "the request body does not decode");
    } else {
        reply = game_.handle(action, token, decoded.value, now, scripted.win);
    }

    std::string respData;
    // The made-up type has no schema to encode with, so respData stays empty and only the name
    // reaches the client.
    if (scripted.body != ScriptedAnswer::Body::UnknownType) {
        engine::CodecResult encoded = codec_->encode(reply.respName, reply.payload);
        if (!encoded.ok) {
            core::Log::error("fake_server: cannot encode " + reply.respName + ": " + encoded.error);
            answer.status = 500;
            answer.contentType = "text/plain";
            answer.body = "cannot encode the reply";
            return answer;
        }
        respData = std::move(encoded.bytes);
    }
    // The reply travels as already encoded bytes beside its type name, so the client reads
    // respProto first to know how to decode respData.
    core::Value envelope = core::Value::record({
        {"respProto", reply.respName},
        {"respData", core::Value::bytes(respData)},
        {"reqProto", reqType},
        {"serverTime", now},
        {"timeOffset", 0},
    });
    // Left out when absent, so the client can tell "nothing changed" from an empty set of changes.
    if (reply.changes.isRecord()) {
        envelope.set("changes", reply.changes);
    }
    engine::CodecResult encoded = codec_->encode("common.response", envelope);
    if (!encoded.ok) {
        core::Log::error("fake_server: cannot encode the envelope: " + encoded.error);
        answer.status = 500;
        answer.contentType = "text/plain";
        answer.body = "cannot encode the envelope";
        return answer;
    }
    answer.body = std::move(encoded.bytes);
    return answer;
}

// ------------------------------------------------------------------ admin

void FakeServer::handleAdmin(const httplib::Request& req, httplib::Response& res) {
    auto reply = [&](int status, const core::Value& v) {
        res.status = status;
        res.set_content(engine::Json::stringify(v), "application/json");
    };
    if (req.remote_addr != "127.0.0.1" && req.remote_addr != "::1") {
        reply(403, core::Value::record({{"error", "loopback only"}}));
        return;
    }
    core::Value in = core::Value::record();
    // An empty POST body counts as an empty record, so the defaults below apply; a list or a bare
    // number is refused.
    if (req.method == "POST" && !req.body.empty()) {
        engine::JsonResult parsed = engine::Json::parse(req.body);
        if (!parsed.ok || !parsed.value.isRecord()) {
            reply(400, core::Value::record({{"error", "body must be a JSON object: " + parsed.error}}));
            return;
        }
        in = parsed.value;
    }
    const std::string& path = req.path;
    if (path == "/admin/script" && req.method == "POST") {
        std::string action = in.getString("action");
        std::string kind = in.getString("kind", "reply");
        if (!validActionName(action)) {
            reply(400, core::Value::record({{"error", "action missing"}}));
            return;
        }
        ScriptedAnswer a;
        if (kind == "reply") {
            // A missing payload becomes an empty record, because an absent one could not stand for
            // a scripted reply with all fields unset.
            a = ScriptedAnswer::reply(in.get("payload").isRecord() ? in.get("payload") : core::Value::record(),
                                      in.get("changes"));
            a.respName = in.getString("respName");
        } else if (kind == "error") {
            a = ScriptedAnswer::error(static_cast<int>(in.getInt("code", 1)), in.getString("desc", "error"));
        } else if (kind == "status") {
            a = ScriptedAnswer::httpStatus(static_cast<int>(in.getInt("status", 500)));
        } else if (kind == "delay") {
            a = ScriptedAnswer::delay(std::clamp(in.getDouble("seconds", 6.0), 0.0, kMaxDelaySeconds));
        } else if (kind == "empty") {
            a = ScriptedAnswer::emptyBody();
        } else if (kind == "garbage") {
            a = ScriptedAnswer::garbageBody();
        } else if (kind == "unknownType") {
            a = ScriptedAnswer::unknownType();
        } else if (kind == "win") {
            WinClass win{};
            // Other actions are refused because only a spin makes use of the class; parseWinClass
            // fills win when the name is known.
            if (action != "user.spinStart" || !parseWinClass(in.getString("win"), win)) {
                reply(400, core::Value::record({{"error", "a win is scripted for user.spinStart as big, mega, fiveOfKind, freeSpins or bonus"}}));
                return;
            }
            a = ScriptedAnswer::winOutcome(win);
        } else {
            reply(400, core::Value::record({{"error", "unknown kind " + kind}}));
            return;
        }
        // Stops a status that is not valid HTTP, such as 99 or 600, before it is queued.
        if (a.status < 100 || a.status > 599) {
            reply(400, core::Value::record({{"error", "status out of range"}}));
            return;
        }
        script(action, std::move(a));
        reply(200, core::Value::record({{"ok", true}}));
    } else if (path == "/admin/clear" && req.method == "POST") {
        clearScripts();
        clearRequests();
        reply(200, core::Value::record({{"ok", true}}));
    } else if (path == "/admin/time") {
        if (req.method == "POST") {
            // The first match wins: {"now": 100, "advance": 50} sets 100 and ignores the advance.
            // A POST with none of the three changes nothing, and like a GET it just reports the
            // time.
            if (in.get("now").isNumber()) {
                setTime(in.getInt("now"));
            } else if (in.get("advance").isNumber()) {
                advanceTime(in.getInt("advance"));
            } else if (in.getBool("real")) {
                useRealTime();
            }
        }
        reply(200, core::Value::record({{"now", now()}}));
    } else if (path == "/admin/player" && req.method == "POST") {
        const std::int64_t userId = in.getInt("userId", 0);
        // Accepts the id as a JSON number or string, since the game looks it up as text.
        const std::string social = in.get("facebookId").isNumber() ? in.get("facebookId").toString()
                                                                    : in.getString("facebookId");
        const core::Value fields = in.get("set");
        bool patched = false;
        if (fields.isRecord() && (userId > 0 || !social.empty())) {
            patched = withGame([&](FakeGame& g) {
                // A positive userId takes precedence when both ids are given.
                return userId > 0 ? g.patchPlayerById(static_cast<std::uint64_t>(userId), fields)
                                  : g.patchPlayerBySocialId(social, fields);
            });
        }
        if (!patched) {
            reply(400, core::Value::record({{"error", "a known userId or facebookId and a \"set\" record are needed"}}));
            return;
        }
        reply(200, core::Value::record({{"ok", true}}));
    } else if (path == "/admin/requests" && req.method == "GET") {
        core::Value list = core::Value::list();
        // requests() takes the lock itself and returns a copy, so building the JSON does not hold
        // up game requests.
        for (const RecordedRequest& r : requests()) {
            list.push(core::Value::record({{"action", r.action},
                                           {"token", r.token},
                                           {"query", r.query},
                                           {"decoded", r.decoded},
                                           {"request", r.request},
                                           {"serverTime", r.serverTime}}));
        }
        reply(200, list);
    } else if (path == "/admin/player" && req.method == "GET") {
        std::string token = req.has_param("token") ? req.get_param_value("token") : "";
        core::Value record = withGame([&](FakeGame& g) { return g.playerRecord(token); });
        // An unknown token yields an absent value, which is told from a record here and becomes a
        // 404.
        reply(record.isRecord() ? 200 : 404, record.isRecord() ? record : core::Value::record({{"error", "no player"}}));
    } else {
        reply(404, core::Value::record({{"error", "unknown admin path"}}));
    }
}

}  // namespace fakeserver

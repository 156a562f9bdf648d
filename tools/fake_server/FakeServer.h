#pragma once
// The fake game server over HTTP, for end-to-end tests and local play.
//
// It listens on 127.0.0.1 only. A game request is a POST whose URL carries
// "?code=pb&action=<action>[&token=<token>]&random=<fraction>" and whose
// body is the action's "Req" message; the answer is a "common.response"
// envelope holding the reply ("respProto", "respData"), the player's changed
// fields ("changes"), and the server clock ("serverTime").
//
// Test controls, per action and in the order given: a scripted reply or
// error reply instead of the rules' answer, an HTTP status, a delay, an
// empty or garbage body, or a respProto naming a type the schema does not
// have. Every request is recorded with its decoded fields. The same controls
// are served as JSON under /admin/ (see the executable's usage text).
//
// Threads: cpp-httplib answers on its own worker threads. One mutex guards
// the game, the scripts, the clock and the recorded requests, so requests
// are handled one at a time; a delay waits outside the lock and ends early
// when the server stops, so stop() never waits for a scripted delay.

#include "core/Value.h"
#include "tools/fake_server/FakeGame.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class ProtoCodec;
}
namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace fakeserver {

// One scripted answer to the next request of an action. The game rules run
// for the request only when the answer has no scripted payload, carries an
// envelope and has a 2xx status; a delay alone keeps the rules' answer, and
// a scripted win class has the rules play that result.
struct ScriptedAnswer {
    enum class Body {
        Envelope,     // a proper envelope
        Empty,        // status with no body
        Garbage,      // bytes that are no envelope
        UnknownType,  // an envelope whose respProto names no schema type
    };

    std::optional<core::Value> payload;  // reply fields instead of the rules' reply
    core::Value changes;                 // the envelope's changes with a scripted payload
    std::string respName;                // reply type; "" = the action's "Resp"
    int status = 200;
    double delaySeconds = 0;
    Body body = Body::Envelope;
    // A spin the rules play on a result of this class.
    std::optional<WinClass> win;

    static ScriptedAnswer reply(core::Value payload, core::Value changes = {});
    static ScriptedAnswer error(int errCode, const std::string& desc);
    static ScriptedAnswer httpStatus(int status);
    static ScriptedAnswer delay(double seconds);
    static ScriptedAnswer emptyBody();
    static ScriptedAnswer garbageBody();
    static ScriptedAnswer unknownType();
    static ScriptedAnswer winOutcome(WinClass win);
};

struct RecordedRequest {
    std::string action;
    std::string token;        // "" when the URL had none
    std::string query;        // the raw query text
    bool decoded = false;     // the body decoded as the action's "Req"
    core::Value request;      // the decoded fields (set fields only)
    std::int64_t serverTime = 0;
};

class FakeServer {
public:
    struct Options {
        std::string configDir;          // the configuration tables
        std::string descriptorSetPath;  // protocol.pb
        int port = 0;                   // 0 picks a free port
        bool admin = true;              // serve /admin/
        // When set, the start-up update of a phone platform finds this text
        // under /res/ as both its version and its project manifest.
        std::string updateManifest;
        // When set, this folder's files are served under /packages/ as they
        // are (the machine packages' zips and manifests of a phone platform:
        // <name>_update/<name>.zip beside its project.manifest).
        std::string packagesDir;
        FakeGame::Options game;
    };

    explicit FakeServer(Options options);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    // Loads the tables and the schema, binds 127.0.0.1 and starts serving.
    bool start(std::string& error);
    void stop();
    bool running() const;
    int port() const { return port_; }
    // The base address for the client's game-server setting.
    std::string url() const;
    // The base address for the client's update setting (ends in '/').
    std::string updateUrl() const;
    // The base address for the client's package download setting (ends in '/').
    std::string packagesUrl() const;

    // The server clock: real time unless set; set and advance freeze it.
    void setTime(std::int64_t seconds);
    void advanceTime(std::int64_t seconds);
    void useRealTime();
    std::int64_t now() const;

    void script(const std::string& action, ScriptedAnswer answer);
    void clearScripts();
    std::vector<RecordedRequest> requests() const;
    void clearRequests();

    // Runs `fn` on the game under the server's lock.
    template <typename F>
    auto withGame(F&& fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        return fn(game_);
    }

    // Handles a game request without the network (the HTTP handler's core):
    // fills `status`, `body` and the delay to wait before answering.
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
        double delaySeconds = 0;
    };
    Answer handleGame(const std::string& query, const std::map<std::string, std::string>& params,
                      const std::string& body);

private:
    void handleAdmin(const httplib::Request& req, httplib::Response& res);
    std::int64_t nowLocked() const;
    void waitDelay(double seconds);

    Options options_;
    FakeGame game_;
    std::unique_ptr<engine::ProtoCodec> codec_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::map<std::string, std::deque<ScriptedAnswer>> scripts_;
    std::vector<RecordedRequest> requests_;
    std::optional<std::int64_t> fixedTime_;

    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
};

}  // namespace fakeserver

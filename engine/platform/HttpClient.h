#pragma once
// Non-blocking HTTP for the main loop. `send` only queues the request; the
// transfers move forward, and their completions are delivered, inside
// `poll()`, which the main loop calls once per frame at its HTTP step. So a
// completion always runs on the main thread, never inside `send` (even when
// `send` is called from another completion during a poll: a request queued in
// a poll is first driven by the next one).
//
// A request can be cancelled, and one sent with an owner completes silently
// when the owner is gone by then. Completion handlers that throw are caught
// and logged; the other completions of the poll still run.
//
// `shared()` is the process-wide client that the game's services use; tests
// may build their own.

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Completion = std::function<void(const HttpResponse&)>;
    using Task = std::function<void()>;

    HttpClient();
    ~HttpClient();  // drops every pending request without calling it
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient& shared();

    // Returns the id of the request (never 0). A request that cannot even
    // start (a bad address) still completes, as failed, in a later poll.
    RequestId send(HttpRequest request, Completion completion);
    RequestId send(HttpRequest request, std::weak_ptr<void> owner, Completion completion);

    // Drops the request; its completion is never called. False when the id is
    // unknown or already delivered.
    bool cancel(RequestId id);
    void cancelAll();

    // Runs a task in the next poll, after that poll's completions; for
    // services built on this client that must report from the main loop but
    // never inside the call that asked.
    void defer(Task task);

    // Drives the transfers and delivers what has finished. Never blocks.
    void poll();

    std::size_t pending() const;

    // How far a running request has come, for progress displays; nothing
    // when the id is unknown or already delivered.
    struct Progress {
        std::uint64_t received = 0;
        std::uint64_t total = 0;  // from the answer's length; 0 while unknown
    };
    std::optional<Progress> progress(RequestId id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

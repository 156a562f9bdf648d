#pragma once
// What to send: the method, address, headers, body and time-out of one HTTP
// exchange. Redirects are never followed (a 3xx is the answer), TLS peers are
// always verified, and only http and https addresses are accepted.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent as is with POST
    // The whole exchange, connection included, must end within this time.
    int timeoutMs = 5000;
    // Connecting (name look-up and TLS included) must end within this time;
    // 0 leaves it to `timeoutMs`.
    int connectTimeoutMs = 0;
    // Answers longer than this are cut off and reported as failed, so a
    // misbehaving server cannot exhaust memory.
    std::size_t maxResponseBytes = 64u * 1024u * 1024u;
    // When set, the answer's body goes to this file instead of into memory
    // (large downloads): it is streamed to "<saveTo>.part", which is renamed
    // over `saveTo` when the exchange completes with a 2xx status and removed
    // in every other case, a cancel included.
    std::string saveTo;
};

}  // namespace engine

#pragma once
// What came back from one HTTP exchange. `completed` says an HTTP answer
// arrived in full (whatever its status); otherwise `error` and `errorCode`
// tell why (time-out, refused connection, TLS failure, cut-off body...).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    enum class Failure { None, TimedOut, CouldNotConnect, TooLarge, Other };

    bool completed = false;
    long status = 0;  // 0 when no answer arrived
    std::string statusText;  // the reason phrase ("Not Found"); empty when none was sent
    std::string body;        // empty when the request saved it to a file
    std::uint64_t received = 0;  // body bytes received
    std::vector<std::pair<std::string, std::string>> headers;  // as received, names as sent
    Failure failure = Failure::None;
    int errorCode = 0;   // the transfer library's code, 0 when completed
    std::string error;   // readable reason when not completed

    bool statusBetween(long lo, long hi) const { return completed && status >= lo && status <= hi; }
    // First header of that name, compared without case; empty when missing.
    std::string header(const std::string& name) const;
};

}  // namespace engine

#pragma once
// HttpNetService: the transport under NetworkDelegate. It encodes a request
// as the Protocol Buffers message its record names, posts it through the
// process-wide HttpClient, and reports the answer on the event bus:
//
//   EVENT_RECEIVE        {action, requestId, envelope}: the decoded
//                        "common.response", its respData decoded as the type
//                        respProto names (left as bytes when respProto is not
//                        a reply of the action sent; the delegate refuses it)
//   EVENT_CONNECTFAILURE {action, requestId, reason, status}: no usable
//                        answer (no connection, time-out, a status outside
//                        200-206, an empty body, undecodable bytes), or a
//                        request that could not even be encoded
//
// The sent action travels with the report because only the sender knows
// which reply it may accept. Reports always come from a later poll of the
// HTTP client, never from inside send().
#include "core/Value.h"
#include "engine/platform/HttpClient.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ProtoCodec;
}

namespace app {

class HttpNetService {
public:
    static constexpr const char* EVENT_RECEIVE = "EVENT_RECEIVE";
    static constexpr const char* EVENT_CONNECTFAILURE = "EVENT_CONNECTFAILURE";
    // The wire format named in every URL.
    static constexpr const char* format = "pb";
    // The frame poller that drives the HTTP client at the frame's HTTP step.
    static constexpr const char* kFramePoller = "HttpClient";

    // The schema files, found through the search paths (an updated schema
    // in the update folder wins).
    static const std::vector<std::string>& pbFiles();

    // Registers the schema with the codec and makes sure the HTTP client is
    // polled every frame. False (logged) when no schema could be read.
    static bool init();
    // Registers HttpClient::shared().poll() as the director's frame poller
    // unless one of that name exists; start-up may install its own first.
    static void installFramePoller();

    // Sends a request record {encodeReq, url, iData} for `action`; its
    // report carries `requestId`.
    static void send(const core::Value& request, const std::string& action, std::uint64_t requestId);
    // Decodes an answer's body and reports it.
    static void recv(const std::string& action, std::uint64_t requestId, std::string_view body);

    // Drops a request: it is never reported.
    static void cancel(std::uint64_t requestId);
    static void cancelAll();

    static const engine::ProtoCodec& codec();
    static bool hasSchema();

    // The time-out of one exchange, in milliseconds (5 s unless the
    // setting GAME_REQUEST_TIMEOUT gives other seconds).
    static int timeoutMs();

    // Forgets the schema and every request.
    static void reset();
};

} // namespace app

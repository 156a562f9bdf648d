#pragma once
// HttpNetService: the transport under NetworkDelegate. It encodes a request
// as the Protocol Buffers message its record names, posts it through the
// process-wide HttpClient and hands the answer straight back to its sender
// through the completion given with the request: the decoded
// "common.response" envelope (its respData still the payload's bytes), or
// why there is no usable answer (no connection, a time-out, a status outside
// 200-206, an empty body, bytes that are no envelope, a request that could
// not be encoded). The completion always runs from a later poll of the HTTP
// client (the frame's HTTP step), never inside send().
//
// Which reply a request may accept is the sender's business: the payload is
// decoded on request (decodePayload), once the sender has checked its name.
#include "core/Value.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/ProtoCodec.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class HttpNetService {
public:
    // The wire format named in every URL.
    static constexpr const char* format = "pb";

    struct Answer {
        bool ok = false;
        core::Value envelope;  // when ok
        std::string reason;    // when not
        long status = 0;
    };
    using Completion = std::function<void(const Answer& answer)>;

    // The schema files, found through the search paths (an updated schema
    // in the update folder wins).
    static const std::vector<std::string>& pbFiles();

    // Registers the schema with the codec. False (logged) when no schema
    // could be read.
    static bool init();

    // Sends a request record {encodeReq, url, iData}. Returns the HTTP
    // client's id of the exchange, 0 when nothing went out (the failure
    // still comes through `done`, from the next poll).
    static engine::HttpClient::RequestId send(const core::Value& request, Completion done);
    // Decodes an answer's body into an envelope.
    static Answer recv(std::string_view body);
    // The payload bytes of an envelope decoded as the type `respProto`.
    static engine::CodecResult decodePayload(std::string_view respProto, std::string_view bytes);

    // Silences every exchange under way: their completions never run.
    static void cancelAll();

    static const engine::ProtoCodec& codec();
    static bool hasSchema();

    // The time-out of one exchange, in milliseconds (5 s unless the
    // setting GAME_REQUEST_TIMEOUT gives other seconds).
    static int timeoutMs();

    // Forgets the schema and every exchange.
    static void reset();
};

} // namespace app

#pragma once
// The one road from the native layer to the game: every answer and every
// unprompted event of the bridge is posted here and handed to the game's
// handler (the event bus's dispatch) on the main thread.
//
// Delivery: post() only queues. Queued events are handed over at the native
// answer step of the Director's frame (step 4, a frame poller), and never in
// the frame that posted them: an event posted during frame N, or between
// frames N and N+1, goes out in frame N+1, in the order posted. An event
// posted while the handler runs goes out in the next frame. So no caller ever
// sees an answer inside the call that asked for it.
//
// Whitelist: only the names the native layer may raise (isNativeEvent) are
// accepted. Anything else is logged and dropped at post(): a native layer must
// not be able to pass for the server ("user.orderQueryResp") or for the game's
// own screens.
//
// The data is deep-copied when posted, so the poster's later edits never
// reach the listeners. A handler that throws is logged and the remaining
// events still go out. Events that come due while no handler is installed
// are logged and dropped.
//
// Main thread only. reset() (tests) drops the queue and the handler.

#include "core/Value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

class QzNotificationCenter {
public:
    using Handler = std::function<void(const std::string& name, const core::Value& data)>;

    static QzNotificationCenter& getInstance();
    static void reset();

    // Replaces the handler; an empty one detaches it.
    void setCallBackHandler(Handler handler);
    bool hasCallBackHandler() const { return static_cast<bool>(handler_); }

    // Queues an event for a later frame; false (logged) when the name is not
    // a native event.
    bool post(std::string name, core::Value data = {});

    std::size_t pending() const { return queue_.size(); }

    static bool isNativeEvent(std::string_view name);
    static std::span<const std::string_view> nativeEvents();

    // The frame poller's name on the Director.
    static constexpr const char* kPollerName = "qz.native";

private:
    QzNotificationCenter() = default;
    void ensurePoller();
    void deliver();

    struct Queued {
        std::string name;
        core::Value data;
        std::uint64_t frame = 0;  // Director frame count when posted
    };

    Handler handler_;
    std::vector<Queued> queue_;
};

}  // namespace qz

#include "qz/QzNotificationCenter.h"

#include "core/Log.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>

namespace qz {

namespace {

// Every event the native layer raises: the answers to the bridge's calls and
// the app's own background and foreground notices.
constexpr std::array<std::string_view, 15> kNativeEvents{
    "APP_ENTER_BACKGROUND_EVENT",
    "APP_ENTER_FOREGROUND_EVENT",
    "Notify_EnterForeground_Event",
    "Notify_Login_Platform",
    "Notify_FBLogin_Failed",
    "Notify_Fetch_Self_FbInfo",
    "Notify_Fetch_Friend_List",
    "Notify_Recharge_Success",
    "Notify_Recharge_Failed",
    "Notify_Unity_Ads",
    "Notify_Download_Progress",
    "Notify_Download_Error",
    "Notify_Download_Success",
    "Notify_Avatar_Complete",
    "MsgEvent_IsHandleTouchMove",
};

std::unique_ptr<QzNotificationCenter>& slot() {
    static std::unique_ptr<QzNotificationCenter> instance;
    return instance;
}

}  // namespace

QzNotificationCenter& QzNotificationCenter::getInstance() {
    auto& p = slot();
    if (!p) p.reset(new QzNotificationCenter());
    return *p;
}

void QzNotificationCenter::reset() {
    engine::Director::getInstance().removeFramePoller(kPollerName);
    slot().reset(new QzNotificationCenter());
}

void QzNotificationCenter::setCallBackHandler(Handler handler) { handler_ = std::move(handler); }

bool QzNotificationCenter::isNativeEvent(std::string_view name) {
    return std::find(kNativeEvents.begin(), kNativeEvents.end(), name) != kNativeEvents.end();
}

std::span<const std::string_view> QzNotificationCenter::nativeEvents() { return kNativeEvents; }

bool QzNotificationCenter::post(std::string name, core::Value data) {
    if (!isNativeEvent(name)) {
        core::Log::warning("QzNotificationCenter: dropped \"" + name + "\": not a native event");
        return false;
    }
    ensurePoller();
    queue_.push_back({std::move(name), data.deepCopy(), engine::Director::getInstance().getTotalFrames()});
    return true;
}

void QzNotificationCenter::ensurePoller() {
    auto& director = engine::Director::getInstance();
    if (director.hasFramePoller(kPollerName)) return;
    // A new Director (only tests make one) restarts its frame count; what was
    // queued under the old one must still wait for a later frame of the new.
    for (auto& q : queue_) q.frame = director.getTotalFrames();
    director.addFramePoller(kPollerName, [] { getInstance().deliver(); });
}

void QzNotificationCenter::deliver() {
    const std::uint64_t now = engine::Director::getInstance().getTotalFrames();
    // Take out what is due first: the handler may post (into queue_) while
    // it runs, and those events belong to a later frame.
    std::vector<Queued> due;
    auto firstLater = std::stable_partition(queue_.begin(), queue_.end(),
                                            [now](const Queued& q) { return q.frame < now; });
    due.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(firstLater));
    queue_.erase(queue_.begin(), firstLater);

    for (auto& event : due) {
        // Copy the handler: it may replace itself while it runs.
        Handler handler = handler_;
        if (!handler) {
            core::Log::warning("QzNotificationCenter: no handler for \"" + event.name + "\"; dropped");
            continue;
        }
        try {
            handler(event.name, event.data);
        } catch (const std::exception& e) {
            core::Log::error("QzNotificationCenter: handler failed on \"" + event.name + "\": " + e.what());
        } catch (...) {
            core::Log::error("QzNotificationCenter: handler failed on \"" + event.name + "\"");
        }
    }
}

}  // namespace qz

#pragma once
// The event hub every module, service and the native layer uses: plain
// functions over the process-wide bus (NotificationCenter, whose header
// states what listeners may rely on).
//
// Owned listeners: subscribe gives a token that removes the listener when it
// goes; controls and panels keep theirs with listen() (BaseControl,
// BasePanel), so leaving removes them.
//
// Tags: for the listeners registered with addListener, a control tags its listeners with its own class name in addSlot and
// removes them by that tag in removeSlot; views and services do the same
// with their own names. A tag is shared by every instance of a class.

#include "app/framework/util/NotificationCenter.h"
#include "app/framework/util/Subscription.h"
#include "core/Value.h"

#include <functional>
#include <string>
#include <string_view>

namespace app {

class Notify {
public:
    using Listener = NotificationCenter::Listener;
    // What the native notification centre calls with (name, data).
    using NativeHandler = std::function<void(const std::string& name, const core::Value& data)>;
    // The native centre's setCallBackHandler.
    using HandlerSetter = std::function<void(NativeHandler)>;

    // Hands the native entry (NativeEventGate::forward: native event names
    // only) to the native notification centre. Calling it again installs
    // the same entry again.
    static void init(const HandlerSetter& setCallBackHandler);

    static void dispatch(std::string_view name, const core::Value& data = {});
    // Throws std::invalid_argument for an empty name (see NotificationCenter).
    static std::string addListener(std::string_view name, Listener listener, std::string_view tag = "");
    static void removeListener(std::string_view handle);
    // Throws std::invalid_argument as addListener.
    [[nodiscard]] static Subscription subscribe(std::string_view name, Listener listener);
    static void removeListenerWithName(std::string_view name);
    static void removeListenerWithTag(std::string_view tag);
    static void removeAllListener();
};

} // namespace app

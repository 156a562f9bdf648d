/*
 * Forwards listeners and events to the shared NotificationCenter, so everything registered here
 * sits on one bus. addListener hands back a handle and leaves removal to the caller, while
 * subscribe wraps the handle in a token. Native events come in through the handler that init
 * installs, which filters names before they reach dispatch.
 */
#include "app/game/util/Notify.h"

#include "app/base/Debug.h"
#include "app/game/util/NativeEventGate.h"

namespace app {

void Notify::init(const HandlerSetter& setCallBackHandler) {
    // Calling an empty std::function would throw std::bad_function_call, so a missing setter is
    // logged and nothing is installed.
    if (!setCallBackHandler) {
        Debug::logError("Notify.init: no native notification centre to install into");
        return;
    }
    setCallBackHandler(NativeHandler(&NativeEventGate::forward));
}

void Notify::dispatch(std::string_view name, const core::Value& data) {
    NotificationCenter::getInstance().dispatchEvent(name, data);
}

std::string Notify::addListener(std::string_view name, Listener listener, std::string_view tag) {
    return NotificationCenter::getInstance().addEventListener(name, std::move(listener), tag);
}

Subscription Notify::subscribe(std::string_view name, Listener listener) {
    auto& bus = NotificationCenter::getInstance();
    std::string handle = bus.addEventListener(name, std::move(listener));
    return Subscription(std::move(handle), bus.generation());
}

void Notify::removeListener(std::string_view handle) {
    NotificationCenter::getInstance().removeEventListener(handle);
}

void Notify::removeListenerWithName(std::string_view name) {
    NotificationCenter::getInstance().removeEventListenersByEvent(name);
}

void Notify::removeListenerWithTag(std::string_view tag) {
    NotificationCenter::getInstance().removeEventListenersByTag(tag);
}

void Notify::removeAllListener() {
    NotificationCenter::getInstance().removeAllEventListeners();
}

} // namespace app

#include "app/game/util/NativeEventGate.h"

#include "app/base/Debug.h"
#include "app/game/util/Notify.h"
#include "qz/QzNotificationCenter.h"

namespace app {

// The native layer owns the one list of the names it may raise.
bool NativeEventGate::isNativeEvent(std::string_view name) { return qz::QzNotificationCenter::isNativeEvent(name); }

void NativeEventGate::forward(const std::string& name, const core::Value& data) {
    try {
        if (!isNativeEvent(name)) {
            // The name comes from outside: quoted and cut short in the log.
            constexpr std::size_t kShown = 64;
            Debug::logError("Notify: dropped native event %q%s, which the native layer does not raise",
                            name.substr(0, kShown), name.size() > kShown ? "..." : "");
            return;
        }
        Notify::dispatch(name, data);
    } catch (const std::exception& e) {
        Debug::logError("Notify: native event %q failed: %s", name, e.what());
    } catch (...) {
        Debug::logError("Notify: native event %q failed", name);
    }
}

} // namespace app

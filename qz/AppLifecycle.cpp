#include "qz/AppLifecycle.h"

#include "qz/QzNotificationCenter.h"

namespace qz {

namespace {
bool& background() {
    static bool value = false;
    return value;
}
}  // namespace

void AppLifecycle::enterBackground() {
    // Windows report focus changes in bursts; the game wants each change once.
    if (background()) return;
    background() = true;
    QzNotificationCenter::getInstance().post("APP_ENTER_BACKGROUND_EVENT");
}

void AppLifecycle::enterForeground() {
    if (!background()) return;
    background() = false;
    auto& center = QzNotificationCenter::getInstance();
    center.post("APP_ENTER_FOREGROUND_EVENT");
    center.post("Notify_EnterForeground_Event");
}

bool AppLifecycle::isInBackground() { return background(); }

void AppLifecycle::reset() { background() = false; }

}  // namespace qz

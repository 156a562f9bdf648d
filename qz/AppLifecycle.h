#pragma once
// The app's own notices of going to the background and coming back, as the
// window layer reports them (minimised, focus lost and regained). Coming back
// raises two events: the app object keeps the server clock with the first,
// the settings screen re-reads its switches on the second.

namespace qz {

class AppLifecycle {
public:
    // "APP_ENTER_BACKGROUND_EVENT"; nothing when already in the background.
    static void enterBackground();
    // "APP_ENTER_FOREGROUND_EVENT" then "Notify_EnterForeground_Event";
    // nothing unless in the background.
    static void enterForeground();
    static bool isInBackground();
    static void reset();
};

}  // namespace qz

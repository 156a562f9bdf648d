#pragma once
// The entry step: what runs once when the process starts, before the app
// object exists.
//
//   1. missing-file notices off; the search paths "src/", "res/", "res/ui"
//      (relative to the resource root), in this order;
//   2. the settings (already layered by the caller), then the engine: design
//      size and policy, the HTTP client polled at the frame's HTTP step;
//   3. the updater's event code 11, a new app build required;
//   4. under a protected call: the native launch call with the game server's
//      address, then on the desktops ("linux", "windows", "mac") the app
//      object at once and its run; on the phones the resource update first,
//      which creates and runs the app object when it ends.
//
// A failure inside step 4 prints its message to the console and the start
// stops there (no retry, no dialog). The phones' later creation of the app
// object runs under the same protection, so it cannot end the process.

#include <functional>
#include <string>

namespace app {

class Entry {
public:
    // How the phones start: it gets the game's entry (create and run the
    // app object) and calls it when the resource update has ended.
    using PhoneStart = std::function<void(std::function<void()> enterGame)>;

    // Steps 1 to 4; false when the protected part failed (its message has
    // been printed and is in lastError()).
    static bool start();
    static const std::string& lastError();

    // Replaces the phones' road, which is the resource update
    // (InitGameLogic::phoneStart); for tests.
    static void setPhoneStart(PhoneStart start);

    // The app object with ("vantorel", "app.game"), then run.
    static void enterGame();

    static void reset();
};

} // namespace app

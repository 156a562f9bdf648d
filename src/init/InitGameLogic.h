#pragma once
// The phone start: a check screen while the game's resources are brought up
// to date, then the game itself. The desktop platforms skip all of it.
//
// The screen goes through these states:
//   Checking     the versions are compared; no bar
//   Downloading  the bar grows file by file
//   Ending       the update is over and the timer to the game runs
//   Failed       the update gave up; the screen offers to try again
//   Stopped      for good: no local manifest, or a newer app is required
//
// Failed files are fetched again on their own a few times, after a pause
// that doubles each time (UpdateSettings), never at once in a loop; then the
// player is asked. A remote manifest that cannot be fetched or is refused
// (a path outside the update folder, say) asks the player too.
//
// Timers (0.5 s to the game when up to date; 2 s to the closing text and 3 s
// to the game after an update) run on the global scheduler, not on the
// screen: they fire even when the screen is gone, as long as this object
// lives.
//
// The game is started through the starter that the entry installs
// (setGameStarter): it creates the app object and runs it, which replaces
// the check scene. A starter that throws is logged; the start stops there.

#include "engine/platform/AssetUpdater.h"
#include "engine/scene/Scene.h"
#include "init/CheckVersionLayer.h"
#include "init/UpdateSettings.h"

#include "core/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

class InitGameLogic : public std::enable_shared_from_this<InitGameLogic> {
public:
    enum class State { Checking, Downloading, Ending, Failed, Stopped };
    using GameStarter = std::function<void()>;

    static constexpr const char* kStorageFolder = "new_version";
    static constexpr const char* kBackground = "images/login_pg.png";
    // The frame poller that drives the HTTP client at the frame's HTTP step.
    static constexpr const char* kHttpPoller = "engine.HttpClient";

    // The constructor's work: the native events reach the bus, a new scene
    // runs with the background and the check screen.
    static std::shared_ptr<InitGameLogic> create(UpdateSettings settings = UpdateSettings::fromSettings());
    explicit InitGameLogic(UpdateSettings settings);
    ~InitGameLogic();
    InitGameLogic(const InitGameLogic&) = delete;
    InitGameLogic& operator=(const InitGameLogic&) = delete;

    // Starts the update: the updater into "new_version", this object as its
    // listener. Makes sure the HTTP client is polled at the frame's HTTP step
    // (kHttpPoller) when nothing polls it yet.
    void run();
    void handleUpdate(const engine::AssetUpdateEvent& event);
    // Starts the game, once.
    void enterGame();
    // The native package downloader's events; nothing listens with it.
    void onDownloaderCallback(const std::string& name, const core::Value& data);

    // The entry's road: on "ios" and "android" the update runs (kept alive
    // here until the game starts); elsewhere the game starts at once.
    static void start(UpdateSettings settings = UpdateSettings::fromSettings());
    // The entry's phone road in one call: `enterGame` becomes the starter,
    // then the update runs with the game's settings.
    static void phoneStart(std::function<void()> enterGame);
    // What creates and runs the app object; empty: none yet (logged).
    static void setGameStarter(GameStarter starter);
    // The update started by start(), while it runs.
    static std::shared_ptr<InitGameLogic> current();
    // Forgets the starter and the running update; for tests.
    static void reset();

    State state() const { return state_; }
    bool hasEnteredGame() const { return entered_; }
    const std::shared_ptr<engine::Scene>& scene() const { return scene_; }
    const std::shared_ptr<CheckVersionLayer>& layer() const { return layer_; }
    int retriesDone() const { return retries_; }

private:
    void after(double seconds, std::function<void(InitGameLogic&)> step);
    void onFilesFailed();
    void askToRetry(std::function<void(InitGameLogic&)> again);
    void showTips(const std::string& text);

    UpdateSettings settings_;
    std::shared_ptr<engine::Scene> scene_;
    std::shared_ptr<CheckVersionLayer> layer_;
    State state_ = State::Checking;
    int retries_ = 0;
    double lastPercent_ = 0;
    bool entered_ = false;
    bool storeOpened_ = false;
};

} // namespace app

#pragma once
// Director: the running scene, the main loop and the services a frame uses.
//
// One process-wide instance, reached with Director::getInstance(); tests call
// Director::reset() to start over from nothing (the running scene exits and
// every service is rebuilt).
//
// THE FRAME. drawFrame(dt) does, in this order and nothing else:
//   1. input: queued touches and keys go to the running scene's listeners;
//   2. per-frame work: the scheduler's per-frame and interval entries, in the
//      order they were added (an entry added during a frame starts on the
//      next frame);
//   3. one-shot delays, then timed actions: the scheduler's one-shot entries
//      that fell due (in the order added), then every running node's actions
//      (ActionManager);
//   4. HTTP completions and native answers: the frame pollers, in the order
//      they were added;
//   5. a pending scene switch (replaceScene): the leaving scene exits (its
//      onExit hooks run) and is cleaned up, then the entering scene enters;
//   6. drawing: the renderer, if one is set, visits the running scene.
// Everything runs on this one thread; nothing is locked. Frame-exact game
// logic (one update later, n frames later) counts on this order.
//
// SCREEN. Layout happens in design units, 1136 x 640 by default. Under the
// fixed-width policy the design width always fills the window and the height
// in design units follows the window's shape: getWinSize() is
// (1136, frameHeight * 1136 / frameWidth), the visible origin is (0, 0) and the
// visible size is the whole win size. Frame sizes are pixels.

#include "engine/scene/Size.h"
#include "engine/scene/Vec2.h"

#include <cstdint>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    enum class ResolutionPolicy { FixedWidth, FixedHeight };

    static Director& getInstance();
    // Ends the running scene (exit hooks run, then clean-up) and replaces the
    // instance with a fresh one: no scene, empty scheduler, default sizes.
    // Refused (and logged) from inside a frame, whose callbacks still run on
    // the old services.
    static void reset();

    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- Scenes -----------------------------------------------------------
    // Starts the first scene at once (it enters inside this call). With a
    // scene already running it acts as replaceScene.
    void runWithScene(std::shared_ptr<Scene> scene);
    // Switches in step 5 of the next frame. The last request of a frame wins.
    void replaceScene(std::shared_ptr<Scene> scene);
    std::shared_ptr<Scene> getRunningScene() const { return running_; }
    bool hasPendingScene() const { return next_ != nullptr; }

    // --- Frames -----------------------------------------------------------
    // One frame of dt seconds (negative dt counts as 0).
    void drawFrame(double dt);
    // One frame with the fixed dt if set, otherwise the time since the last
    // call (the first call uses the animation interval).
    void mainLoop();
    void setFixedDeltaTime(std::optional<double> dt) { fixedDt_ = dt; }
    double getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    std::uint64_t getTotalFrames() const { return frames_; }
    double getTotalTime() const { return totalTime_; }
    double getDeltaTime() const { return lastDt_; }

    // Step 4 hooks for the platform layer (HTTP, native bridge). Adding a name
    // that exists replaces its function in place; removal is safe from inside
    // a poller. A poller that throws is logged.
    void addFramePoller(const std::string& name, std::function<void()> fn);
    bool removeFramePoller(const std::string& name);
    bool hasFramePoller(const std::string& name) const;

    // --- Services ---------------------------------------------------------
    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actions_; }
    EventDispatcher& getEventDispatcher() { return *events_; }
    void setRenderer(std::shared_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }
    Renderer* getRenderer() const { return renderer_.get(); }

    // --- Screen -----------------------------------------------------------
    void setDesignResolutionSize(double width, double height, ResolutionPolicy policy = ResolutionPolicy::FixedWidth);
    const Size& getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The window in pixels (defaults to the design size).
    void setFrameSize(double widthPx, double heightPx);
    const Size& getFrameSize() const { return frame_; }
    // The window in design units.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {0.0, 0.0}; }
    // Pixels per design unit.
    double getFrameScale() const;
    // A window pixel (origin top-left, y down) to a world point.
    Vec2 convertFramePointToWorld(double xPx, double yPx) const;

private:
    Director();
    void switchScene();

    struct Poller {
        std::string name;
        std::function<void()> fn;
        bool removed = false;
    };

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    std::shared_ptr<Renderer> renderer_;

    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> next_;

    std::vector<Poller> pollers_;
    int pollDepth_ = 0;
    int frameDepth_ = 0;

    Size design_{1136, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    Size frame_{1136, 640};

    std::optional<double> fixedDt_;
    double animationInterval_ = 1.0 / 60.0;
    std::optional<std::chrono::steady_clock::time_point> lastTick_;
    std::uint64_t frames_ = 0;
    double totalTime_ = 0.0;
    double lastDt_ = 0.0;
};

}  // namespace engine

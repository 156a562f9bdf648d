/*
 * Owns the one Director and runs its frames. drawFrame() passes control to the scheduler, event
 * dispatcher, action manager and pollers in a fixed order, then switches scenes and draws.
 * Requests that would upset a running frame are put off: replaceScene() only fills next_, and
 * removing a poller during the poll only marks it. frameDepth_ and pollDepth_ count nested calls,
 * so code called back from a frame can be told from code outside one.
 */
#include "engine/scene/Director.h"

#include "core/Log.h"
#include "engine/action/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

namespace {
// Returns the pointer by reference so that getInstance() can fill the slot and reset() can swap
// its content.
std::unique_ptr<Director>& instanceSlot() {
    static std::unique_ptr<Director> instance;
    return instance;
}
}  // namespace

Director& Director::getInstance() {
    auto& slot = instanceSlot();
    // The constructor is private, so std::make_unique cannot be used here.
    if (!slot) slot.reset(new Director());
    return *slot;
}

void Director::reset() {
    auto& slot = instanceSlot();
    if (!slot) return;
    if (slot->frameDepth_ > 0) {
        core::Log::error("Director::reset: refused inside a frame");
        return;
    }
    // The old director stays reachable while its scene exits, so exit hooks
    // that unschedule or stop actions find the services they used.
    slot->events_->cancelAllTouches();
    if (auto scene = slot->running_) {
        scene->exitScene();
        scene->cleanup();
        scene->releaseAutoCleanupImages();
    }
    slot->running_.reset();
    slot->next_.reset();
    // The fresh director is in the slot before the old one is destroyed, so destructors that call
    // getInstance() reach the new one.
    std::unique_ptr<Director> old = std::move(slot);
    slot.reset(new Director());
    old.reset();
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) {
        core::Log::error("Director::runWithScene: null scene");
        return;
    }
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    // Set before entering, so enter hooks already see this scene through getRunningScene().
    running_ = std::move(scene);
    running_->enterScene();
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
    if (!scene) {
        core::Log::error("Director::replaceScene: null scene");
        return;
    }
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    next_ = std::move(scene);
}

void Director::switchScene() {
    if (!next_) return;
    // The request is taken out before any hook runs, so a replaceScene() made by an exit or enter
    // hook stays in next_ for the following frame.
    auto entering = std::move(next_);
    next_.reset();
    // Asking for the scene that is already running drops the request without an exit or enter.
    if (entering == running_) return;
    events_->cancelAllTouches();
    if (auto leaving = running_) {
        leaving->exitScene();
        leaving->cleanup();
        leaving->releaseAutoCleanupImages();
    }
    running_ = entering;
    running_->enterScene();
}

void Director::drawFrame(double dt) {
    // Written as a negated test so that NaN also becomes 0; infinity is caught by isfinite. Either
    // would spoil totalTime_ for good.
    if (!(dt > 0.0) || !std::isfinite(dt)) dt = 0.0;
    // The destructor lowers the count even when a callback throws; otherwise reset() would be
    // refused from then on.
    struct Depth {
        int& n;
        explicit Depth(int& d) : n(d) { ++n; }
        ~Depth() { --n; }
    } depth(frameDepth_);
    ++frames_;
    totalTime_ += dt;
    lastDt_ = dt;
    // Keeps the scene alive through the frame even if it is replaced.
    auto scene = running_;

    scheduler_->beginFrame();
    events_->dispatchQueued(scene.get());                       // 1. input
    scheduler_->runRepeating(dt);                               // 2. per-frame work
    scheduler_->runOneShots(dt);                                // 3. one-shot delays,
    actions_->update(dt);                                       //    then timed actions

    ++pollDepth_;                                               // 4. HTTP and native answers
    // The count is taken once, so a poller added by another poller first runs in the next frame.
    // Nothing is erased while pollDepth_ is above 0, so the indices stay valid.
    const std::size_t count = pollers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (pollers_[i].removed) continue;
        // The copy keeps the function alive while it runs, even if it replaces itself or an
        // addition reallocates the list.
        auto fn = pollers_[i].fn;  // the list may change under the call
        try {
            fn();
        } catch (const std::exception& e) {
            core::Log::error("Director: frame poller '" + pollers_[i].name + "' failed: " + e.what());
        } catch (...) {
            core::Log::error("Director: frame poller '" + pollers_[i].name + "' failed");
        }
    }
    // Only the outermost poll loop erases; a frame run from inside a poller leaves the marked
    // entries to it.
    if (--pollDepth_ == 0) std::erase_if(pollers_, [](const Poller& p) { return p.removed; });

    switchScene();                                              // 5. scene switch

    // Uses running_, not the local scene, so a scene that entered in step 5 is drawn in this same
    // frame.
    if (renderer_ && running_) {                                // 6. drawing
        renderer_->beginFrame();
        running_->visit(*renderer_, running_->computeDrawState());
        renderer_->endFrame();
    }
}

void Director::mainLoop() {
    double dt = animationInterval_;
    const auto now = std::chrono::steady_clock::now();
    if (fixedDt_) {
        dt = *fixedDt_;
    } else if (lastTick_) {
        dt = std::chrono::duration<double>(now - *lastTick_).count();
    }
    // Recorded with a fixed dt too, so going back to measured time does not yield one huge step.
    lastTick_ = now;
    drawFrame(dt);
}

void Director::addFramePoller(const std::string& name, std::function<void()> fn) {
    if (!fn) return;
    for (auto& p : pollers_) {
        // Skips removed entries, so a name removed and added again within one poll gets a new
        // place at the end of the list.
        if (p.name == name && !p.removed) {
            p.fn = std::move(fn);
            return;
        }
    }
    pollers_.push_back({name, std::move(fn), false});
}

bool Director::removeFramePoller(const std::string& name) {
    for (auto& p : pollers_) {
        if (p.name == name && !p.removed) {
            p.removed = true;
            if (pollDepth_ == 0) std::erase_if(pollers_, [](const Poller& q) { return q.removed; });
            return true;
        }
    }
    return false;
}

bool Director::hasFramePoller(const std::string& name) const {
    return std::any_of(pollers_.begin(), pollers_.end(),
                       [&](const Poller& p) { return p.name == name && !p.removed; });
}

void Director::setDesignResolutionSize(double width, double height, ResolutionPolicy policy) {
    // Also rejects NaN. A positive size keeps the divisions in getFrameScale() and getWinSize()
    // away from zero.
    if (!(width > 0.0) || !(height > 0.0)) {
        core::Log::error("Director: design size must be positive");
        return;
    }
    design_ = {width, height};
    policy_ = policy;
}

void Director::setFrameSize(double widthPx, double heightPx) {
    if (!(widthPx > 0.0) || !(heightPx > 0.0)) {
        core::Log::error("Director: frame size must be positive");
        return;
    }
    frame_ = {widthPx, heightPx};
}

double Director::getFrameScale() const {
    return policy_ == ResolutionPolicy::FixedWidth ? frame_.width / design_.width : frame_.height / design_.height;
}

Size Director::getWinSize() const {
    const double scale = getFrameScale();
    // For a 2272 x 1400 frame and the default design the scale is 2, giving a win size of 1136 x
    // 700.
    if (policy_ == ResolutionPolicy::FixedWidth) return {design_.width, frame_.height / scale};
    return {frame_.width / scale, design_.height};
}

Vec2 Director::convertFramePointToWorld(double xPx, double yPx) const {
    const double scale = getFrameScale();
    // Flips y, since pixels count down from the top. In that same frame, pixel (200, 100) becomes
    // (100, 700 - 50) = (100, 650).
    return {xPx / scale, getWinSize().height - yPx / scale};
}

}  // namespace engine

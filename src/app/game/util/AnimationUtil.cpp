/*
 * Holds the shared node effects: popup scaling, counting labels and coins flying across the scene.
 * The scaling effects and flights hand their work to engine actions and return at once. A label
 * count is instead a scheduler entry that runs stepCounter on each update, with a Counter shared
 * between that entry and an attribute on the label. The attribute is how a later call finds and
 * cancels a count. Random offsets and delays go through randomBetween, so one replaceable source
 * governs them all.
 */
#include "app/game/util/AnimationUtil.h"

#include "app/base/Debug.h"
#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "engine/action/BezierTo.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/Ease.h"
#include "engine/action/FadeIn.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <limits>

namespace app {

namespace {

// The static inside the function is built on first use and shared by all callers; it stays empty
// until setRandomSource fills it.
AnimationUtil::RandomSource& randomSource() {
    static AnimationUtil::RandomSource source;
    return source;
}

// Both ends are included. A value from a replaced source is forced into the range, so callers can
// rely on the bounds: 95 for 1 to 80 becomes 80.
std::int64_t randomBetween(std::int64_t lo, std::int64_t hi) {
    if (const auto& source = randomSource()) {
        const std::int64_t v = source(lo, hi);
        return v < lo ? lo : (v > hi ? hi : v);
    }
    return engine::Random::shared().between(lo, hi);
}

// State of one running count. The label is held weakly, so a count does not keep its label alive.
struct Counter {
    engine::TimerHandle handle = 0;
    std::weak_ptr<engine::Node> label;
    double value = 0.0;
    double to = 0.0;
    // Amount per second, without a sign; the direction is in `up`.
    double rate = 0.0;
    bool up = true;
    bool seen = false;     // the label has been in the running scene
    bool stopped = false;  // cancelled: the entry takes itself away when it next runs
};

// Rounds down, so 12.9 shows 12 and -0.5 shows -1. The limit of 9.2e18 lies just inside the 64-bit
// range, because converting a larger double to an integer is undefined.
std::string coinText(double value) {
    const double whole = std::floor(value);
    constexpr double limit = 9.2e18;
    const double clamped = whole > limit ? limit : (whole < -limit ? -limit : whole);
    return number::commaSeperate(static_cast<std::int64_t>(clamped));
}

std::shared_ptr<Counter> counterOf(const engine::Node& label) {
    return label.getAttribute(AnimationUtil::kCounterEntry).asHandle<Counter>();
}

// Called from the counter's own entry, so the handle is this scheduler's.
void endCounter(Counter& c, engine::Node* label) {
    // Marking the counter as stopped makes hasLabelStepCounter answer false for it.
    c.stopped = true;
    engine::Director::getInstance().getScheduler().unschedule(c.handle);
    // The label may already carry a newer counter, and an old one that ends late must not erase
    // that entry.
    if (label && counterOf(*label).get() == &c) {
        label->setAttribute(AnimationUtil::kCounterEntry, {});
    }
}

// Counting 0 to 100 in 2 s gives a rate of 50, so updates of 0.5 s show 25, 50, 75 and 100. The
// update after that finds the end reached and removes the entry.
void stepCounter(const std::shared_ptr<Counter>& c, double dt) {
    auto label = c->label.lock();
    if (!label || c->stopped) {
        endCounter(*c, label.get());
        return;
    }
    // A label that has not yet been in the scene keeps its count waiting at the start value, so a
    // count may be set up before the label is added.
    if (!label->isRunning()) {
        // Leaving the scene ends the count with the number it showed.
        if (c->seen) endCounter(*c, label.get());
        return;
    }
    c->seen = true;
    if (c->up ? c->value >= c->to : c->value <= c->to) {
        endCounter(*c, label.get());
        return;
    }
    // A time step that is not positive and finite takes the count straight to its end value.
    if (!(dt > 0) || !std::isfinite(dt)) {
        c->value = c->to;
    } else if (c->up) {
        // The minimum stops the last step from passing the end, which the test above then meets
        // exactly.
        c->value = std::min(c->to, c->value + c->rate * dt);
    } else {
        c->value = std::max(c->to, c->value - c->rate * dt);
    }
    LabelText::set(*label, coinText(c->value));
}

engine::Vec2 worldPositionOf(const engine::Node& node) { return node.getWorldPosition(); }

// Takes a coin that has no parent yet, adds it to the running scene, and removes it when the
// flight ends. With any node or the scene missing, it logs and leaves the coin untouched.
void coinFlight(const std::shared_ptr<engine::Node>& coin, const std::shared_ptr<engine::Node>& startNode,
                const std::shared_ptr<engine::Node>& targetNode, double offsetY, bool outLeft) {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!coin || !startNode || !targetNode || !scene) {
        Debug::logError("AnimationUtil: a coin flight needs a coin, a start, a target and a running scene");
        return;
    }
    // Start and target may sit under different parents, so both are read as world positions. They
    // are read once: a target that moves later is not followed.
    engine::Vec2 s = worldPositionOf(*startNode);
    s.y += offsetY;
    const engine::Vec2 e = worldPositionOf(*targetNode);
    // The curve's two control points lie 200 to each side and 100 above the start. From (500, 300)
    // they are (300, 400) and (700, 400), and their order decides which way the coin swings first.
    const engine::Vec2 left{s.x - 200, s.y + 100};
    const engine::Vec2 right{s.x + 200, s.y + 100};

    scene->addChild(coin, AnimationUtil::kCoinZOrder);
    coin->setRotation(-45);
    coin->setScale(0.8);
    coin->setPosition(s);
    const double d = AnimationUtil::coinDelay();
    coin->runAction(engine::Sequence::create(
        engine::Delay::create(d),
        engine::Spawn::create(engine::BezierTo::create(1.0, outLeft ? left : right, outLeft ? right : left, e),
                              engine::RotateTo::create(1.0, -600)),
        engine::RemoveSelf::create()));
}

} // namespace

// Scales the panel but fades only the layout root, so other children of the panel are not faded.
// Without a layout root, just the scaling runs.
void AnimationUtil::EnterScale(const std::shared_ptr<engine::Node>& panel,
                               const std::shared_ptr<engine::Node>& layoutRoot) {
    if (!panel) {
        return;
    }
    panel->setScale(0.4);
    if (layoutRoot) {
        layoutRoot->setOpacity(0);
        layoutRoot->runAction(engine::FadeIn::create(0.5));
    }
    panel->runAction(engine::Ease::elasticOut(engine::ScaleTo::create(0.8, 1.0)));
}

// Same entrance with both effects on one node. They are separate actions and run side by side: the
// fade ends after 0.5 s, the scaling after 0.8 s.
void AnimationUtil::EnterScalePopup(const std::shared_ptr<engine::Node>& node) {
    if (!node) {
        return;
    }
    node->setScale(0.4);
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(0.5));
    node->runAction(engine::Ease::elasticOut(engine::ScaleTo::create(0.8, 1.0)));
}

// The callback runs after the shrinking has finished. The node stays in its parent at scale 0
// unless the callback removes it; for a null node the callback is not run.
void AnimationUtil::ExitScale(const std::shared_ptr<engine::Node>& node, double seconds,
                              std::function<void()> callback) {
    if (!node) {
        return;
    }
    node->runAction(engine::Sequence::create(engine::Ease::sineIn(engine::ScaleTo::create(seconds, 0.0)),
                                             engine::CallFunc::create([cb = std::move(callback)] {
                                                 if (cb) cb();
                                             })));
}

void AnimationUtil::setLabelStepCounter(const std::shared_ptr<engine::Node>& label, double from, double to,
                                        double seconds) {
    if (!label) {
        return;
    }
    // The old count has to be cancelled before any of the returns below, or it would go on writing
    // to the label.
    stopLabelStepCounter(label);
    if (from == to) {
        return;
    }
    // Without a positive, finite time no rate can be worked out, so the end number is written at
    // once and no entry is made.
    if (!(seconds > 0) || !std::isfinite(seconds) || !std::isfinite(from) || !std::isfinite(to)) {
        LabelText::set(*label, coinText(to));
        return;
    }
    auto c = std::make_shared<Counter>();
    c->label = label;
    c->value = from;
    c->to = to;
    c->up = to > from;
    c->rate = std::fabs(to - from) / seconds;
    // A label already in the scene counts as seen from the start, so leaving before the first
    // update still ends the count.
    c->seen = label->isRunning();
    // The entry owns the counter; the label knows it only to cancel it.
    c->handle = engine::Director::getInstance().getScheduler().scheduleUpdate([c](double dt) { stepCounter(c, dt); });
    label->setAttribute(kCounterEntry, core::Value::handle(c));
}

void AnimationUtil::stopLabelStepCounter(const std::shared_ptr<engine::Node>& label) {
    if (!label) {
        return;
    }
    if (auto c = counterOf(*label)) {
        // Only marks the counter; its scheduler entry removes itself at its next update. The label
        // keeps the number last shown, and clearing the attribute frees it for a new count.
        c->stopped = true;
    }
    label->setAttribute(kCounterEntry, {});
}

bool AnimationUtil::hasLabelStepCounter(const std::shared_ptr<engine::Node>& label) {
    if (!label) {
        return false;
    }
    auto c = counterOf(*label);
    return c && !c->stopped;
}

// The coin swings out to the left of the start first, then crosses to the right on its way to the
// target.
void AnimationUtil::rightMoveTo(int, const std::shared_ptr<engine::Node>& coin,
                                const std::shared_ptr<engine::Node>& startNode,
                                const std::shared_ptr<engine::Node>& targetNode, double offsetY) {
    coinFlight(coin, startNode, targetNode, offsetY, true);
}

// Mirror image of rightMoveTo: right first, then left.
void AnimationUtil::leftMoveTo(int, const std::shared_ptr<engine::Node>& coin,
                               const std::shared_ptr<engine::Node>& startNode,
                               const std::shared_ptr<engine::Node>& targetNode, double offsetY) {
    coinFlight(coin, startNode, targetNode, offsetY, false);
}

// Each picture is a new sprite in the running scene that removes itself on arrival. The middle of
// the curve is fixed, at (1000, 200) and (800, 700), whatever the start and target.
void AnimationUtil::flyTo(const std::string& image, int count, const std::shared_ptr<engine::Node>& startNode,
                          const std::shared_ptr<engine::Node>& targetNode) {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!startNode || !targetNode || !scene || count <= 0) {
        return;
    }
    const engine::Vec2 s = worldPositionOf(*startNode);
    const engine::Vec2 e = worldPositionOf(*targetNode);
    // The flights may outlast the target, so the callback holds it weakly and skips the bump when
    // it is gone.
    std::weak_ptr<engine::Node> target = targetNode;
    for (int i = 0; i < count; ++i) {
        auto pic = engine::Sprite::create(image);
        scene->addChild(pic, kCoinZOrder);
        // The start is scattered by -40 to 39 on each axis and the end by -10 to 9, so the
        // pictures do not fly as one.
        const double sx = s.x + static_cast<double>(40 - randomBetween(1, 80));
        const double sy = s.y + static_cast<double>(40 - randomBetween(1, 80));
        const double ex = e.x + static_cast<double>(10 - randomBetween(1, 20));
        const double ey = e.y + static_cast<double>(10 - randomBetween(1, 20));
        const double d = coinDelay();
        pic->setPosition(sx, sy);
        // One random value sets both delay and size: a delay of 0 starts at scale 0.1, and 0.29 at
        // 0.68.
        pic->setScale(0.1 + 2 * d);
        const bool last = i == count - 1;
        pic->runAction(engine::Sequence::create(
            engine::Delay::create(d),
            engine::Spawn::create(engine::BezierTo::create(1.0, {1000, 200}, {800, 700}, {ex, ey}),
                                  engine::Ease::backIn(engine::ScaleTo::create(0.2, 1.0)),
                                  engine::RotateTo::create(1.0, -600)),
            engine::CallFunc::create([target, last] {
                auto t = target.lock();
                // Only the picture created last bumps the target, so it moves once per call and
                // not once per picture.
                if (!last || !t) return;
                // The four moves add up to zero (-2 + 2 - 1 + 1), which brings the target back to
                // its place.
                t->runAction(engine::Sequence::create(engine::MoveBy::create(0.08, {0, -2}),
                                                      engine::MoveBy::create(0.045, {0, 2}),
                                                      engine::MoveBy::create(0.10, {0, -1}),
                                                      engine::MoveBy::create(0.055, {0, 1})));
            }),
            engine::RemoveSelf::create()));
    }
}

// Returns the source that was set before, so a caller can put it back later. An empty source
// returns to the engine's generator.
AnimationUtil::RandomSource AnimationUtil::setRandomSource(RandomSource source) {
    auto previous = std::move(randomSource());
    randomSource() = std::move(source);
    return previous;
}

// Gives 0 to 0.29 s in steps of 0.01: a draw of 30 means no delay, a draw of 1 the longest.
double AnimationUtil::coinDelay() { return static_cast<double>(30 - randomBetween(1, 30)) / 100.0; }

} // namespace app

/*
 * Keeps hidden tips in a queue and releases them first in, first out on a timer. A handle of 0
 * marks the queue as idle, which is how addTips knows to show a tip at once and start the timer.
 * The timer outlasts the last tip by one tick, so a tip added in that gap waits for the tick.
 */
#include "app/game/component/TopLayer.h"

#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"

namespace app {

std::shared_ptr<TopLayer> TopLayer::create() { return std::make_shared<TopLayer>(); }

void TopLayer::addTips(const std::shared_ptr<engine::Node>& tipsNode) {
    if (!tipsNode) {
        return;
    }
    placeTip(*this, tipsNode);
    tipsArr_.push_back(tipsNode);
    if (tipsHandler_ == 0) {
        // Runs after the push, so it finds the tip. Three tips added together come up at 0, 0.5
        // and 1 s, and the tick at 1.5 s stops the timer.
        onShowTipsCallback(0);
        tipsHandler_ = schedule([this](double dt) { onShowTipsCallback(dt); }, kTipsInterval);
    }
}

void TopLayer::onShowTipsCallback(double) {
    if (tipsArr_.empty()) {
        stopTipsTimer();
        return;
    }
    auto tip = tipsArr_.front();
    tipsArr_.pop_front();
    rise(*tip);
}

void TopLayer::placeTip(engine::Node& layer, const std::shared_ptr<engine::Node>& tip) {
    auto& director = engine::Director::getInstance();
    const auto origin = director.getVisibleOrigin();
    const auto size = director.getVisibleSize();
    layer.addChild(tip, 0);
    tip->setPosition(origin.x + size.width / 2, origin.y + size.height / 2 - 80);
    tip->setVisible(false);
}

void TopLayer::rise(engine::Node& tip) {
    tip.setVisible(true);
    tip.runAction(engine::Sequence::create(engine::MoveBy::create(kTipsRiseTime, {0, kTipsRise}),
                                           engine::FadeOut::create(kTipsFadeTime), engine::RemoveSelf::create()));
}

// Tips still waiting stay in the queue; with the handle at 0, the next addTips starts the timer
// again.
void TopLayer::onExit() { stopTipsTimer(); }

void TopLayer::stopTipsTimer() {
    if (tipsHandler_ != 0) {
        unschedule(tipsHandler_);
        tipsHandler_ = 0;
    }
}

} // namespace app

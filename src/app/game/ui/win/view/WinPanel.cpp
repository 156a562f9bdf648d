/*
 * Builds the popup for the record's type: picks the amount, adds the matching timeline and, for
 * Big and Mega Win, writes the label and plans the switch from particles to burst. Children are
 * held weakly, because the timeline node removes itself when it finishes. The close button and the
 * timeline's own end both lead to the control, and either may come first.
 */
#include "app/game/ui/win/view/WinPanel.h"

#include "app/data/Cells.h"
#include "app/data/GameDataCenter.h"
#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "app/game/component/AnimationNode.h"
#include "app/game/ui/win/control/WinControl.h"
#include "app/game/util/Tools.h"

namespace app {

namespace {

constexpr double kDesignWidth = 1136;

void removeNode(const std::weak_ptr<engine::Node>& weak) {
    if (auto node = weak.lock()) node->removeFromParent();
}

} // namespace

void WinPanel::buildPop() {
    // WinControl calls this before the panel is shown and onCreate calls it again, so without the
    // flag a second timeline would be added.
    if (built) return;
    built = true;
    type = static_cast<int>(cells::intOr(resArgs.get("type"), 0));
    winGold = chooseWinGold(resArgs);
    if (type == kBigWin) {
        createBigWinPop();
    } else if (type == kMegaWin) {
        createMegaWinPop();
    } else if (type == kFiveOfKind) {
        createFiveOfKind();
    }
}

// Free spins come before the other cases, so their running total is shown even when the spin also
// has a bonus. On machine 3, a record with 5000 and a spin with 200 show 5000; on another machine
// without a bonus, the same pair shows 200.
std::int64_t WinPanel::chooseWinGold(const core::Value& record) {
    const GameDataCenter& data = GameDataCenter::instance();
    const SpinInfo& spin = *data.SpinInfo;
    if (spin.hasFreeSpin) {
        return spin.freeSpinData.totalGold;
    }
    const std::int64_t spinGold = cells::intOr(spin.getData().get("winGold"), 0);
    // The record's amount stands for the bonus game's and machine 3's own
    // total; an opener that has none gets the spin's.
    const std::optional<std::int64_t> own =
        record.isRecord() ? cells::wholeNumber(record.get("winGold")) : std::nullopt;
    if (spin.hasBonus || data.MachineInfo->machineID() == 3) {
        return own.value_or(spinGold);
    }
    return spinGold;
}

// The record's keys must match the ones WinAnimationNode reads. binder() lets callbacks named in
// the timeline's layout reach this panel's handlers.
WinAnimationNode::Ptr WinPanel::addAnimation(const char* layout, int startIndex, int endIndex) {
    auto node = WinAnimationNode::create(
        core::Value::record({{"res_path", layout}, {"start_index", startIndex}, {"end_index", endIndex}}), binder());
    node->setAnchorPoint({0.5, 0.5});
    const engine::Size size = getContentSize();
    node->setPosition(size.width / 2, size.height / 2);
    // Under the layout, whose close button sits on the popup's corner.
    addChild(node, -1);
    return node;
}

// ani must already hold its loaded layout, since the nodes are looked up by name here. A missing
// label is skipped.
void WinPanel::fillWinPop(const WinAnimationNode::Ptr& ani, double particleStep, bool withStars) {
    mGoldParticle1 = ani->getNode("goldParticle1");
    mGoldParticle2 = ani->getNode("goldParticle2");
    if (withStars) mStarParticle = ani->getNode("starParticle");
    mWinLabel = ani->getNode("winLabel");
    if (auto label = mWinLabel.lock()) {
        LabelText::set(*label, number::commaSeperate(winGold));
    }
    // The panel can be closed before the delay ends, so the callback holds it weakly and does
    // nothing once it is gone.
    std::weak_ptr<WinPanel> weak = std::static_pointer_cast<WinPanel>(shared_from_this());
    Tools::runFunWithDelay(
        shared_from_this(),
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            removeNode(self->mGoldParticle1);
            removeNode(self->mGoldParticle2);
            // Mega Win never sets the star particle, so for that type this call finds nothing to
            // remove.
            removeNode(self->mStarParticle);
            auto burst = AnimationNode::create(kBurstAnimation, 1);
            // The x position is 1136 / 2 + 15 = 583, fixed by the design width and not by the
            // panel's size.
            burst->setPosition(kDesignWidth / 2 + 15, kBurstY);
            self->addChild(burst);
        },
        particleStep);
}

void WinPanel::createBigWinPop() {
    auto ani = addAnimation("win/bigwin/bigwin.csb", 210, 300);
    bigWinAni = ani;
    fillWinPop(ani, kBigParticleStep, true);
}

void WinPanel::createMegaWinPop() {
    auto ani = addAnimation("win/megawin/Layer.csb", 225, 300);
    megaWinAni = ani;
    fillWinPop(ani, kMegaParticleStep, false);
}

void WinPanel::createFiveOfKind() { fiveOfKindAni = addAnimation("win/5ofakind/Layer.csb", 0, 180); }

void WinPanel::onCloseCallback(const engine::Widget::Ptr&) {
    // Five of a Kind has no separate closing segment: its start frame is 0, so playing it here
    // would run the whole animation again. It only waits for the delay.
    if (type == kBigWin || type == kMegaWin) {
        if (auto ani = getAnimation()) ani->closeAnimationView();
    }
    // The timeline may end and close the module within the delay, so the control is held weakly
    // and looked up again when the time comes.
    std::weak_ptr<BaseControl> weakControl = getControl();
    Tools::runFunWithDelay(
        shared_from_this(),
        [weakControl] {
            if (auto control = std::dynamic_pointer_cast<WinControl>(weakControl.lock())) control->onClose();
        },
        kCloseDelay);
}

void WinPanel::onDestroy() { stopAllActions(); }

// buildPop fills one of the three pointers at most, so their order here does not matter. The
// result is null for a panel without a timeline and after the node has gone.
WinAnimationNode::Ptr WinPanel::getAnimation() const {
    if (auto ani = bigWinAni.lock()) return ani;
    if (auto ani = megaWinAni.lock()) return ani;
    return fiveOfKindAni.lock();
}

} // namespace app

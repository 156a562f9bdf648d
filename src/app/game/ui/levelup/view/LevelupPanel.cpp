/*
 * Builds the animated scene for the type given at creation and writes the player's current values
 * into its nodes. onCreate picks one of the two fill methods, and both get their scene from
 * addAnimation. The close button plays the closing frames and, after a delay, calls
 * LevelupControl::onClose, which does the rest.
 */
#include "app/game/ui/levelup/view/LevelupPanel.h"

#include "app/data/Cells.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/data/parser/MachineParser.h"
#include "app/ext/number.h"
#include "app/framework/command/Command.h"
#include "app/framework/util/LabelText.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/levelup/control/LevelupControl.h"
#include "app/game/util/Tools.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <string>

namespace app {

namespace {

void setPicture(const engine::Node::Ptr& node, const std::string& file) {
    // A node that is missing or is not a sprite reaches the loader as null.
    ResourceManager::loadSpriteTexture(std::dynamic_pointer_cast<engine::Sprite>(node), file);
}

std::string vipBadge(std::int64_t vipLevel) {
    return "vip/vip_vip_" + std::to_string(vipLevel) + ".png";
}

} // namespace

void LevelupPanel::onCreate() {
    // The scene is built once; entering the scene again keeps it.
    if (getAnimation()) {
        return;
    }
    // A type other than 1 or 2 adds no scene, and getAnimation then stays empty.
    type = static_cast<int>(cells::intOr(resArgs.get("type"), 0));
    if (type == 1) {
        createLevelupPop();
    } else if (type == 2) {
        createVipLevelupPop();
    }
}

LevelupAnimationNode::Ptr LevelupPanel::addAnimation(const char* layout) {
    // Passing this panel's binder is what lets the layout's close button reach onCloseCallback.
    auto node = LevelupAnimationNode::create(layout, binder());
    node->setAnchorPoint({0.5, 0.5});
    const engine::Size size = getContentSize();
    node->setPosition(size.width / 2, size.height / 2);
    // The panel's child list keeps the scene alive; levelAni and vipLevelAni are weak and do not.
    addChild(node);
    return node;
}

void LevelupPanel::createLevelupPop() {
    auto ani = addAnimation(kLevelLayout);
    levelAni = ani;
    if (auto share = ani->getNode("shareButton")) {
        share->setVisible(false);
    }
    const UserInfo& user = *GameDataCenter::instance().UserInfo;
    const std::int64_t level = user.level();
    LabelText::set(ani->getNode("levelTxt"), std::to_string(level));

    const core::Value row = ConfigDataCenter::getData("user_level", level);
    if (row.has("goldlv")) {
        LabelText::set(ani->getNode("rewardGoldTxt"), number::commaSeperate(row.get("goldlv")));
    }
    // Worked out from the level just read, so the bet shown belongs to the same level as levelTxt.
    if (auto bet = getNextBetGold(level)) {
        LabelText::set(ani->getNode("betTxt"), std::to_string(*bet));
    }
    setPicture(ani->getNode("vipSprite"), vipBadge(user.vipLevel()));
    if (row.has("vip_exp")) {
        LabelText::set(ani->getNode("vipPointsTxt"), row.get("vip_exp").toString());
    }
}

void LevelupPanel::createVipLevelupPop() {
    auto ani = addAnimation(kVipLayout);
    vipLevelAni = ani;
    const std::int64_t vipLevel = GameDataCenter::instance().UserInfo->vipLevel();
    setPicture(ani->getNode("vipTxtSprite"), "vip/vip_" + std::to_string(vipLevel) + ".png");
    setPicture(ani->getNode("vipLevelSprite"), vipBadge(vipLevel));
}

void LevelupPanel::onCloseCallback(const engine::Widget::Ptr&) {
    if (auto ani = getAnimation()) {
        ani->closeView();
    }
    // A second press replays the closing frames and adds a second step; the
    // first closes the module, and the panel's removal drops the second.
    std::weak_ptr<BaseControl> weakControl = getControl();
    // The type is copied and the control held weakly, so the delayed step reads nothing from the
    // panel and does nothing once the control is gone.
    const int closingType = type;
    Tools::runFunWithDelay(
        shared_from_this(),
        [weakControl, closingType] {
            if (auto control = std::dynamic_pointer_cast<LevelupControl>(weakControl.lock())) {
                control->onClose(closingType);
            }
        },
        kCloseDelay);
}

LevelupAnimationNode::Ptr LevelupPanel::getAnimation() const {
    // onCreate fills at most one of the two pointers, so the order of the checks does not matter.
    if (auto ani = levelAni.lock()) {
        return ani;
    }
    return vipLevelAni.lock();
}

std::optional<std::int64_t> LevelupPanel::getNextBetGold(std::int64_t level) {
    const MachineInfo& model = *GameDataCenter::instance().MachineInfo;
    const std::int64_t entered = model.machineID();
    // A machine id in the data is not enough: the current scene must also be that machine's scene
    // for it to count as in play.
    const bool inPlay = entered != 0 && Command::getCurScene().name == MachineParser::sceneNameOf(entered);
    const std::int64_t machine = inPlay ? entered : MachineInfo::promotedMachineID();

    const MachineInfo::BetRange range = MachineInfo::betRangeFor(machine, level);
    // Compares ids rather than testing inPlay, so a promoted machine that is also the entered one
    // keeps its current bet.
    const std::int64_t current = machine == entered ? model.cur_bet : range.min_bet;
    // The bet is brought into the range before the step up, then capped again: in a range of 3 to
    // 10, a current bet of 1 gives 4, 6 gives 7 and 10 stays 10. These are dict_bet keys, not
    // amounts.
    const std::int64_t next = std::min(std::clamp(current, range.min_bet, range.max_bet) + 1, range.max_bet);

    const core::Value bet = ConfigDataCenter::getData("dict_bet", next);
    const std::optional<std::int64_t> perLine = cells::wholeNumber(bet.get("bet_max"));
    if (!perLine) {
        return std::nullopt;
    }
    // In play, the line count set in the machine's options comes first and linesOf is the
    // fallback; otherwise linesOf alone decides.
    const std::int64_t lines = inPlay ? cells::intOr(model.options.get("line"), MachineInfo::linesOf(machine))
                                      : MachineInfo::linesOf(machine);
    // A bet_max of 200 on 25 lines gives 5000.
    return *perLine * lines;
}

} // namespace app

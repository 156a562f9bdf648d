/*
 * Keeps the bar's gold, level, VIP, avatar and quest displays in step with the player models.
 * onCreate looks up the labels and initView fills them once; later updates read an amount back
 * from its label and either count on from there or compare it with the model. Experience runs from
 * the level table through getTwoPercentage to the bar and its shine, while a level or VIP level
 * above the shown one is announced by notification. Button presses are handed to the control.
 * Nodes placed in the scene are held weakly, so each use locks them first and skips what has gone.
 */
#include "app/game/ui/lobby/view/TopBarPanel.h"

#include "app/base/EventNames.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "app/framework/view/WidgetExtensions.h"
#include "app/game/CommonDefine.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/lobby/control/TopBarControl.h"
#include "app/game/ui/lobby/model/GameModel.h"
#include "app/game/util/AnimationUtil.h"
#include "app/game/util/GoldLabel.h"
#include "app/game/util/Notify.h"
#include "app/network/NetworkDelegate.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ProgressTo.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Sprite.h"
#include "qz/NetImageView.h"
#include "qz/PlatformService.h"
#include "qz/UrlOpener.h"

#include "app/framework/util/NodeHelpers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace app {

namespace {

UserInfo& userInfo() {
    return *GameDataCenter::instance().UserInfo;
}
LoginInfo& loginInfo() {
    return *GameDataCenter::instance().LoginInfo;
}

// The six buttons the spin locks; the quest indicator stays usable.
constexpr const char* kLockedButtons[] = {"fbBtn", "lobbyBtn", "vipBtn", "shopBtn", "piggyBtn", "optionBtn"};

// Without its picture the shine is a thin mark, too narrow for a label.
constexpr engine::Size kShineFallbackSize{10, 26};

// The count a quest needs: its own NeedNum, else the task's `number`.
std::optional<double> questNeed(const core::Value& task, const std::string& id) {
    // An empty result means the need is unknown: the task has neither its own number nor an id
    // whose table row holds one. Callers skip such a quest instead of treating the need as 0,
    // which any step count would meet.
    const core::Value own = task.get(id + "NeedNum");
    if (own.isNumber())
        return own.asDouble();
    const core::Value taskId = task.get(id);
    if (taskId.isAbsent())
        return std::nullopt;
    const core::Value row = ConfigDataCenter::getData("user_task", taskId);
    if (!row.isRecord() || !row.get("number").isNumber())
        return std::nullopt;
    return row.get("number").asDouble();
}

// VIP badge pictures: one pair per level up to 5, level 5's above it.
std::string vipPicture(std::int64_t vipLevel, const char* state) {
    // Level 7 with "_n" gives "lobby/dating_vip5_n.png"; a negative level is drawn as level 0.
    const std::int64_t shown = std::clamp<std::int64_t>(vipLevel, 0, 5);
    return "lobby/dating_vip" + std::to_string(shown) + state + ".png";
}

} // namespace

// --- Creation ----------------------------------------------------------------------

void TopBarPanel::onCreate() {
    // The scene enters the panel once; a second entry keeps what was built.
    if (mCreated)
        return;
    mCreated = true;
    // Without a boolean argument the bar is a lobby bar. This has to be settled before initView,
    // which picks its buttons and builds the quest ring by it.
    isLobby = resArgs.get("isLobby").isBool() ? resArgs.get("isLobby").asBool() : true;
    mGoldLabel = std::dynamic_pointer_cast<engine::TextBMFont>(getNode("goldLabel"));
    mLevelLabel = getNode("levelLabel");
    mVipLevelLabel = getNode("vipLevelLabel");
    mExpSprite = getNode("expSprite");
    GoldLabel::set(getGoldLabel());
    initView();
}

// The order matters: the level and VIP labels are written before updateVip compares them with the
// model, so building the bar announces no rise, and the quest ring is built before
// refreshQuestView fills it.
void TopBarPanel::initView() {
    if (isLobby) {
        refreshAvatarView();
    } else {
        S_V(getNode("fbBtn"), false);
        S_V(getNode("fbImage"), false);
        S_V(getNode("lobbyBtn"), true);
    }

    showGold(static_cast<double>(userInfo().gold()));
    if (auto label = mLevelLabel.lock())
        LabelText::set(*label, std::to_string(userInfo().level()));
    if (auto label = mVipLevelLabel.lock())
        LabelText::set(*label, std::to_string(userInfo().vipLevel()));

    addButtonAnimation(GameModel::ani_buy_effect, "shopBtn");
    addButtonAnimation(GameModel::ani_buy_shine, "shopBtn");
    addButtonAnimation(GameModel::ani_pig, "piggyBtn");

    initExpView();
    updateVip();

    S_V(getNode("questSprite"), false);
    // Only a machine bar gets the ring and its label. In the lobby both stay empty, and
    // refreshQuestView leaves them alone.
    if (!isLobby) {
        mQuestRing = engine::RadialProgress::createInPlaceOf(getNode("questProgress"));
        if (auto ring = mQuestRing.lock())
            ring->setPercentage(0);
        mQuestLabel = getNode("questLabel");
    }
    refreshQuestView();
}

// The effect is added to the button's parent at the button's position and z-order, not to the
// button itself. Disabling the button therefore doesn't touch it, and lockUI has to hide it
// separately. A missing button or effect is skipped.
void TopBarPanel::addButtonAnimation(std::int64_t aniId, const char* buttonName) {
    auto btn = getNode(buttonName);
    if (!btn || !btn->getParent())
        return;
    auto node = ResourceManager::createAnimationNode(aniId);
    if (!node)
        return;
    node->setPosition(btn->getPosition());
    btn->getParent()->addChild(node, btn->getLocalZOrder());
    mButtonAnimations.push_back(node);
}

// The parent owns the effects, so those already destroyed are left out of the result.
std::vector<engine::Node::Ptr> TopBarPanel::getButtonAnimations() const {
    std::vector<engine::Node::Ptr> out;
    for (const auto& weak : mButtonAnimations) {
        if (auto node = weak.lock())
            out.push_back(node);
    }
    return out;
}

// --- Avatar --------------------------------------------------------------------------

void TopBarPanel::refreshAvatarView() {
    // Can be called again whenever the login data changes: each call sets the visibility of the
    // buttons and the default picture anew. A guest gets the connect button, a player without a
    // complete profile the default picture, and the others their own picture.
    auto fbBtn = getNode("fbBtn");
    auto fbImage = getNode("fbImage");
    S_V(fbImage, false);
    if (!isLobby) {
        S_V(fbBtn, false);
        S_V(getNode("lobbyBtn"), true);
        return;
    }
    S_V(getNode("lobbyBtn"), false);
    // The previous picture goes first, so repeated calls don't stack pictures on each other and a
    // change to a guest leaves none behind.
    if (auto old = mAvatar.lock())
        old->removeFromParent();
    mAvatar.reset();

    const LoginInfo& info = loginInfo();
    if (info.guest) {
        S_V(fbBtn, true);
        return;
    }
    // A Facebook player has no connect button.
    S_V(fbBtn, false);
    S_V(fbImage, true);
    if (info.avatarUrl.empty() || info.name.empty()) {
        // Asked once per bar: a profile that comes back without a picture
        // keeps the default one instead of asking again and again.
        if (!mProfileAsked) {
            // The two flags differ in life: mProfileAsked stays set and blocks further requests,
            // while mProfileAwaited marks a single pending answer and is cleared by
            // takeProfileRequest. Both are set before the query, so they already hold if the
            // answer comes back during the call.
            mProfileAsked = true;
            mProfileAwaited = true;
            qz::PlatformService::getInstance().queryUserInfo();
            NetworkDelegate::lock();
        }
        return;
    }
    // Only web pictures are fetched; anything else keeps the default one.
    if (!qz::UrlOpener::isOpenableUrl(info.avatarUrl) || !fbBtn || !fbBtn->getParent()) {
        return;
    }
    // The default picture is hidden only here, past every early return, so the place isn't left
    // empty. The hidden connect button still supplies the size, position, z-order and parent of
    // the new picture.
    S_V(fbImage, false);
    auto avatar = qz::NetImageView::createWithFileUrl(info.avatarUrl);
    avatar->setName("avatarImage");
    avatar->setContentSize(fbBtn->getContentSize());
    avatar->setPosition(fbBtn->getPosition());
    avatar->setScale(0.8);
    fbBtn->getParent()->addChild(avatar, fbBtn->getLocalZOrder());
    mAvatar = avatar;
}

// Reads and clears in one go: the first call after a request returns true, the next ones false
// until another request is made.
bool TopBarPanel::takeProfileRequest() {
    const bool awaited = mProfileAwaited;
    mProfileAwaited = false;
    return awaited;
}

// --- Lock ------------------------------------------------------------------------------

std::shared_ptr<engine::Button> TopBarPanel::button(const char* name) const {
    // Null when the node is missing or isn't a button; the lock loops skip it.
    return std::dynamic_pointer_cast<engine::Button>(getNode(name));
}

void TopBarPanel::lockUI() {
    for (const char* name : kLockedButtons) {
        if (auto btn = button(name))
            btn->setEnabled(false);
    }
    for (const auto& node : getButtonAnimations())
        node->setVisible(false);
}

void TopBarPanel::unLockUI() {
    for (const char* name : kLockedButtons) {
        if (auto btn = button(name))
            btn->setEnabled(true);
    }
    for (const auto& node : getButtonAnimations())
        node->setVisible(true);
}

// --- Gold ------------------------------------------------------------------------------

double TopBarPanel::shownNumber(const engine::Node::Ptr& label, double fallback) {
    // Reads back what the player sees, so "1,234" gives 1234. A missing label, a node that isn't
    // text, or text that isn't a number gives the fallback.
    auto text = std::dynamic_pointer_cast<engine::Text>(label);
    if (!text)
        return fallback;
    const core::Value n = number::deleteCommaSepeate(core::Value(text->getString()));
    return n.isNumber() ? n.asDouble() : fallback;
}

double TopBarPanel::shownGold() const {
    // During a count this is the amount reached so far, not the count's target. The model's gold
    // stands in when the label can't be read.
    return shownNumber(getGoldLabel(), static_cast<double>(userInfo().gold()));
}

void TopBarPanel::showGold(double value) {
    auto label = getGoldLabel();
    if (!label)
        return;
    // A running count would overwrite the new text on its next frame, so it is stopped before the
    // write. Fractions are cut, not rounded: 1234.9 shows as "1,234".
    AnimationUtil::stopLabelStepCounter(label);
    LabelText::set(*label, number::commaSeperate(std::trunc(value)));
}

// Starts from the shown amount, so a new count carries on from what is on screen instead of
// jumping.
void TopBarPanel::countGoldTo(double to, double seconds) {
    if (auto label = getGoldLabel())
        WidgetExtensions::setStringStepCounter(label, shownGold(), to, seconds);
}

void TopBarPanel::spinSubAccountView(std::int64_t curBetGold) {
    // Stopping the count first keeps the deduction: a count left running
    // would write over it from its own value on the next frame.
    showGold(shownGold() - static_cast<double>(curBetGold));
}

// With a numeric "dropWinGold" the amount is added to the shown gold: 1,000 shown and a drop of
// 200 counts to 1,200, whatever the model holds. Without it the count goes to the model's gold.
void TopBarPanel::updateGold(const core::Value& data) {
    const core::Value drop = data.get("dropWinGold");
    if (drop.isNumber()) {
        countGoldTo(shownGold() + drop.asDouble(), 1.0);
        return;
    }
    countGoldTo(static_cast<double>(userInfo().gold()), 1.0);
}

void TopBarPanel::refreshHourRewardView() {
    countGoldTo(static_cast<double>(userInfo().gold()), 3.0);
}

// Adds to the shown gold without looking at the model, so the caller passes the amount gained, not
// a new total.
void TopBarPanel::updatePayGold(double gold) {
    countGoldTo(shownGold() + gold, 1.0);
}

// --- The level table ---------------------------------------------------------------------

std::optional<std::int64_t> TopBarPanel::getLevelExpByLevel(std::int64_t level) {
    // Gives the total experience at which a level begins, or nothing for a level outside 1 to
    // MAXLEVEL or without a usable row.
    if (level < 1 || level > CommonDefine::MAXLEVEL)
        return std::nullopt;
    const core::Value row = ConfigDataCenter::getData("user_level", core::Value(level));
    if (!row.isRecord() || !row.get("exp").isNumber())
        return std::nullopt;
    return row.getInt("exp");
}

// Experience is a running total over all levels, so the level's start is taken off. If level 3
// starts at 300, a total of 500 is 200 into the level. An unknown start counts as 0, and a total
// below the start gives 0.
std::int64_t TopBarPanel::getCurrentLvExp(std::int64_t level, std::int64_t exp) {
    const std::int64_t start = getLevelExpByLevel(level).value_or(0);
    return std::max<std::int64_t>(0, exp - start);
}

// The span from level - 1 to `level`, so callers pass the level to be reached. With starts of 300
// for level 3 and 700 for level 4, level 4 needs 400. The result 0 also means that there is no
// such step, which getProgress and getTwoPercentage take as the end of the table.
std::int64_t TopBarPanel::getNeedExpByLevel(std::int64_t level) {
    if (level < 2)
        return 0;
    const auto to = getLevelExpByLevel(level);
    const auto from = getLevelExpByLevel(level - 1);
    if (!to || !from)
        return 0;
    return std::max<std::int64_t>(0, *to - *from);
}

// A fraction from 0 to 1, while the bar takes 0 to 100. At level 3 with 500 experience, and starts
// of 300 and 700, it is 200 / 400 = 0.5. With no next level it is 1, which also avoids a division
// by zero.
double TopBarPanel::getProgress(std::int64_t level, std::int64_t exp) {
    const std::int64_t span = getNeedExpByLevel(level + 1);
    if (span <= 0)
        return 1.0;
    return std::clamp(static_cast<double>(getCurrentLvExp(level, exp)) / static_cast<double>(span), 0.0, 1.0);
}

// Counts the whole levels the experience already covers beyond `level`, and the percentage within
// the one after. With starts of 300, 700 and 1200 for levels 3 to 5, level 3 with 800 leaves 500;
// 400 of it pays for level 4, and the remaining 100 of 500 gives levels 1 and target 20.
// Experience equal to a span counts as that level reached.
TopBarPanel::LevelsAhead TopBarPanel::getTwoPercentage(std::int64_t level, std::int64_t exp) {
    LevelsAhead ahead;
    std::int64_t rest = getCurrentLvExp(level, exp);
    // Bounded by the highest level and the last row: a span of 0 ends it
    // with a full bar.
    for (std::int64_t next = level + 1;; ++next) {
        const std::int64_t span = getNeedExpByLevel(next);
        if (span <= 0) {
            ahead.target = 100.0;
            return ahead;
        }
        if (rest < span) {
            ahead.target = static_cast<double>(rest) / static_cast<double>(span) * 100.0;
            return ahead;
        }
        rest -= span;
        ++ahead.levels;
    }
}

// --- Experience ----------------------------------------------------------------------------

void TopBarPanel::initExpView() {
    // The bar must exist before moveShineSprite, which takes its place, parent and z-order from
    // it.
    mExpBar = engine::ProgressBar::createInPlaceOf(getNode("progressTimerSprite"));
    if (auto bar = getExpBar())
        bar->setPercentage(100.0 * getProgress(userInfo().level(), userInfo().exp()));
    moveShineSprite(false);
}

void TopBarPanel::progressMoveTo(int levels, double target) {
    auto bar = getExpBar();
    if (!bar)
        return;
    // Only an earlier fill carries this tag, so it alone is stopped; two fills at once would both
    // write the percentage.
    bar->stopActionByTag(kExpFillTag);
    const double current = bar->getPercentage();
    if (levels <= 0) {
        // The difference is signed: a target below the current fill, such as 20 after 60, is set
        // at once, so the bar doesn't run backwards.
        if (target - current < 0.0001) {
            bar->setPercentage(target);
            return;
        }
        auto fill = engine::ProgressTo::create(kExpStep, target);
        fill->setTag(kExpFillTag);
        bar->runAction(fill);
        return;
    }
    // Up to the top, once more from empty to the top for each further whole
    // level, then from empty to the target: one step each.
    std::vector<engine::ActionPtr> steps;
    // Two levels and a target of 20 give three steps: current to 100, 0 to 100, 0 to 20. The first
    // has no start value because it goes on from wherever the bar stands.
    steps.push_back(engine::ProgressTo::create(kExpStep, 100.0));
    for (int k = 1; k < levels; ++k)
        steps.push_back(engine::ProgressTo::create(kExpStep, 0.0, 100.0));
    steps.push_back(engine::ProgressTo::create(kExpStep, 0.0, target));
    auto run = engine::Sequence::create(std::move(steps));
    run->setTag(kExpFillTag);
    bar->runAction(run);
}

void TopBarPanel::moveShineSprite(bool animated) {
    auto bar = getExpBar();
    if (!bar || !bar->getParent())
        return;
    // The shine is made on the first call and reused while it lives. It sits one z-order above the
    // bar, and the flash below one higher still.
    auto shine = mShine.lock();
    if (!shine) {
        auto sprite = engine::Sprite::create(kShinePicture);
        if (sprite->getContentSize().width <= 0 || sprite->getContentSize().height <= 0) {
            sprite->setContentSize(kShineFallbackSize);
        }
        sprite->setName("expShine");
        bar->getParent()->addChild(sprite, bar->getLocalZOrder() + 1);
        if (auto particles = ResourceManager::createAnimationNode(GameModel::ani_progress_paiticle)) {
            particles->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
            sprite->addChild(particles);
        }
        mShine = sprite;
        shine = sprite;
    }
    const engine::Rect box = bar->getBoundingBox();
    const double width = box.size.width;
    const double centreX = box.origin.x + width / 2;
    const double p = getProgress(userInfo().level(), userInfo().exp());
    // The experience sprite may have another parent, so its height is taken through world
    // coordinates into the space where the shine is placed. Without the sprite the bar's centre is
    // used.
    double y = box.origin.y + box.size.height / 2;
    if (auto exp = mExpSprite.lock()) {
        y = bar->getParent()->convertToNodeSpace(exp->getWorldPosition()).y;
    }
    // The shine sits 4 units left of the fill's end, and not below a tenth of the bar. For a bar
    // 200 wide starting at x 0, half full gives 100 - 104 + 100 = 96, and 2% is treated as 10%,
    // giving 16.
    const engine::Vec2 to{centreX - (width + 8) / 2 + std::max(p, 0.1) * width, y};
    // An earlier move still running would pull the shine away from the position set next.
    shine->stopActionByTag(kShineMoveTag);
    if (!animated) {
        shine->setPosition(to);
        return;
    }
    auto move = engine::MoveTo::create(kExpStep, to);
    move->setTag(kShineMoveTag);
    shine->runAction(move);
    if (auto flash = ResourceManager::createAnimationNode(GameModel::ani_progress)) {
        flash->setPosition(centreX, box.origin.y + box.size.height / 2);
        bar->getParent()->addChild(flash, bar->getLocalZOrder() + 2);
    }
}

void TopBarPanel::updateExp() {
    // The level label serves as the memory of the last level shown, so it is read before it is
    // overwritten further down. An unreadable label falls back to the model's level, which
    // announces nothing.
    const std::int64_t level = userInfo().level();
    const std::int64_t shownLevel =
        static_cast<std::int64_t>(shownNumber(mLevelLabel.lock(), static_cast<double>(level)));
    const LevelsAhead ahead = getTwoPercentage(level, userInfo().exp());
    progressMoveTo(ahead.levels, ahead.target);

    bool announced = false;
    if (!isSwitchAccount && level > shownLevel) {
        announced = true;
        // The level shown before the rise goes with it, so the popup can
        // announce every level crossed, not only the last.
        Notify::dispatch(EventNames::Notify_UserLevelUp,
                         core::Value::record({{"type", 1}, {"fromLevel", shownLevel}}));
    }
    if (auto label = mLevelLabel.lock())
        LabelText::set(*label, std::to_string(level));
    // After an announced rise the shine is placed directly, without the glide and flash; otherwise
    // it glides. The call also runs when the level hasn't changed.
    moveShineSprite(!announced);
}

// --- VIP -------------------------------------------------------------------------------------

void TopBarPanel::updateVip() {
    // As with the level, the label holds the old value and is read before it is written: 2 shown
    // and 3 in the model announces a rise, a fall or an account switch doesn't. The button picture
    // is reloaded in each case.
    const std::int64_t vipLevel = userInfo().vipLevel();
    auto label = mVipLevelLabel.lock();
    const auto shown = static_cast<std::int64_t>(shownNumber(label, static_cast<double>(vipLevel)));
    if (label)
        LabelText::set(*label, std::to_string(vipLevel));
    ResourceManager::loadButtonTexture(button("vipBtn"), vipPicture(vipLevel, "_n"),
                                       vipPicture(vipLevel, "_s"), vipPicture(vipLevel, "_s"));
    if (!isSwitchAccount && vipLevel > shown) {
        Notify::dispatch(EventNames::Notify_UserLevelUp, core::Value::record({{"type", 2}}));
    }
}

// --- Quest sign --------------------------------------------------------------------------------

void TopBarPanel::refreshQuestView() {
    core::Value task = userInfo().task();
    // The checks run in order and a later match overwrites an earlier one: a finished daily quest
    // gives 1, a finished game quest 2, a reached star box 1 again. With no match it stays 0.
    int sign = 0;
    for (int i = 1; i <= 3; ++i) {
        const std::string id = "dailyQuest" + std::to_string(i);
        const auto need = questNeed(task, id);
        if (!need)
            continue;
        // A quest whose state is 1 raises no sign even when its steps are complete.
        if (task.getInt(id + "State") != 1 && task.getDouble(id + "CurStep") >= *need) {
            sign = 1;
            break;
        }
    }

    bool machineQuest = false;
    const std::int64_t machineId = GameDataCenter::instance().MachineInfo->machineID();
    for (int i = 1; i <= 2; ++i) {
        const std::string id = "gameQuest" + std::to_string(i);
        const auto need = questNeed(task, id);
        if (!need)
            continue;
        const double cur = task.getDouble(id + "CurStep");
        if (cur >= *need)
            sign = 2;
        // A machine id of 0 matches no quest, and the lobby has no ring to fill.
        if (!isLobby && machineId != 0 && task.getInt(id + "MId") == machineId) {
            // Rounded down, so 2 of 3 steps show 66% and 100% appears only when the quest is
            // complete. A need of 0 counts as complete instead of being divided by, and a negative
            // count shows 0%.
            const double percent = *need > 0 ? std::min(100.0, std::floor(100.0 * cur / *need)) : 100.0;
            const double shown = std::max(0.0, percent);
            if (auto ring = mQuestRing.lock())
                ring->setPercentage(shown);
            if (auto label = mQuestLabel.lock()) {
                LabelText::set(*label, std::to_string(static_cast<std::int64_t>(shown)) + "%");
            }
            machineQuest = true;
            break;
        }
    }

    const std::int64_t starStep = userInfo().starStep();
    // A star step outside 1 to 4 matches no box and leaves the sign as it is.
    for (int i = 1; i <= 4; ++i) {
        if (starStep != i)
            continue;
        const core::Value row = ConfigDataCenter::getData("dict_starbox", core::Value(i));
        if (row.isRecord() && row.get("star").isNumber() && userInfo().starNum() >= row.getInt("star"))
            sign = 1;
    }

    // Set on each refresh, so the indicator disappears again once no quest belongs to the current
    // machine.
    S_V(getNode("questSprite"), machineQuest && !isLobby);
    mQuestSign = sign;
}

// --- Buttons -------------------------------------------------------------------------------------

std::shared_ptr<TopBarControl> TopBarPanel::topBarControl() const {
    // Null when the control is gone or of another type; the button handlers below then ignore the
    // press.
    return std::dynamic_pointer_cast<TopBarControl>(getControl());
}

void TopBarPanel::onConnectFBCallback(const engine::Widget::Ptr&) {
    if (auto c = topBarControl())
        c->connectFBAccount();
}

void TopBarPanel::onBackLobbyCallback(const engine::Widget::Ptr&) {
    if (auto c = topBarControl())
        c->onBackLobby();
}

void TopBarPanel::onClickVipCallback(const engine::Widget::Ptr&) {
    if (auto c = topBarControl())
        c->openVip();
}

void TopBarPanel::onClickShopCallback(const engine::Widget::Ptr&) {
    if (auto c = topBarControl())
        c->openShop();
}

void TopBarPanel::onClickPigCallback(const engine::Widget::Ptr&) {
    if (auto c = topBarControl())
        c->openPigBank();
}

void TopBarPanel::onClickSettingCallback(const engine::Widget::Ptr&) {
    if (auto c = topBarControl())
        c->openSetting();
}

void TopBarPanel::onQuestClickCallback(const engine::Widget::Ptr&) {
    if (auto c = topBarControl())
        c->openQuest(2);
}

} // namespace app

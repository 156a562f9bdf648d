/*
 * Runs one reel as a queue of stacked card screens and leaves the timing decisions to a state
 * machine. Rows flow from the strip through addToQueue into new screens, and removeFromQueue drops
 * those that have sunk far enough. initView must come before a spin, as it fills the queue and
 * starts the state machine. For a stop, setCommandOption stores positions and flags,
 * resetListPosition aims the strip, canStop looks for the tagged result screen, and bounceStop
 * settles the queue. Aiming, settling, floating and removal share moveStep, the rest offset in
 * cells.
 */
#include "app/game/slots/SlotUnit.h"

#include "app/base/Debug.h"
#include "app/base/NotifyMessage.h"
#include "app/data/Cells.h"
#include "app/data/ConfigDataCenter.h"
#include "app/game/CommonDefine.h"
#include "app/game/slots/SlotsAudioManager.h"
#include "app/game/util/Notify.h"
#include "app/game/util/Tools.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/platform/Random.h"

#include <utility>

namespace app {

namespace {

// Tags the reel's own moves of its screens (bounce, float).
constexpr int kReelMoveTag = 100202;

SlotUnit::RandomSource& randomSource() {
    static SlotUnit::RandomSource source;
    return source;
}

SlotUnit::StopSound& stopSound() {
    static SlotUnit::StopSound sound;
    return sound;
}

// An installed source is clamped, so one that answers 150 for 0..100 counts as 100 and cannot push
// a caller out of its range.
std::int64_t drawBetween(std::int64_t lo, std::int64_t hi) {
    if (const auto& source = randomSource()) {
        const std::int64_t v = source(lo, hi);
        return v < lo ? lo : (v > hi ? hi : v);
    }
    return engine::Random::shared().between(lo, hi);
}

double positiveOr(const core::Value& v, double def) {
    return v.isNumber() && v.asDouble() > 0 ? v.asDouble() : def;
}

} // namespace

SlotUnit::RandomSource SlotUnit::setRandomSource(RandomSource source) {
    return std::exchange(randomSource(), std::move(source));
}

SlotUnit::StopSound SlotUnit::setReelStopSound(StopSound sound) {
    return std::exchange(stopSound(), std::move(sound));
}

// The options are deep-copied because flags and geometry are written into them below and must not
// reach the machine's record. No screens are built here: they need shared_from_this, which does
// not work until construction is over.
SlotUnit::SlotUnit(int reelId, std::shared_ptr<SlotInfo> strip, const core::Value& machineOptions)
    : id(reelId), options(machineOptions.isRecord() ? machineOptions.deepCopy() : core::Value::record()),
      info(strip ? std::move(strip) : std::make_shared<SlotInfo>()) {
    options.erase("data");
    options.set("speedUp", false);
    options.set("willStop", false);

    width_ = positiveOr(options.get("width"), width_);
    height_ = positiveOr(options.get("height"), height_);
    const std::optional<std::int64_t> size = cells::wholeNumber(options.get("size"));
    if (size && *size >= 1) {
        size_ = *size;
    } else {
        Debug::logError("SlotUnit %d: rows per reel %s is not a positive whole number; the reel shows %d", id,
                        options.get("size"), size_);
    }
    // The screens are built from these, so they must agree with the reel's.
    options.set("width", width_);
    options.set("height", height_);
    options.set("size", size_);
    mFsm.bindUnit(this);
    setClippingEnabled(true);
    // A separate node carries the delayed float event, so spinStart can cancel it by stopping all
    // actions there.
    actionNode = engine::Node::create();
    addChild(actionNode);
}

SlotUnit::Ptr SlotUnit::create(int reelId, std::shared_ptr<SlotInfo> strip,
                               const core::Value& machineOptions) {
    return std::make_shared<SlotUnit>(reelId, std::move(strip), machineOptions);
}

// Callbacks held by running actions use this weak pointer, so a pending move neither keeps the
// reel alive nor calls into a destroyed one. The reel must be owned by a shared_ptr, as create
// ensures.
std::weak_ptr<SlotUnit> SlotUnit::weakSelf() {
    return std::static_pointer_cast<SlotUnit>(shared_from_this());
}

// For a three-row reel two positions are refused here, while four go on to the strip's own range
// check.
bool SlotUnit::takeStopPositions(const core::Value& positions, const char* from) {
    if (!positions.isList() || static_cast<std::int64_t>(positions.size()) < size_) {
        Debug::logError("SlotUnit %d.%s: stop positions %s are not %d rows; refused", id, from, positions,
                        size_);
        return false;
    }
    return info->setCurMatrixList(positions);
}

void SlotUnit::initView(const core::Value& stopPositions) {
    setAnchorPoint({0.5, 0.5});
    setContentSize({width_, height_});
    for (const auto& screen : curCardList)
        screen->removeFromParent();
    curCardList.clear();

    // The filler goes in first so that a result takes the second place, the one
    // getCurMatrixListCard reads. Without a result two strip screens are queued.
    addToQueue();
    const bool withResult = !stopPositions.isAbsent() && takeStopPositions(stopPositions, "initView");
    if (withResult) {
        auto screen = CardListNode::create(std::static_pointer_cast<SlotUnit>(shared_from_this()),
                                           info->getCurMatrixList(), options);
        screen->setResult(true);
        addToQueue(screen);
    }
    addToQueue();

    mFsm.start(options.getString("fsm_name", FsmManager::kDefaultSet));
    mFsm.changeState("InitState");
}

void SlotUnit::spinStart() {
    actionNode->stopAllActions();
    for (const auto& screen : curCardList) {
        screen->stopAllActionsByTag(kReelMoveTag);
        screen->stopDrop();
    }
    options.set("speedUp", false);
    options.set("willStop", false);
    isStopState = false;
    moveStep = 0;
    adjustView();
    // Forgets the old stops before scrolling begins; otherwise getNextCardList would bring back
    // the last result whenever a screen started on its first position.
    info->cleanMatrixList();
    mFsm.changeState("SpinState");
}

void SlotUnit::adjustView() {
    for (const auto& screen : curCardList)
        screen->adjustView();
}

void SlotUnit::setCommandOption(const core::Value& command) {
    const core::Value data = command.get("data");
    bool newPositions = false;
    // Missing data or an empty list leaves the positions alone and logs nothing, so a command with
    // flags alone can follow one with positions.
    if (!data.isAbsent() && !(data.isList() && data.empty())) {
        newPositions = takeStopPositions(data, "setCommandOption");
        if (newPositions)
            options.set("data", data);
    }
    const bool wasToStop = willStop();
    options.set("speedUp", command.get("speedUp").asBool());
    options.set("willStop", command.get("willStop").asBool());

    BaseState* state = mFsm.getCurStateObject();
    if (!state || mFsm.getCurState() != "SpinState")
        return;
    if (newPositions) {
        // A result screen already on its way shows the old positions.
        for (const auto& screen : curCardList)
            screen->setTag(0);
    }
    if (newPositions || (!wasToStop && willStop()))
        state->onStopOrder();
    // Not tied to a change of the flag: each command with speedUp set during a spin resets the
    // speed and notifies again.
    if (speedUp()) {
        state->resetSpeed();
        Notify::dispatch(NotifyMessage::Notify_Reel_SpeedUp, core::Value::record({{"id", id}}));
    }
}

bool SlotUnit::dropStart(const core::Value& positions) {
    auto screen = getCurMatrixListCard();
    if (!screen) {
        Debug::logError("SlotUnit %d.dropStart: no visible screen to drop into", id);
        return false;
    }
    // Rows are gathered first without moving the cursor, so a refused position or a refused
    // playDrop leaves it where it was. The fallback 0 is not a valid strip index, so an unreadable
    // entry is refused like one out of range.
    std::vector<core::Value> rows;
    const core::Value list = positions;
    for (const core::Value& entry : list.items()) {
        core::Value row = info->getCardConfByIndex(cells::intOr(entry, 0));
        if (!row.isRecord()) {
            Debug::logError(
                "SlotUnit %d.dropStart: strip position %s is outside the strip; the drop is refused", id,
                entry);
            return false;
        }
        rows.push_back(row);
    }
    if (!screen->playDrop(rows))
        return false;
    // Called for the effect on the cursor: after positions 7, 8, 3 it rests on 3, the last one.
    for (const core::Value& entry : list.items())
        info->getCardConfAndResetIndex(cells::intOr(entry, 0));
    isStopState = false;
    return true;
}

void SlotUnit::removeCard(int row) {
    if (auto screen = getCurMatrixListCard())
        screen->removeCard(row);
}

void SlotUnit::spinStop() {
    mFsm.changeState("StopState");
}

void SlotUnit::update(double dt) {
    mFsm.updateCurState(dt);
}

void SlotUnit::bounceStop() {
    std::weak_ptr<SlotUnit> self = weakSelf();
    // The first screen goes below the window and the second into it, shifted by the rest offset.
    // With height 300, three rows and screens 300 tall, moveStep 0 gives targets -300, 0, 300 and
    // moveStep 1 gives -200, 100, 400.
    double y = -height_ + moveStep * cellHeight();
    for (std::size_t i = 0; i < curCardList.size(); ++i) {
        const auto& screen = curCardList[i];
        engine::ActionPtr move = engine::MoveTo::create(kBounceTime, {width_ / 2, y});
        // Hung on the first screen alone so that the end of the bounce is handled once per reel,
        // not once per screen.
        if (i == 0) {
            move = engine::Sequence::create(move, engine::CallFunc::create([self] {
                                                if (auto unit = self.lock())
                                                    unit->onBounceEnded();
                                            }));
        }
        move->setTag(kReelMoveTag);
        screen->stopAllActionsByTag(kReelMoveTag);
        screen->runAction(move);
        screen->setTag(0);
        y += screen->getContentSize().height;
    }
    if (auto visible = getCurMatrixListCard())
        visible->dump();
}

// isStopState is set before the notification, so listeners find the reel at rest. If the state has
// changed meanwhile no stop is announced, but drawing order and sound still follow.
void SlotUnit::onBounceEnded() {
    isStopState = true;
    if (mFsm.getCurState() == "StopState") {
        Notify::dispatch(NotifyMessage::Notify_Reel_Stop, core::Value::record({{"id", id}}));
    }
    auto visible = getCurMatrixListCard();
    setLocalZOrder(visible ? visible->getDisplayZOrder() : 0);
    if (const auto& sound = stopSound()) {
        sound(id);
    } else {
        SlotsAudioManager::reelStop();
    }
}

double SlotUnit::floatWild() {
    if (moveStep == 0)
        return 0;
    std::weak_ptr<SlotUnit> self = weakSelf();
    double y = -height_;
    for (const auto& screen : curCardList) {
        auto move = engine::Sequence::create(engine::Delay::create(kFloatWait),
                                             engine::MoveTo::create(kFloatMove, {width_ / 2, y}),
                                             engine::CallFunc::create([self] {
                                                 if (auto unit = self.lock()) {
                                                     unit->removeFromQueue();
                                                     unit->addToQueue();
                                                 }
                                             }));
        move->setTag(kReelMoveTag);
        screen->stopAllActionsByTag(kReelMoveTag);
        screen->runAction(move);
        y += screen->getContentSize().height;
    }
    // Copied into locals so that the delayed event carries plain values and no pointer to the
    // reel.
    const bool flipY = moveStep > 0;
    const int reel = id;
    Tools::runFunWithDelay(
        actionNode,
        [reel, flipY] {
            Notify::dispatch(NotifyMessage::Notify_Wild_Card_Float,
                             core::Value::record({{"id", reel}, {"isFlipY", flipY}}));
        },
        kFloatEventDelay);
    return kFloatSpinOver;
}

void SlotUnit::addToQueue(CardListNode::Ptr screen) {
    if (!screen) {
        if (curCardList.size() > 2)
            return;
        SlotInfo::Screen rows = info->getNextCardList(size_);
        screen =
            CardListNode::create(std::static_pointer_cast<SlotUnit>(shared_from_this()), rows.rows, options);
        screen->setResult(rows.isResult);
        // Both conditions matter: without a stop order the strip can reach the first stop position
        // by chance, and that screen must not end the spin.
        screen->setTag(willStop() && rows.isResult ? CardListNode::kResultTag : 0);
    }
    addChild(screen);
    double y = 0;
    if (!curCardList.empty()) {
        const auto& last = curCardList.back();
        y = last->getPositionY() + last->getContentSize().height;
    }
    screen->setPosition(width_ / 2, y);
    curCardList.push_back(screen);
}

void SlotUnit::removeFromQueue() {
    // With height 300, three rows and moveStep 0 the limit is -600: a screen at -600 goes, one at
    // -599 stays. An offset shifts the limit by as many cells as bounceStop shifts the rest
    // position.
    const double limit = -2 * height_ + moveStep * cellHeight();
    for (auto it = curCardList.begin(); it != curCardList.end();) {
        const auto& screen = *it;
        if (screen->getPositionY() > limit) {
            ++it;
            continue;
        }
        screen->removeFromParent();
        it = curCardList.erase(it);
    }
}

bool SlotUnit::resetListPosition() {
    // Cleared first so that a reel with nothing to aim at comes to rest without an offset.
    moveStep = 0;
    if (!info->resetCurPos(size_)) {
        Debug::logError("SlotUnit %d: told to stop without stop positions; it stops on the rows it shows",
                        id);
        return false;
    }
    const std::vector<core::Value> result = info->getCurMatrixList();
    if (!result.empty() && playType() == 1) {
        // The 101 possible draws split into 20 for no offset, 60 for one cell and 21 for two. A
        // number is drawn even when the result holds no tall wild.
        const std::int64_t r = drawBetween(0, 100);
        const int offset = r < 20 ? 0 : (r < 80 ? 1 : 2);
        // A tall wild in the bottom row rests the reel lower, one in the top row higher: a draw of
        // 85 gives -2 or 2. The bottom row is tested first and wins if both match.
        if (result.front().getInt("symbol_id") == Card::kTallWildId) {
            moveStep = -offset;
        } else if (result.back().getInt("symbol_id") == Card::kTallWildId) {
            moveStep = offset;
        }
    }
    return true;
}

bool SlotUnit::canStop() const {
    return curCardList.size() >= 2 && curCardList[1]->getTag() == CardListNode::kResultTag;
}

CardListNode::Ptr SlotUnit::getCurMatrixListCard() const {
    return curCardList.size() >= 2 ? curCardList[1] : nullptr;
}

Card::Ptr SlotUnit::getCurCard(int row) const {
    auto screen = getCurMatrixListCard();
    return screen ? screen->getCard(row) : nullptr;
}

Card::Ptr SlotUnit::getCurCardByIndex(int row) const {
    auto screen = getCurMatrixListCard();
    return screen ? screen->getCardWithWild(row) : nullptr;
}

// Row 1 is the bottom one: at height 300 with three rows its centre is at y 50 and that of row 2
// at 150.
engine::Vec2 SlotUnit::getPositonWithIndex(int row) const {
    return {width_ / 2, cellHeight() * (row - 0.5)};
}

bool SlotUnit::convertToWildCard(int row) {
    const core::Value wilds = options.get("wild_id");
    if (!wilds.isList() || wilds.empty()) {
        Debug::logError("SlotUnit %d.convertToWildCard: the machine has no wild_id; row %d keeps its symbol",
                        id, row);
        return false;
    }
    core::Value wild = ConfigDataCenter::getData("dict_symbol", wilds.at(0));
    if (!wild.isRecord()) {
        Debug::logError("SlotUnit %d.convertToWildCard: no dict_symbol row for wild %s", id, wilds.at(0));
        return false;
    }
    const std::string changed = wild.getString("change_res_name");
    if (!changed.empty())
        wild.set("res_name", changed);
    auto cell = getCurCard(row);
    if (!cell) {
        Debug::logError("SlotUnit %d.convertToWildCard: no cell at row %d; skipped", id, row);
        return false;
    }
    // The strip's row is not written here, so getCurSpecialCard still goes by the type stored
    // there.
    cell->replace(wild);
    return true;
}

// pos is a strip index, not a window row. The -1 default keeps a row without a symbol_type from
// passing as type 0.
bool SlotUnit::hasSymbolType(std::int64_t pos, std::int64_t type) const {
    const core::Value row = info->getCardConfByIndex(pos);
    return row.isRecord() && row.getInt("symbol_type", -1) == type;
}

bool SlotUnit::isWildCard(std::int64_t pos) const {
    return hasSymbolType(pos, CommonDefine::WildType);
}
bool SlotUnit::isScatterCard(std::int64_t pos) const {
    return hasSymbolType(pos, CommonDefine::ScatterType);
}
bool SlotUnit::isBonusCard(std::int64_t pos) const {
    return hasSymbolType(pos, CommonDefine::BonusType);
}
bool SlotUnit::isJackpotCard(std::int64_t pos) const {
    return hasSymbolType(pos, CommonDefine::JackpotType);
}

core::Value SlotUnit::getCurSpecialCard() const {
    core::Value list = core::Value::list();
    auto screen = getCurMatrixListCard();
    if (!screen)
        return list;
    const std::vector<core::Value> result = info->getCurMatrixList();
    bool wildListed = false;
    for (std::size_t i = 0; i < result.size(); ++i) {
        auto cell = screen->getCard(static_cast<int>(i) + 1);
        if (!cell)
            continue;
        const std::int64_t type = result[i].getInt("symbol_type");
        double lift = 0;
        // Wilds in rows 1, 2 and 3 give one record, for row 1, with its point one cell up in the
        // middle of row 2. The later two fall to the branch below and are skipped.
        if (type == CommonDefine::WildType && !wildListed) {
            // The middle of a three-cell tall wild standing on this cell.
            wildListed = true;
            lift = screen->cellHeight();
        } else if (type <= CommonDefine::WildType) {
            continue;
        }
        const engine::Size& size = cell->getContentSize();
        const engine::Vec2 p = cell->convertToWorldSpace({size.width / 2, size.height / 2 + lift});
        list.push(core::Value::record({{"conf", result[i]},
                                       {"pos", core::Value::record({{"x", p.x}, {"y", p.y}})},
                                       {"row", cell->row},
                                       {"col", cell->col}}));
    }
    return list;
}

// Sets back the isStopState that dropStart cleared; unlike the end of a bounce, it raises no
// notification and plays no sound.
void SlotUnit::onDropEnded() {
    isStopState = true;
    auto visible = getCurMatrixListCard();
    setLocalZOrder(visible ? visible->getDisplayZOrder() : 0);
}

} // namespace app

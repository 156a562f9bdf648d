#pragma once
// SlotUnit: one reel of a machine. Its window shows `size` rows; behind it a
// queue of card screens (bottom first, at most three while it spins, entry 2
// the visible one) slides downward while the reel spins. The window clips
// them: nothing of the queue is drawn above or below it.
//
// Geometry. The anchor is the centre; the size is `width` x `height`; inside,
// the window spans y 0 to `height`, so a screen standing at y 0 fills it.
// The cell height C is height / size.
//
// Behaviour over time is a state machine whose states come from the set that
// the option `fsm_name` names ("float_wild" by default and as the fallback):
// "InitState" after set-up, "SpinState" from a spin start, "StopState" once
// the result is in the window. The owner calls update(dt) every 1/60 s with
// the real dt: scrolling uses dt, the countdowns count updates.
//
// A spin. spinStart clears the command fields, stops every move still
// running on the screens (a bounce, a float, a drop) and starts scrolling.
// setCommandOption hands over the stop positions (`data`), a speed-up
// (`speedUp`: the faster speed for 41 updates, "Notify_Reel_SpeedUp") and
// the stop order (`willStop`). On the first update without countdown that
// finds the stop order the strip is aimed at the result; two screen drops
// later the result screen (tag 100001) reaches the window, the reel stands
// still for one update and then settles in 0.4 s onto the stop rows, raising
// "Notify_Reel_Stop" {id} and playing the reel-stop sound.
//
// Stop positions are taken only when they are whole numbers inside the strip
// and at least `size` of them: others are logged and refused. A reel told to
// stop without stop positions settles at once on the rows it shows, so a
// stop order always ends in "Notify_Reel_Stop". Orders that come after the
// aim (a speed-up, new positions, a stop order withdrawn and given again)
// make the reel aim again, so it never scrolls past its result for ever.
//
// Play type 1. When the result begins or ends with the tall wild the reel
// may come to rest one or two cells off (`moveStep`, drawn from the random
// source); floatWild later floats it into place, raising
// "Notify_Wild_Card_Float" 0.5 s into the float.

#include "app/game/slots/Card.h"
#include "app/game/slots/CardListNode.h"
#include "app/game/slots/SlotInfo.h"
#include "app/game/slots/fsm/FsmManager.h"
#include "core/Value.h"
#include "engine/scene/Vec2.h"
#include "engine/ui/Layout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

class SlotUnit : public engine::Layout {
public:
    using Ptr = std::shared_ptr<SlotUnit>;

    static constexpr double kBounceTime = 0.4;
    static constexpr double kFloatWait = 0.5;
    static constexpr double kFloatMove = 1.0;
    static constexpr double kFloatEventDelay = 0.5;
    // How long after the float starts the spin counts as over.
    static constexpr double kFloatSpinOver = 2.5;
    static constexpr int kSpeedUpUpdates = 40;

    // Whole numbers in [lo, hi]; the default is engine::Random::shared().
    using RandomSource = std::function<std::int64_t(std::int64_t lo, std::int64_t hi)>;
    // Returns the source it replaces; an empty one restores the default.
    static RandomSource setRandomSource(RandomSource source);
    // What plays the reel-stop sound at the end of every bounce in place of
    // the machine's sound set (tests record it). Returns the one it
    // replaces; an empty one gives the sound back to the sound set.
    using StopSound = std::function<void(int reel)>;
    static StopSound setReelStopSound(StopSound sound);

    // `options` are the machine's reel options; the reel keeps its own copy.
    static Ptr create(int id, std::shared_ptr<SlotInfo> info, const core::Value& options);

    SlotUnit(int id, std::shared_ptr<SlotInfo> info, const core::Value& options);
    std::string kindName() const override { return "SlotUnit"; }

    // --- Virtual operations, in slot order ---------------------------------
    // Set-up with this reel's stop positions (absent: the strip's own rows).
    virtual void initView(const core::Value& stopPositions = {});
    virtual void spinStart();
    // The tall-wild merge on every screen of the queue.
    virtual void adjustView();
    // {data = stop positions, speedUp, willStop}.
    virtual void setCommandOption(const core::Value& command);
    // Cascade on the visible screen with these strip positions as the new
    // rows. False (logged, nothing changes) when a position is outside the
    // strip or the count differs from the screen's gaps.
    virtual bool dropStart(const core::Value& positions);
    virtual void removeCard(int row);
    virtual void spinStop();
    virtual void update(double dt);
    virtual void bounceStop();
    // Floats a reel resting off its place; the seconds until the spin counts
    // as over: 0 (nothing to float) or 2.5.
    virtual double floatWild();
    virtual void addToQueue(CardListNode::Ptr screen = nullptr);
    virtual void removeFromQueue();
    // Aims the strip at the result and picks the rest offset. False when the
    // reel has no stop positions to aim at.
    virtual bool resetListPosition();
    virtual bool canStop() const;
    virtual Card::Ptr getCurCard(int row) const;
    // Turns that visible cell into the machine's first wild. False (logged)
    // when the machine has no wild or the cell is missing.
    virtual bool convertToWildCard(int row);
    virtual bool isWildCard(std::int64_t pos) const;
    virtual bool isScatterCard(std::int64_t pos) const;
    virtual bool isBonusCard(std::int64_t pos) const;
    virtual bool isJackpotCard(std::int64_t pos) const;
    // The visible screen (queue entry 2), or null.
    virtual CardListNode::Ptr getCurMatrixListCard() const;
    virtual Card::Ptr getCurCardByIndex(int row) const;
    // The centre of that row of the window, in the reel's own space.
    virtual engine::Vec2 getPositonWithIndex(int row) const;
    // The special cells of the result: list of {conf, pos = {x, y} in world
    // space, row, col}.
    virtual core::Value getCurSpecialCard() const;

    // --- For the states and the screens -------------------------------------
    // The end of a cascade drop.
    void onDropEnded();

    bool speedUp() const { return options.get("speedUp").asBool(); }
    bool willStop() const { return options.get("willStop").asBool(); }
    double speedNormal() const { return options.getDouble("speed_normal"); }
    double speedFaster() const { return options.getDouble("speed_faster"); }
    std::int64_t rows() const { return size_; }
    double reelWidth() const { return width_; }
    double reelHeight() const { return height_; }
    double cellHeight() const { return height_ / static_cast<double>(size_); }
    std::int64_t playType() const { return options.getInt("type"); }

    int id = 0;
    core::Value options;
    int moveStep = 0;
    std::vector<CardListNode::Ptr> curCardList;
    FsmManager mFsm;
    bool enableSpin = false;
    bool isStopState = true;
    std::shared_ptr<SlotInfo> info;
    std::shared_ptr<engine::Node> actionNode;

private:
    // Stop positions for this reel: a list of at least `size` whole numbers
    // inside the strip. False (logged) otherwise.
    bool takeStopPositions(const core::Value& positions, const char* from);
    bool hasSymbolType(std::int64_t pos, std::int64_t type) const;
    void onBounceEnded();
    std::weak_ptr<SlotUnit> weakSelf();

    double width_ = 147;
    double height_ = 428;
    std::int64_t size_ = 3;
};

} // namespace app

#pragma once
// FsmManager: the state machine of one reel. Its states come from a state
// set chosen by name when it starts; the sets are kept in a registry keyed by
// that name, which holds "float_wild" from the first use on and to which a
// machine package may add its own set before its reels are built.
//
// A set is runnable when it makes the three states a reel goes through,
// "InitState", "SpinState" and "StopState". Starting with a name that names
// no runnable set (an unknown name, an empty one, a set that lacks a state)
// is logged and the machine runs "float_wild".
//
// A change to the state the reel is already in does nothing; with no state
// yet every change runs, so the reel's first "InitState" always starts.
// A state may change the state from inside its own update or hooks: the
// state object stays alive until its call returns.

#include "app/game/slots/fsm/BaseState.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace app {

class SlotUnit;

class FsmManager {
public:
    using StateFactory = std::function<std::shared_ptr<BaseState>(SlotUnit& unit)>;
    using StateSet = std::map<std::string, StateFactory>;

    static constexpr const char* kDefaultSet = "float_wild";

    // Adds (or replaces) a state set under its play name.
    static void registerStateSet(const std::string& play, StateSet set);
    // Whether that name holds a set with the three states.
    static bool isRunnableSet(const std::string& play);

    FsmManager() = default;
    FsmManager(const FsmManager&) = delete;
    FsmManager& operator=(const FsmManager&) = delete;

    void bindUnit(SlotUnit* unit) { curSlotUnit = unit; }
    // Starts taking states from the set of that name (see above).
    void start(const std::string& play = {});
    // Cancels the scheduler entry in `handler`, when one was set.
    void finish();
    // The current state's name; "InitState" when there is none.
    std::string getCurState() const;
    BaseState* getCurStateObject() const { return curState.get(); }
    // Nothing without a reel; else changeStateInner.
    void changeState(const std::string& name);
    void changeStateInner(const std::string& name);
    // The current state's update; nothing without a reel or a state.
    void updateCurState(double dt);

    // The set in use ("float_wild" after a fallback).
    const std::string& getPlay() const { return play_; }

    std::shared_ptr<BaseState> curState;
    // The reel that owns this machine; the owner outlives it.
    SlotUnit* curSlotUnit = nullptr;
    bool isStart = false;
    std::string curPlay;
    engine::TimerHandle handler = 0;

private:
    std::string play_;
};

} // namespace app

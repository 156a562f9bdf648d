/*
 * Runs one reel's states by name: start picks a state set from a registry shared by the whole
 * process, changeState builds the next state from that set's factory, and updateCurState forwards
 * the reel's tick to it. Until start has run and a reel is bound, changeState does nothing. A set
 * is looked up again by name at each change, so a set replaced in the registry takes effect from
 * the reel's next change of state.
 */
#include "app/game/slots/fsm/FsmManager.h"

#include "app/base/Debug.h"
#include "app/game/slots/fsm/state/float_wild/InitState.h"
#include "app/game/slots/fsm/state/float_wild/SpinState.h"
#include "app/game/slots/fsm/state/float_wild/StopState.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <array>

namespace app {

namespace {

// A set may hold further states; these three are the minimum that isRunnableSet checks.
constexpr std::array<const char*, 3> kRequiredStates{"InitState", "SpinState", "StopState"};

// Each call makes a new state, so counters such as SpinState's tick never carry over from an
// earlier spin.
template <typename State> FsmManager::StateFactory factory() {
    return [](SlotUnit& unit) -> std::shared_ptr<BaseState> { return std::make_shared<State>(unit); };
}

// A function-local static is built on the first call, so a set can be registered even during
// static initialisation and still finds the default set in place.
std::map<std::string, FsmManager::StateSet>& registry() {
    static std::map<std::string, FsmManager::StateSet> sets{
        {FsmManager::kDefaultSet,
         {
             {"InitState", factory<float_wild::InitState>()},
             {"SpinState", factory<float_wild::SpinState>()},
             {"StopState", factory<float_wild::StopState>()},
         }},
    };
    return sets;
}

} // namespace

void FsmManager::registerStateSet(const std::string& play, StateSet set) {
    registry()[play] = std::move(set);
}

bool FsmManager::isRunnableSet(const std::string& play) {
    auto it = registry().find(play);
    if (it == registry().end())
        return false;
    for (const char* state : kRequiredStates) {
        // A name mapped to an empty factory counts as missing, since calling an empty
        // std::function would throw.
        auto f = it->second.find(state);
        if (f == it->second.end() || !f->second)
            return false;
    }
    return true;
}

void FsmManager::start(const std::string& play) {
    isStart = true;
    play_ = play;
    if (!isRunnableSet(play_)) {
        Debug::logError("FsmManager.start: no runnable reel state set \"%s\"; the reel runs \"%s\"", play,
                        kDefaultSet);
        // Must precede the curPlay line, so that after a fallback curPlay reads "float_wild." and
        // not the rejected name.
        play_ = kDefaultSet;
    }
    curPlay = play_ + ".";
}

void FsmManager::finish() {
    if (handler != 0) {
        engine::Director::getInstance().getScheduler().unschedule(handler);
        // Zero means no entry, so a second finish does nothing. The current state and isStart are
        // left as they are.
        handler = 0;
    }
}

std::string FsmManager::getCurState() const {
    return curState ? curState->getName() : "InitState";
}

void FsmManager::changeState(const std::string& name) {
    if (!curSlotUnit)
        return;
    changeStateInner(name);
}

void FsmManager::changeStateInner(const std::string& name) {
    if (!isStart)
        return;
    // The state object itself, not getCurState(), which names "InitState"
    // while there is none.
    if (curState && curState->getName() == name)
        return;
    auto found = registry().find(play_);
    if (found == registry().end())
        return;
    const StateSet& set = found->second;
    auto it = set.find(name);
    if (it == set.end() || !it->second) {
        Debug::logError("FsmManager.changeState: set \"%s\" has no state \"%s\"", play_, name);
        return;
    }
    // The next state is constructed before the old one exits, so a constructor must not rely on
    // onExit having run.
    std::shared_ptr<BaseState> next = it->second(*curSlotUnit);
    // Kept alive while its own hooks run, should one of them be the caller.
    std::shared_ptr<BaseState> previous = curState;
    if (previous)
        previous->onExit();
    // While onEnter runs there is no current state, and getCurState answers "InitState" whichever
    // state is being entered.
    curState.reset();
    next->onEnter();
    curState = next;
}

void FsmManager::updateCurState(double dt) {
    if (!curSlotUnit)
        return;
    // The local pointer keeps the state alive if its own update changes the state and curState
    // lets go of it.
    if (std::shared_ptr<BaseState> state = curState)
        state->update(dt);
}

} // namespace app

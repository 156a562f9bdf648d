#pragma once
// BaseState: the shape of a reel state. A state is made for one reel when
// the reel changes to it and lives until the reel leaves it; the reel's
// state machine calls onEnter, update once per reel update, and onExit.
//
// Every state of a set derives from it. The two command hooks let the reel
// tell a spinning state about orders that reach it mid-spin; states that do
// not spin ignore them.

#include <string>

namespace app {

class SlotUnit;

class BaseState {
public:
    BaseState(SlotUnit& unit, std::string name = "BaseState") : unit(unit), name(std::move(name)) {}
    virtual ~BaseState() = default;
    BaseState(const BaseState&) = delete;
    BaseState& operator=(const BaseState&) = delete;

    const std::string& getName() const { return name; }

    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void update(double /*dt*/) {}
    // A speed-up order reached the reel.
    virtual void resetSpeed() {}
    // New stop positions, or a stop order after none, reached the reel.
    virtual void onStopOrder() {}

protected:
    // The reel owns its state machine and so every state it makes.
    SlotUnit& unit;
    std::string name;
};

} // namespace app

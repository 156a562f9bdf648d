#pragma once
// What the machine control bar's view asks of the control that drives it.
// The bar's control implements this beside BaseControl; the view reaches it
// as its own control, so a view whose control is gone (or drives nothing)
// logs the press and does nothing.

#include <cstdint>

namespace app {

class SlotsInterfaceDriver {
public:
    // The three bet changes the view asks for.
    enum BetChange : int {
        Bet_Down = 1,  // one bet down, below the lowest wraps to the highest
        Bet_Up = 2,    // one bet up, above the highest wraps to the lowest
        Bet_Max = 3,   // the highest bet, and a normal spin at once
    };

    virtual ~SlotsInterfaceDriver() = default;

    // A short press of the spin button.
    virtual void normalSpin() = 0;
    // A long press of the spin button (the finger is still down).
    virtual void autoSpin() = 0;
    // The stop and auto-stop buttons.
    virtual void stopSpin() = 0;
    // Applies the change and answers the new total bet.
    virtual std::int64_t changeTotalBet(int type) = 0;
    virtual void onPaytable() = 0;

protected:
    SlotsInterfaceDriver() = default;
    SlotsInterfaceDriver(const SlotsInterfaceDriver&) = default;
    SlotsInterfaceDriver& operator=(const SlotsInterfaceDriver&) = default;
};

} // namespace app

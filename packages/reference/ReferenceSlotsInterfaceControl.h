#pragma once
// The control bar of a reference machine, on the base every machine's bar
// builds on. After each result it waits for the win popups, shows a winning
// result's lines over the reels (flashing together, then one by one, over
// and over until the next spin starts), counts the win on the bar (and the
// top bar's gold outside free spins), then goes on:
//   a bonus game won       the machine's bonus screen opens (its end unlocks
//                          the bars, through "Notify_Bonus_Over");
//   free spins won         the counter shows them and they are played one
//                          after another (freeSpin); after the last,
//                          onFreeSpinCallbck unlocks and the top bar counts
//                          to the player's gold;
//   an auto play           the next auto spin, unless the player stopped it;
//   otherwise              the bars unlock.
// A machine entered while free spins of its own still run (the entry reply
// says so) plays them on at once. Its paytable button opens the machine's
// paytable. The pauses between these steps belong to the bar's action node, so a new
// spin and the bar's close cancel them.

#include "app/game/ui/lobby/control/SlotsInterfaceControl.h"
#include "packages/reference/ReferenceMachines.h"

#include <functional>
#include <memory>

namespace app {
class SlotsLineControl;
}

namespace refpkg {

class ReferenceSlotsInterfaceControl : public app::SlotsInterfaceControl {
public:
    // The win stands this long before the next spin of an auto play or of
    // free spins starts.
    static constexpr double kNextSpinPause = 1.0;
    // How often the bar looks whether the win popups are done.
    static constexpr double kPopupCheck = 0.25;

    explicit ReferenceSlotsInterfaceControl(const MachineTraits& traits) : traits_(traits) {}

    // A machine entered while its free spins still run goes on with them.
    void createView(const core::Value& argu) override;
    // The last result's lines go before the reels start.
    void startSpin() override;
    void onBonusCallbck(const std::string& eventName, const core::Value& data) override;
    void onFreeSpinCallbck(const std::string& eventName, const core::Value& data) override;
    // The machine's paytable.
    void onPaytable() override;

protected:
    void onSpinResult() override;

private:
    void afterResult();
    // The machine's line display, when its module is open.
    std::shared_ptr<app::SlotsLineControl> lines() const;
    void showLines();
    void later(double seconds, std::function<void(ReferenceSlotsInterfaceControl&)> step);
    void openBonus();

    const MachineTraits& traits_;
};

} // namespace refpkg

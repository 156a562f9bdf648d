#pragma once
// The bonus game of a reference machine: a popup with three chests. The
// chest picked is sent with "user.bonusReward" {machineID, choice}; the
// server's winGold is shown, and a moment later the popup closes and
// "Notify_Bonus_Over" {isMegaWin, isBigWin, winGold} tells the control bar
// (which shows the big or mega win and unlocks). A request that fails ends
// the game with no win, so the bars unlock all the same; the server keeps
// what it owes for the next collection.

#include "app/framework/control/BaseControl.h"
#include "packages/reference/ReferenceMachines.h"

#include <cstdint>
#include <memory>

namespace refpkg {

class ReferenceBonusPanel;

class ReferenceBonusControl : public app::BaseControl {
public:
    // How long the win stands before the popup closes.
    static constexpr double kShowWin = 1.5;

    explicit ReferenceBonusControl(const MachineTraits& traits) : traits_(traits) {}

    void createView(const core::Value& argu) override;
    void addSlot() override {}
    void removeSlot() override {}

    // The chest `choice` (1 to 3); a second pick is ignored.
    void onPick(int choice);

    std::shared_ptr<ReferenceBonusPanel> getPanel() const { return mPanel; }

private:
    void onReward(bool ok, std::int64_t winGold);
    void finish(std::int64_t winGold);

    const MachineTraits& traits_;
    std::shared_ptr<ReferenceBonusPanel> mPanel;
    bool picked_ = false;
};

} // namespace refpkg

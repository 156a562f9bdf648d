#pragma once
// SlotsInterfaceControl: the control of the bar at the bottom of every
// machine screen, the base of each machine's own bar control. It is not a
// module itself: each machine package registers its subclass under the
// machine's name (MagicSlotsInterfaceControl, ...), which the machine scene
// creates last, over everything.
//
// The base carries the player's side of one spin:
//   normalSpin / autoSpin  the balance check (too few coins: the shop opens
//                          and nothing else happens; an auto play ends and
//                          the bars unlock), the bet shown deducted on the
//                          top bar, the bar's spin face, then startSpin;
//   freeSpin               no check and no deduction;
//   startSpin              both bars locked, pending popups cancelled, the
//                          win label cleared (kept through free spins), all
//                          five reels started and "user.spinStart"
//                          {machineID, totalPet} sent without the waiting
//                          lock, so the reels spin while it runs;
//   the reply              the five stop lists are checked first (five
//                          lists of the reels' rows, each position inside
//                          its strip); then every reel learns its positions
//                          and reel 1 is told to stop;
//   "Notify_Reel_Stop" {id} reel id + 1 is told to stop unless it was
//                          already, sped up when a scatter or bonus symbol
//                          shows on reels 1..id and its count plus the
//                          reels left is above 2;
//   "Notify_Spin_Stop"     five of a kind (its popup and sound at once, then
//                          4 s), then the mega or big win popup, none during
//                          free spins; then onSpinResult, where the
//                          package's subclass goes on.
// The subclass continues with lines, coins (updateCoins), free spins,
// bonus games, the next spin of an auto play, and the unlock (unLockUI);
// the base unlocks by itself only after a bonus game, at the end of free
// spins, when an auto spin finds too few coins, and after a failed spin.
//
// A spin that fails never leaves the player stuck. An error reply, a
// time-out or lost connection, a reply the models refused (all reported by
// the server link as "Notify_Request_Failed"), and a reply whose stop lists
// do not fit the reels: every reel is told to stop where it is (on the rows
// it shows, or on the last result it was given), and once all rest the top
// bar is told to show the player's real gold and both bars unlock, in the
// normal mode, so the player can spin again or leave. No stop order is ever
// given on lists that were not checked. A reply that comes while no spin of
// this bar waits for one is ignored.
//
// Win popups ("WinControl" {type 1 Big, 2 Mega, 3 Five of a Kind, winGold})
// open one at a time: one that is due while another is still open waits for
// it to close, and its sound plays when it opens, never without it. Every
// waiting popup belongs to actionNode: a new spin start, and the control's
// close, cancel them.
//
// The top bar ("TopBarControl") and the shop ("ShopControl") are reached by
// name; with no top bar open its calls are skipped.
//
// Listeners belong to the control (listen): its teardown removes them, and
// removeSlot also drops any a subclass added by tag, under the base's tag
// and under its own module name.

#include "app/framework/control/BaseControl.h"
#include "app/game/ui/lobby/view/SlotsInterfaceDriver.h"
#include "core/Value.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class MachineInfo;
class SpinInfo;
class SlotsInterfacePanel;

class SlotsInterfaceControl : public BaseControl, public SlotsInterfaceDriver {
public:
    // The spin modes (`state`).
    struct state {
        static constexpr int NORMAL = 1;
        static constexpr int AUTOSPIN = 2;
        static constexpr int FREESPIN = 3;
    };
    static constexpr const char* kListenerTag = "SlotsInterfaceControl";
    static constexpr const char* kSpinAction = "user.spinStart";
    static constexpr const char* kWinModule = "WinControl";
    static constexpr const char* kShopModule = "ShopControl";
    static constexpr const char* kTopBarModule = "TopBarControl";
    // The popup types of WinControl.
    static constexpr int kBigWin = 1;
    static constexpr int kMegaWin = 2;
    static constexpr int kFiveOfKind = 3;
    // How long the five-of-a-kind popup has before the big or mega win.
    static constexpr double kFiveOfKindDelay = 4.0;
    // How often a due popup looks whether the one before it has closed.
    static constexpr double kPopupWaitStep = 0.1;

    // Where a spin of this bar stands.
    enum class Phase {
        Idle,       // no spin under way (also while the package shows a result)
        Requesting, // the request is out
        Stopping,   // the reply is in, the reels are stopping on it
        Recovering, // the spin failed, the reels are stopping where they are
    };

    void createView(const core::Value& argu) override;
    void setSpinBtnState(int mode) { spinBtnState = mode; }
    int getSpinBtnState() const { return spinBtnState; }

    // --- Spins -------------------------------------------------------------
    virtual void startSpin();
    // The next request of a cascade: locks and sends without restarting the
    // reels or clearing the win label; the reply's lists are checked, and
    // the package drops the new cells itself.
    virtual void startDropSpin();
    void autoSpin() override;
    void normalSpin() override;
    virtual void freeSpin();
    virtual void refreshDropMultiplerView() {}
    std::int64_t changeTotalBet(int type) override;
    void stopSpin() override;
    void spinSubTopBarAccount();
    virtual void lockUI();
    virtual void unLockUI();

    void addSlot() override;
    void removeSlot() override;

    // --- Listeners ---------------------------------------------------------
    virtual void onLevelUp(const std::string& eventName, const core::Value& data);
    virtual void onSpinStartCallbck(const std::string& eventName, const core::Value& data);
    virtual void onReelStopCallback(const std::string& eventName, const core::Value& data);
    virtual void onReelSpeedUpCallback(const std::string& /*eventName*/, const core::Value& /*data*/) {}
    virtual void onSpinOverCallbck(const std::string& eventName, const core::Value& data);
    // "Notify_Request_Failed": the spin request came to nothing.
    virtual void onRequestFailedCallback(const std::string& eventName, const core::Value& data);

    // --- Results -----------------------------------------------------------
    void playBigWinOrMegaWin(double time);
    void updateCoins();
    void updateJackpotCoins(std::int64_t winGold);
    virtual void enterBonus();
    virtual void enterFreeSpin();
    // Not heard by the base: the package calls it (or listens for it) when
    // its free spins end.
    virtual void onFreeSpinCallbck(const std::string& eventName, const core::Value& data);
    virtual void onBonusCallbck(const std::string& eventName, const core::Value& data);
    virtual void updateFloorView(bool /*isFeeSpin*/) {}
    void onPaytable() override {}
    virtual void cleanLastView();
    virtual void setSpecialCardAnimation(int /*sign*/) {}

    void destroyModule() override;

    // --- For the package ---------------------------------------------------
    Phase getPhase() const { return phase_; }
    bool isSpinUnderWay() const { return phase_ != Phase::Idle; }
    // A win popup is open, or one is due (waiting for its delay or for the
    // one before it to close).
    bool hasPendingWinPopup() const;
    std::shared_ptr<SlotsInterfacePanel> getPanel() const { return mPanel; }
    const engine::Node::Ptr& getActionNode() const { return actionNode; }

    // Whether `lists` are five stop lists the reels can stop on: list i has
    // exactly reel i's rows, each a position of reel i's strip. `why` says
    // what is wrong.
    static bool fitsReels(const core::Value& lists, std::string& why);

protected:
    // The reels rest on the result of a spin of this bar (its popups are on
    // their way): where the package goes on. Empty here.
    virtual void onSpinResult() {}
    // The player's gold against the total bet; too few opens the shop.
    bool canPay();
    // Opens WinControl {type, winGold} with its sound (five of a kind: the
    // fixed id; big and mega: the machine's) now, or as soon as the open one
    // has closed.
    void showWinPopup(int type, const core::Value& winGold = {});
    void cancelPendingSteps();
    // A failed spin: the reels stop where they are, then the bars unlock.
    void recover(const std::string& why);
    void finishRecovery();

    std::shared_ptr<MachineInfo> mMachineInfo;
    std::shared_ptr<SpinInfo> mSpinInfo;
    std::shared_ptr<SlotsInterfacePanel> mPanel;
    engine::Node::Ptr actionNode;
    int spinBtnState = state::NORMAL;

private:
    void sendSpin();
    void openWinPopup(int type, const core::Value& winGold);

    Phase phase_ = Phase::Idle;
    bool dropSpin_ = false;
    // The stop was asked for before the reply: every reel stops with it.
    bool stopAsked_ = false;
    int waitingPopups_ = 0;
};

} // namespace app

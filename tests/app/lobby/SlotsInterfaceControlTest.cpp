// The machine control bar's control: the spin road from the button to the
// reels' stops, the stop and auto-spin modes, the win popups after the
// spin, bonus and free-spin entries, and every way a spin can fail ending
// with the bars unlocked and the player's real gold shown.

#include "app/lobby/SpinFixture.h"

#include <algorithm>

namespace spintest {
namespace {

using core::Value;
using State = app::SlotsInterfaceControl::state;

constexpr std::int64_t kFiveOfKindSound = 8882015;
constexpr std::int64_t kBigWinSound = 8890116;  // machine 1's sound set
constexpr std::int64_t kMegaWinSound = 8890117;

// The search covers whatever the log holds, so a test empties the log before the action it checks.
// Otherwise a sound from an earlier step could satisfy the expectation.
bool played(const testsupport::SoundLog& s, std::int64_t id) {
    const auto ids = s.playedIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class SpinTest : public SpinFixture {};

// The test plays two outside roles by hand: the server, through answer(), and the machine's
// package, through updateCoins() and unLockUI() at the end. That lets it look at the bar between
// the request, the reply, the last reel stop and the unlock.
TEST_F(SpinTest, ANormalSpinLocksSendsLockFreeAndStopsTheReelsInOrderOnTheReply) {
    frames(70);  // the top bar's gold has counted in
    ASSERT_EQ(goldText(), "1,000");
    bar->normalSpin();

    // Locked, the bet shown deducted, the request out without the waiting lock.
    const auto* sent = lastSpin();
    // The assert ends the test when nothing was sent, because the next lines dereference the
    // pointer.
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fields.get("machineID"), Value(1));
    EXPECT_EQ(sent->fields.get("totalPet"), Value(20));
    EXPECT_FALSE(testsupport::waitingLockOpen());
    // The deduction is shown before the server has answered: 1,000 less the total bet of 20. The
    // reply then carries the same 980, so the label reads the same at the end.
    EXPECT_EQ(goldText(), "980");
    // The stop face is already up but disabled. It becomes State_StopSpin_ON only once the reply
    // has brought positions to stop on.
    EXPECT_EQ(viewState(), Panel::State_StopSpin_OFF);
    for (const char* button : {"addBetBtn", "subBetBtn", "maxBetBtn", "paytableBtn", "lobbyBtn", "shopBtn"})
        EXPECT_FALSE(enabled(button)) << button;
    EXPECT_EQ(bar->hooks, std::vector<std::string>{"refreshDropMultiplerView"});
    frames(20);
    for (int reel = 1; reel <= 5; ++reel) {
        EXPECT_FALSE(app::SlotsManager::getSlot(reel)->isStopState);
        EXPECT_FALSE(app::SlotsManager::isWillStop(reel)) << "no stop order before the reply";
    }

    const Value result = plainLists();
    answer(reply(result), 1000 - 20);
    EXPECT_EQ(viewState(), Panel::State_StopSpin_ON);
    // The reply orders only reel 1 to stop. Each further reel gets its order when the one before
    // it reports its stop, which is what produces the 1 to 5 sequence checked below.
    EXPECT_TRUE(app::SlotsManager::isWillStop(1));
    EXPECT_FALSE(app::SlotsManager::isWillStop(2));
    ASSERT_TRUE(untilSpinStop());

    EXPECT_EQ(reelStops, (std::vector<int>{1, 2, 3, 4, 5}));
    for (int reel = 1; reel <= 5; ++reel)
        EXPECT_EQ(visiblePositions(reel), asInts(result.at(static_cast<std::size_t>(reel - 1)))) << reel;
    EXPECT_EQ(bar->results, 1);
    // The package unlocks after the result, not the base.
    EXPECT_EQ(viewState(), Panel::State_StopSpin_ON);
    EXPECT_FALSE(enabled("lobbyBtn"));
    bar->updateCoins();
    bar->unLockUI();
    frames(70);
    EXPECT_EQ(viewState(), Panel::State_NormalSpin_ON);
    EXPECT_TRUE(enabled("lobbyBtn"));
    EXPECT_EQ(goldText(), "980");
}

// The limit is checked from both sides of the total bet of 20: 19 is refused, while exactly 20 is
// enough. The refused case has to come first, because the accepted one leaves a spin under way
// that is never answered.
TEST_F(SpinTest, OnlyGoldBelowTheBetOpensTheShop) {
    struct Case {
        std::int64_t gold;
        bool spins;
    };
    for (const Case c : {Case{19, false}, Case{20, true}}) {
        SCOPED_TRACE(c.gold);
        user().set("gold", c.gold);
        opened().clear();
        // The request count runs on through the whole test, so each case compares against its own
        // starting value.
        const std::size_t before = spinsSent();
        bar->normalSpin();
        EXPECT_EQ(spinsSent() - before, c.spins ? 1u : 0u);
        EXPECT_EQ(openedNames(), c.spins ? std::vector<std::string>{} : std::vector<std::string>{"ShopControl"});
        EXPECT_EQ(viewState(), c.spins ? Panel::State_StopSpin_OFF : Panel::State_NormalSpin_ON);
        app::Command::destroyModule("ShopControl");
    }
}

TEST_F(SpinTest, MaxBetWithTooFewCoinsMovesTheBetOpensTheShopAndSpinsNothing) {
    user().set("gold", 30);
    // The bet is raised before the coins are checked. With 30 gold the old total of 20 would have
    // been affordable, but the highest bet of 3 makes it 3 * 20 = 60, so the spin is refused and
    // the raised bet stays.
    panel()->onMaxBetCallback(nullptr);
    EXPECT_EQ(machine().cur_bet, machine().max_bet);
    EXPECT_EQ(stage.textOf("totalBetLabel"), "60");
    EXPECT_EQ(openedNames(), std::vector<std::string>{"ShopControl"});
    EXPECT_EQ(spinsSent(), 0u);
}

TEST_F(SpinTest, TheNextReelSpeedsUpWhileThreeScattersOrBonusSymbolsCanStillCome) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> types;  // per reel: -1 none, 2 a scatter, 3 a bonus symbol
        int stopped;                      // the reel that has just stopped
        bool speedUp;
    };
    // The symbols seen so far plus the reels still to come must be able to reach three of one
    // kind. After reel 4 one reel is left: one scatter gives at most 1 + 1 = 2, two give 2 + 1 =
    // 3. A scatter and a bonus symbol are counted apart, so each reaches only 2. After reel 3 with
    // nothing seen, the two reels left cannot make three.
    const Case cases[] = {
        {"a scatter on reel 1 speeds up reel 2", {2, -1, -1, -1, -1}, 1, true},
        {"nothing on reels 1 to 3", {-1, -1, -1, 2, -1}, 3, false},
        {"one scatter after reel 4 is not enough", {2, -1, -1, -1, -1}, 4, false},
        {"two scatters after reel 4 are", {2, 2, -1, -1, -1}, 4, true},
        {"a scatter and a bonus symbol after reel 4 are not", {2, -1, 3, -1, -1}, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::int64_t> bottoms;
        for (int reel = 1; reel <= 5; ++reel) {
            // Reels are numbered from 1 and the vector from 0, hence the shift by one.
            const std::int64_t type = c.types[static_cast<std::size_t>(reel - 1)];
            bottoms.push_back(type < 0 ? plainBottom(reel) : bottomWithOne(reel, type));
            ASSERT_GT(bottoms.back(), 0) << "reel " << reel << " of machine 1 shows no such window";
        }
        bar->normalSpin();
        frames(5);
        answer(reply(lists(bottoms)));
        // As the reel's own stop would report it, before the reels get there.
        bar->onReelStopCallback("Notify_Reel_Stop", Value::record({{"id", c.stopped}}));
        // Both flags are read right after the callback, with no frame in between: the stop order
        // and the speed-up are set together while the next reel is still turning.
        auto next = app::SlotsManager::getSlot(c.stopped + 1);
        EXPECT_TRUE(next->willStop());
        EXPECT_EQ(next->speedUp(), c.speedUp);

        // The callback above ordered only one reel, so the stop request is what brings the
        // remaining reels to rest. The unlock after it leaves the bar ready for the next case's
        // normalSpin().
        bar->stopSpin();
        ASSERT_TRUE(untilSpinStop());
        bar->unLockUI();
    }
}

TEST_F(SpinTest, TheStopButtonStopsTheReelsStillSpinningWithoutSpeedUps) {
    // The scatter on reel 1 is needed to get a speed-up on reel 2; without it the stop button
    // would have nothing to cancel.
    std::vector<std::int64_t> bottoms = {bottomWithOne(1, 2), plainBottom(2), plainBottom(3), plainBottom(4),
                                         plainBottom(5)};
    const Value result = lists(bottoms);
    bar->normalSpin();
    frames(5);
    answer(reply(result));
    // Reel 1 stops and, with its scatter, speeds up reel 2.
    for (int n = 0; n < 600 && reelStops.empty(); ++n) frames(1);
    // The loop before this gives up after 600 frames, so this assert also catches a reel that
    // never stopped. It further proves that reel 2 is still turning when the button is pressed.
    ASSERT_EQ(reelStops, std::vector<int>{1});
    ASSERT_TRUE(app::SlotsManager::getSlot(2)->speedUp());

    panel()->onNormalStopCallback(nullptr);
    EXPECT_EQ(viewState(), Panel::State_NormalSpin_OFF);
    EXPECT_EQ(bar->getSpinBtnState(), State::NORMAL);
    // Reels 2 to 5 all get their order at once instead of waiting for each other, and the speed-up
    // already given to reel 2 is taken back.
    for (int reel = 2; reel <= 5; ++reel) {
        EXPECT_TRUE(app::SlotsManager::isWillStop(reel));
        EXPECT_FALSE(app::SlotsManager::getSlot(reel)->speedUp());
    }
    ASSERT_TRUE(untilSpinStop());
    // Only the number of stops is checked, not their order, since the reels no longer wait for one
    // another.
    EXPECT_EQ(reelStops.size(), 5u);
    for (int reel = 1; reel <= 5; ++reel)
        EXPECT_EQ(visiblePositions(reel), asInts(result.at(static_cast<std::size_t>(reel - 1))));
}

TEST_F(SpinTest, AStopAskedForBeforeTheReplyStopsEveryReelWithIt) {
    bar->normalSpin();
    frames(5);
    // There are no positions to stop on yet, so the request can only be remembered. The reply then
    // orders all five reels together, where an ordinary reply orders reel 1 alone.
    bar->stopSpin();
    EXPECT_FALSE(app::SlotsManager::isWillStop(1));
    answer(reply(plainLists()));
    for (int reel = 1; reel <= 5; ++reel) EXPECT_TRUE(app::SlotsManager::isWillStop(reel));
    ASSERT_TRUE(untilSpinStop());
    EXPECT_EQ(bar->results, 1);
}

TEST_F(SpinTest, ACascadeStepSendsWithoutRestartingTheReelsAndEndsWithItsDrop) {
    spinTo(plainLists(), 40);
    bar->updateCoins();
    frames(40);
    ASSERT_EQ(winText(), "40");
    // The face is kept for comparison, because a cascade step must leave it as it was, both when
    // it sends and when its reply arrives.
    const int state = viewState();
    bar->startDropSpin();
    // The count includes the first spin, so 2 means the step sent one request of its own. The win
    // label keeps its 40 instead of being cleared.
    EXPECT_EQ(spinsSent(), 2u);
    EXPECT_EQ(winText(), "40");
    for (int reel = 1; reel <= 5; ++reel) EXPECT_TRUE(app::SlotsManager::getSlot(reel)->isStopState);
    answer(reply(plainLists()));
    // Nothing spins, so nothing is told to stop and the face stays.
    EXPECT_EQ(viewState(), state);
    EXPECT_EQ(bar->results, 1);
    // The reply's stop lists only supply the symbols for the drop. The second result comes when
    // the drop ends, not when the reply arrives, which is why the count was still 1 above.
    app::SlotsManager::startDrop(Value::list(), spin().stopDataList);
    ASSERT_TRUE(untilSpinStop());
    EXPECT_EQ(bar->results, 2);
}

TEST_F(SpinTest, AnAutoSpinShowsTheAutoStopFaceAndEndsWhenCoinsRunShort) {
    bar->autoSpin();
    EXPECT_EQ(bar->getSpinBtnState(), State::AUTOSPIN);
    EXPECT_EQ(viewState(), Panel::State_AutoStopSpin_OFF);
    answer(reply(plainLists()));
    EXPECT_EQ(viewState(), Panel::State_AutoStopSpin_ON);
    ASSERT_TRUE(untilSpinStop());

    // The package's next auto spin finds too few coins.
    user().set("gold", 5);
    // The auto mode is left inside this refused call. The test never calls unLockUI() here, so the
    // bar has to return to the normal face and enable its buttons by itself.
    bar->autoSpin();
    EXPECT_EQ(openedNames(), std::vector<std::string>{"ShopControl"});
    EXPECT_EQ(spinsSent(), 1u);
    EXPECT_EQ(bar->getSpinBtnState(), State::NORMAL);
    EXPECT_EQ(viewState(), Panel::State_NormalSpin_ON);
    EXPECT_TRUE(enabled("lobbyBtn"));
    EXPECT_TRUE(enabled("addBetBtn"));
}

TEST_F(SpinTest, FiveOfAKindThenAMegaWinThatWaitsForThePopupBeforeIt) {
    // Symbol 7 along the bottom row, line 3, won outside free spins.
    std::vector<std::int64_t> bottoms;
    for (int reel = 1; reel <= 5; ++reel) bottoms.push_back(bottomOfSymbol(reel, 7));
    sounds->clear();
    spinTo(lists(bottoms), 10 * 20, Value::record({{"winLineList", Value::list({3})}}));

    EXPECT_EQ(winTypes(), std::vector<std::int64_t>{3});
    EXPECT_TRUE(played(*sounds, kFiveOfKindSound));
    seconds(4.2);
    // The five-of-a-kind popup is still open: the mega win waits, silent.
    EXPECT_EQ(winTypes(), std::vector<std::int64_t>{3});
    EXPECT_FALSE(played(*sounds, kMegaWinSound));
    // The pending flag covers a popup that is held back as well as one already open. It turns
    // false only after the second popup has been closed too.
    EXPECT_TRUE(bar->hasPendingWinPopup());

    app::Command::destroyModule("WinControl");
    // The waiting popup opens in a later frame, not inside the call that closes the one before it.
    frames(10);
    EXPECT_EQ(winTypes(), (std::vector<std::int64_t>{3, 2}));
    EXPECT_TRUE(played(*sounds, kMegaWinSound));
    app::Command::destroyModule("WinControl");
    EXPECT_FALSE(bar->hasPendingWinPopup());
}

TEST_F(SpinTest, BigWinsOpenAfterTheSpinUnlessFreeSpinsRunAndANewSpinCancelsOneStillDue) {
    sounds->clear();
    spinTo(plainLists(), 5 * 20);
    EXPECT_TRUE(winTypes().empty());  // a delayed step, even at 0 s
    // A win of 5 * 20 = 100, five times the total bet, opens type 1. Ten times the bet opened type
    // 2 in the test before.
    frames(2);
    EXPECT_EQ(winTypes(), std::vector<std::int64_t>{1});
    EXPECT_TRUE(played(*sounds, kBigWinSound));
    app::Command::destroyModule("WinControl");
    bar->unLockUI();

    // Due on the next frame, but a new spin comes first.
    opened().clear();
    spinTo(plainLists(), 5 * 20);
    bar->unLockUI();
    // No frame runs between the end of the last spin and this call, so the popup is still only
    // scheduled. The frames that follow would have opened it had the new spin not dropped it.
    bar->normalSpin();
    frames(5);
    EXPECT_TRUE(winTypes().empty());
    EXPECT_FALSE(bar->hasPendingWinPopup());
    answer(reply(plainLists()));
    ASSERT_TRUE(untilSpinStop());
    bar->unLockUI();

    // A mega win during free spins: no popup.
    spin().hasFreeSpin = true;
    bar->freeSpin();
    answer(reply(plainLists(), 20 * 20, Value::record({{"freeSpinData", Value::record({{"freeSpinTimes", 3}})}})));
    // The reply must leave free spins running. Had it cleared the flag, the missing popup would no
    // longer show that free spins suppress it.
    ASSERT_TRUE(spin().hasFreeSpin);
    ASSERT_TRUE(untilSpinStop());
    seconds(1);
    EXPECT_TRUE(winTypes().empty());
}

TEST_F(SpinTest, TheEndOfABonusGameShowsItsWinAndUnlocks) {
    spinTo(plainLists());
    bar->enterBonus();
    EXPECT_EQ(bar->hooks.back(), "setSpecialCardAnimation:3");
    sounds->clear();
    app::Notify::dispatch(app::EventNames::Notify_Bonus_Over,
                          Value::record({{"isMegaWin", false}, {"isBigWin", true}, {"winGold", 150}}));
    // No frame has run since the notification, so this popup opens at once, unlike the one after a
    // spin. The bar is also unlocked by the notification itself, as the test makes no unlock call.
    ASSERT_EQ(winTypes(), std::vector<std::int64_t>{1});
    EXPECT_EQ(opened().back().argu.get("winGold"), Value(150));
    EXPECT_TRUE(played(*sounds, kBigWinSound));
    EXPECT_EQ(viewState(), Panel::State_NormalSpin_ON);
    EXPECT_TRUE(enabled("lobbyBtn"));
}

TEST_F(SpinTest, FreeSpinsKeepTheWinLabelAndEndUnlocked) {
    // The reply that wins 3 free spins.
    spinTo(plainLists(), 0, Value::record({{"freeSpinData", Value::record({{"freeSpinTimes", 3}, {"freeWinGold", 0}})}}));
    // Free spins won while none were running give Val_Start. In that state enterFreeSpin() shows
    // the count but sends nothing, so the test starts the first free spin itself.
    ASSERT_EQ(spin().freeSpinData.state, app::CommonDefine::FreeSpinState::Val_Start);
    bar->enterFreeSpin();
    EXPECT_EQ(bar->hooks.back(), "setSpecialCardAnimation:2");
    EXPECT_EQ(stage.textOf("txt_free_spin_cnt"), "3");

    bar->hooks.clear();
    bar->freeSpin();
    EXPECT_EQ(viewState(), Panel::State_FreeSpin_ON);
    EXPECT_EQ(bar->getSpinBtnState(), State::FREESPIN);
    EXPECT_EQ(bar->hooks, (std::vector<std::string>{"updateFloorView:true", "refreshDropMultiplerView"}));
    EXPECT_EQ(lastSpin()->fields.get("totalPet"), Value(20));
    answer(reply(plainLists(), 40,
                 Value::record({{"freeSpinData", Value::record({{"freeSpinTimes", 2}, {"freeWinGold", 0}})},
                                {"totalFreeTimes", 3}})));
    EXPECT_EQ(viewState(), Panel::State_FreeSpin_ON);
    ASSERT_TRUE(untilSpinStop());
    bar->updateCoins();
    frames(40);
    EXPECT_EQ(winText(), "40");

    // Val_Going: the next free spin keeps the label counting on.
    bar->enterFreeSpin();
    // The three requests are the spin that won the free spins, the freeSpin() call and this one.
    // In Val_Going enterFreeSpin() sends the next spin without further help.
    EXPECT_EQ(spinsSent(), 3u);
    EXPECT_EQ(winText(), "40");
    answer(reply(plainLists(), 0, Value::record({{"totalFreeTimes", 3}})));
    ASSERT_TRUE(untilSpinStop());
    // The last reply carries no freeSpinData, and that moves the state to Val_Finish. The callback
    // below then closes the floor view, returns to the normal mode and unlocks the bar.
    ASSERT_EQ(spin().freeSpinData.state, app::CommonDefine::FreeSpinState::Val_Finish);
    bar->hooks.clear();
    bar->onFreeSpinCallbck("", {});
    EXPECT_EQ(bar->hooks, std::vector<std::string>{"updateFloorView:false"});
    EXPECT_EQ(bar->getSpinBtnState(), State::NORMAL);
    EXPECT_EQ(viewState(), Panel::State_NormalSpin_ON);
}

TEST_F(SpinTest, ALevelUpWidensTheBetRangeAndLeavesTheBet) {
    ASSERT_EQ(machine().max_bet, 3);
    // The level is stored before the notification, whose record carries only a type. The highest
    // bet grows from 3 to 4 while the current bet stays 1, so the total remains 20.
    user().set("level", 6);
    app::Notify::dispatch(app::EventNames::Notify_UserLevelUp, Value::record({{"type", 1}}));
    EXPECT_EQ(machine().max_bet, 4);
    EXPECT_EQ(machine().cur_bet, 1);
    EXPECT_EQ(stage.textOf("totalBetLabel"), "20");
}

// Every way a spin can come to nothing ends with the reels at rest on rows
// of their strips, both bars unlocked, the player's real gold shown, and a
// next spin possible; no result is shown for it.
TEST_F(SpinTest, AFailedSpinNeverLeavesThePlayerStuck) {
    struct Case {
        const char* what;
        std::function<void(SpinTest&)> fail;
    };
    // This helper skips the normal reply path: it puts the lists straight into the spin model and
    // sends the success event. The bar itself therefore has to reject them before any reel
    // receives them.
    auto badLists = [](Value lists) {
        return [lists](SpinTest& t) {
            // A result the models took but the reels cannot show.
            t.spin().stopDataList = lists;
            app::Notify::dispatch("user.spinStartResp", Value::record());
        };
    };
    Value shortReel = plainLists();
    // Each list breaks one rule by the smallest step. Here reel 3 is one row short; the others put
    // reel 5 one past the end of its strip, give reel 1 the position 0 where strips start at 1, or
    // leave out reel 5.
    shortReel.at(2).eraseAt(0);
    Value outside = plainLists();
    outside.at(4).setAt(1, stripLength(5) + 1);
    Value zero = plainLists();
    zero.at(0).setAt(0, 0);
    Value four = Value::list();
    for (std::size_t i = 0; i < 4; ++i) four.push(plainLists().at(i));
    const Case cases[] = {
        {"an error reply", [](SpinTest&) { failWith(app::NetworkDelegate::kReasonError); }},
        {"a time-out", [](SpinTest&) { failWith(app::NetworkDelegate::kReasonConnection); }},
        {"a refused reply", [](SpinTest&) { failWith(app::NetworkDelegate::kReasonRefused); }},
        {"a reply without a matrix", badLists(Value::list())},
        {"four stop lists", badLists(four)},
        {"a reel with a row missing", badLists(shortReel)},
        {"a position past the strip", badLists(outside)},
        {"a position 0", badLists(zero)},
    };
    // The reels know a result of an earlier spin.
    const Value earlier = lists({bottomWithOne(1, 2), plainBottom(2), plainBottom(3), plainBottom(4), plainBottom(5)});
    // Its scatter window on reel 1 sets this result apart from plainLists(). If a reel were handed
    // the lists of a later spin, its stored data would no longer match this one.
    spinTo(earlier);
    bar->updateCoins();
    bar->unLockUI();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frames(70);
        const std::size_t sent = spinsSent();
        const int results = bar->results;
        opened().clear();
        bar->normalSpin();
        // All cases share one bar, so this also proves that the failure before it left a new spin
        // possible.
        ASSERT_EQ(spinsSent(), sent + 1);
        frames(70);
        EXPECT_EQ(goldText(), "980");
        c.fail(*this);
        ASSERT_TRUE(untilSpinStop());
        frames(70);

        // No reel was handed the failed spin's lists: each stopped on rows
        // of its strip that it showed.
        for (int reel = 1; reel <= 5; ++reel) {
            auto unit = app::SlotsManager::getSlot(reel);
            EXPECT_TRUE(unit->isStopState);
            EXPECT_EQ(asInts(unit->options.get("data")), asInts(earlier.at(static_cast<std::size_t>(reel - 1))));
            const auto shown = visiblePositions(reel);
            ASSERT_EQ(shown.size(), static_cast<std::size_t>(rows()));
            for (auto p : shown) EXPECT_TRUE(p >= 1 && p <= stripLength(reel)) << reel << ": " << p;
        }
        // The reels do come to rest, yet the stop counts as no result, so nothing is paid or
        // announced for it.
        EXPECT_EQ(bar->results, results);
        EXPECT_TRUE(winTypes().empty());
        EXPECT_EQ(viewState(), Panel::State_NormalSpin_ON);
        EXPECT_EQ(bar->getSpinBtnState(), State::NORMAL);
        EXPECT_FALSE(bar->isSpinUnderWay());
        for (const char* button : {"addBetBtn", "maxBetBtn", "lobbyBtn", "shopBtn"}) EXPECT_TRUE(enabled(button)) << button;
        // The 20 taken off the display at the start comes back, because the player's stored gold
        // was never reduced.
        EXPECT_EQ(goldText(), "1,000");

        // A late reply of the failed spin changes nothing.
        const std::size_t stops = reelStops.size();
        // The lists are valid this time, so the bar can only ignore the event because no spin is
        // under way any more.
        spin().stopDataList = plainLists();
        app::Notify::dispatch("user.spinStartResp", Value::record());
        frames(60);
        EXPECT_EQ(viewState(), Panel::State_NormalSpin_ON);
        EXPECT_EQ(reelStops.size(), stops);
        EXPECT_EQ(asInts(app::SlotsManager::getSlot(1)->options.get("data")), asInts(earlier.at(0)));
    }
    // And the next spin plays.
    bar->normalSpin();
    answer(reply(plainLists()));
    ASSERT_TRUE(untilSpinStop());
    // One result belongs to the spin before the loop and one to this last spin; the eight failures
    // added none.
    EXPECT_EQ(bar->results, 2);
}

TEST_F(SpinTest, AFailureDuringAnAutoPlayEndsIt) {
    bar->autoSpin();
    frames(10);
    failWith(app::NetworkDelegate::kReasonConnection);
    // The failure has to end the auto mode as well as the spin. If the mode stayed on, the bar
    // would keep the auto-stop face instead of the normal one.
    ASSERT_TRUE(untilSpinStop());
    EXPECT_EQ(bar->getSpinBtnState(), State::NORMAL);
    EXPECT_EQ(viewState(), Panel::State_NormalSpin_ON);
}

TEST_F(SpinTest, WithoutRunningReelsNoSpinIsSentAndTheBarStaysUsable) {
    app::SlotsManager::finish();
    app::SlotsManager::destroySlots();
    frames(70);
    bar->normalSpin();
    EXPECT_EQ(spinsSent(), 0u);
    EXPECT_EQ(viewState(), Panel::State_NormalSpin_ON);
    EXPECT_TRUE(enabled("lobbyBtn"));
    // These frames give a wrongly started deduction time to show. The label would then read 980
    // instead of 1,000.
    frames(70);
    EXPECT_EQ(goldText(), "1,000");
}

TEST_F(SpinTest, ClosingTheBarRemovesItsListenersUnderEveryTagAndItsPendingPopups) {
    spinTo(plainLists(), 5 * 20);  // a big win is due
    auto& bus = app::NotificationCenter::getInstance();
    for (const char* e : {"Notify_Test_Own", "Notify_Test_Tagged", "Notify_Test_Named"}) {
        app::Notify::dispatch(e);
        // The listeners are proved present and working first, one call each; otherwise their
        // absence after the close would prove nothing.
        ASSERT_TRUE(bus.hasEventListener(e)) << e;
    }
    ASSERT_EQ(bar->heard, 3);
    std::weak_ptr<TestBarControl> weak = bar;
    // This second reference keeps the control alive after its module is destroyed. The listeners
    // must therefore go because of the close, not because the object died, and heard can still be
    // read afterwards.
    auto held = bar;
    bar.reset();
    app::Command::destroyModule(TestBarControl::kName);
    for (const char* e : {"Notify_Test_Own", "Notify_Test_Tagged", "Notify_Test_Named", "user.spinStartResp",
                          "Notify_Bonus_Over", "Notify_Request_Failed"}) {
        EXPECT_FALSE(bus.hasEventListener(e)) << e;
        app::Notify::dispatch(e);
    }
    EXPECT_EQ(held->heard, 3);
    // In an earlier test the same win opened its popup within two frames, so ten are enough to
    // show that the close cancelled it.
    frames(10);
    EXPECT_TRUE(winTypes().empty());
    held.reset();
    // With the test's own references gone, an expired pointer proves that no listener or scheduled
    // step still holds the control.
    EXPECT_TRUE(weak.expired());
}

} // namespace
} // namespace spintest

/*
 * Drives reels frame by frame through set-up, spin, aimed stop, bounce, float and cascade, and
 * checks rows, screen heights, events, sounds and log lines. The SlotsTest fixture supplies the
 * scene, the strips, a scripted random source and the event recorder; ReelTest adds measuring
 * helpers. A typical test adds a reel, calls spinStart, sends an order through setCommandOption,
 * steps frames until Notify_Reel_Stop and then reads what the reel shows. Orders take effect only
 * after spinStart, so that sequence matters. The recorder is shared by the reels, so loops that
 * count events clear it before each case.
 */
#include "app/slots/SlotsFixture.h"

#include "app/game/slots/fsm/state/float_wild/InitState.h"
#include "engine/render/HeadlessRenderer.h"

#include <optional>

namespace slotstest {
namespace {

using app::SlotUnit;

class ReelTest : public SlotsTest {
protected:
    // The distance the reel's screens travel in one update of dt.
    static double travel(SlotUnit& reel, double dt = kDt) {
        // The topmost screen is measured because it is the last to leave at the bottom. Holding
        // its pointer keeps the measurement valid even if the update adds or drops other screens.
        // The update is called directly, so no frame passes and running actions do not add to the
        // distance.
        auto top = reel.curCardList.back();
        const double before = top->getPositionY();
        reel.update(dt);
        return before - top->getPositionY();
    }

    // Frames until the reel's state is `name`, at most `limit`.
    static int framesUntilState(SlotUnit& reel, const std::string& name, int limit = 600) {
        int n = 0;
        while (reel.mFsm.getCurState() != name && n < limit) {
            frames(1);
            ++n;
        }
        // A result equal to `limit` does not tell whether the state came on the last frame or not
        // at all.
        return n;
    }

    // Type 1 makes a reel draw a random number for a resting offset when it stops; type 0 makes no
    // such draw.
    static core::Value typeOne() {
        core::Value options = reelOptions();
        options.set("type", 1);
        return options;
    }
};

TEST_F(ReelTest, SetUpShowsTheLastResultWithoutAStopEvent) {
    auto withResult = addReel(strip(30), reelOptions(), ints({12, 13, 14}));
    EXPECT_EQ(withResult->curCardList.size(), 3u);
    EXPECT_EQ(visiblePositions(*withResult), (std::vector<std::int64_t>{12, 13, 14}));
    EXPECT_EQ(screenYs(*withResult), (std::vector<double>{-kHeight, 0, kHeight}));
    EXPECT_EQ(withResult->getAnchorPoint(), engine::Vec2(0.5, 0.5));
    EXPECT_EQ(withResult->getContentSize(), engine::Size(kWidth, kHeight));

    // Without stop positions the reel holds two screens instead of three, and shows strip rows 4
    // to 6.
    auto plain = addReel(strip(30), reelOptions(), {}, 2);
    EXPECT_EQ(plain->curCardList.size(), 2u);
    EXPECT_EQ(visiblePositions(*plain), (std::vector<std::int64_t>{4, 5, 6}));
    EXPECT_EQ(screenYs(*plain), (std::vector<double>{-kHeight, 0}));

    // Fewer stop positions than rows are refused: the strip's own rows show.
    auto shortList = addReel(strip(30), reelOptions(), ints({12, 13}), 3);
    EXPECT_EQ(shortList->curCardList.size(), 2u);
    EXPECT_TRUE(log.contains("are not 3 rows; refused"));

    // Half a second is enough for the three reels to sound their stop once each, in order of id,
    // although set-up sends no Notify_Reel_Stop.
    frames(30);
    EXPECT_EQ(stopSounds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(countOf("Notify_Reel_Stop"), 0u);
    EXPECT_EQ(withResult->mFsm.getCurState(), "InitState");
    EXPECT_TRUE(withResult->isStopState);
}

TEST_F(ReelTest, ScrollSpeedUsesTheRealStep) {
    auto reel = addReel(strip(30));
    reel->spinStart();
    EXPECT_FALSE(reel->isStopState);
    // speed_normal is 30 per update of 1/60 s, that is 1800 per second. An update of 1/30 s
    // therefore has to cover 60, so a slow frame does not slow the reel.
    EXPECT_DOUBLE_EQ(travel(*reel), 30);
    EXPECT_DOUBLE_EQ(travel(*reel, 1.0 / 30), 60);
}

TEST_F(ReelTest, ASpeedUpLastsFortyOneUpdatesAndIsAnnouncedOnce) {
    auto reel = addReel(strip(30));
    reel->spinStart();
    travel(*reel);
    // This command carries neither stop positions nor a stop order, so the reel keeps spinning and
    // only its speed changes.
    reel->setCommandOption(command({}, false, true));
    EXPECT_EQ(countOf("Notify_Reel_SpeedUp"), 1u);
    EXPECT_EQ(events.back().data.getInt("id"), 1);
    for (int i = 1; i <= 41; ++i)
        ASSERT_DOUBLE_EQ(travel(*reel), 60) << "update " << i;
    // The 42nd update after the order is back at normal speed. With stopTick 40 the fast stretch
    // covers 41 updates, and its logged speed of 3600 per second is speed_faster, 60, times 60
    // updates.
    EXPECT_DOUBLE_EQ(travel(*reel), 30);
    EXPECT_EQ(countOf("Notify_Reel_SpeedUp"), 1u);
    EXPECT_TRUE(log.contains("SpinState.resetSpeed after: reel = 1, tick = 1, stopTick = 40, speed = 3600"));
}

TEST_F(ReelTest, OrdersToAReelThatIsNotSpinningChangeNothing) {
    auto reel = addReel(strip(30), reelOptions(), ints({12, 13, 14}));
    frames(30);
    reel->setCommandOption(command({}, true, true));
    EXPECT_EQ(countOf("Notify_Reel_SpeedUp"), 0u);
    const auto ys = screenYs(*reel);
    frames(60);
    EXPECT_EQ(screenYs(*reel), ys);
    EXPECT_EQ(countOf("Notify_Reel_Stop"), 0u);
    // The refused order must not be kept for later: the next spin begins with both flags false, or
    // it would stop or speed up at once.
    reel->spinStart();
    EXPECT_FALSE(reel->willStop());
    EXPECT_FALSE(reel->speedUp());
}

TEST_F(ReelTest, OffsetDrawTable) {
    // Strip rows 14 and 16 are the tall wild; 15 is a plain symbol.
    auto info = strip(30, {{14, 11}, {16, 11}, {20, 11}});
    struct Case {
        std::int64_t type;
        std::vector<std::int64_t> stops;
        std::int64_t draw;
        int moveStep;
    };
    // With a tall wild in the top row, a draw below 20 gives no offset, 20 to 79 gives one row and
    // 80 or more gives two. A wild in the bottom row turns the sign negative, also when the top
    // row holds one too. So {14, 15, 16} with a draw of 90 gives -2.
    const std::vector<Case> cases{
        {1, {12, 13, 14}, 19, 0},  {1, {12, 13, 14}, 20, 1},
        {1, {12, 13, 14}, 79, 1},  {1, {12, 13, 14}, 80, 2},
        {1, {12, 13, 14}, 100, 2}, {1, {14, 15, 16}, 50, -1}, // both ends: negative
        {1, {14, 15, 16}, 90, -2}, {1, {19, 20, 21}, 90, 0},  // middle only
        {0, {12, 13, 14}, 90, 0},
    };
    for (const Case& c : cases) {
        // The index comes from pointer arithmetic, which works only while `c` is a reference into
        // `cases`.
        SCOPED_TRACE(testing::Message() << "case " << &c - cases.data());
        core::Value options = reelOptions();
        options.set("type", c.type);
        auto reel = SlotUnit::create(1, info, options);
        reel->initView();
        core::Value stops = core::Value::list();
        for (auto s : c.stops)
            stops.push(s);
        // The rows are put straight into the strip's info, which the cases share, so each case
        // overwrites the rows of the one before. This reel is neither on the scene nor spun; only
        // the offset calculation runs.
        ASSERT_TRUE(reel->info->setCurMatrixList(stops));
        scripted = {c.draw};
        draws = 0;
        ASSERT_TRUE(reel->resetListPosition());
        EXPECT_EQ(reel->moveStep, c.moveStep);
        // A type 1 reel draws once even when the result leaves it no offset, as with {19, 20, 21}.
        // Type 0 must not touch the random source.
        EXPECT_EQ(draws, c.type == 1 ? 1 : 0);
        // A reel resting in its place has nothing to float, which floatWild reports as 0.
        if (c.moveStep == 0) {
            EXPECT_EQ(reel->floatWild(), 0);
        }
    }
}

TEST_F(ReelTest, StopLandsExactlyOnTheStopRows) {
    struct Case {
        std::int64_t size;
        std::vector<std::int64_t> stops;
        std::int64_t stripLength;
    };
    // {30, 1, 2} runs over the end of the strip back to its first row. {2, 1, 2} on a strip of two
    // rows has to repeat a row within one screen.
    const std::vector<Case> cases{
        {3, {12, 13, 14}, 30},  {3, {30, 1, 2}, 30}, {3, {1, 2, 3}, 30},
        {4, {7, 8, 9, 10}, 40}, {3, {2, 1, 2}, 2}, // a strip shorter than a screen
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases.data());
        events.clear();
        core::Value options = reelOptions();
        options.set("size", c.size);
        // The window grows with the row count so that cells stay 142 high: four rows give 568, and
        // the neighbouring screens rest at -568 and 568.
        options.set("height", kCell * static_cast<double>(c.size));
        auto reel = addReel(strip(c.stripLength), options, {}, ++id);
        frames(30);
        reel->spinStart();
        // Seven frames put the screens in the middle of their travel when the order comes, so the
        // landing cannot rely on starting from rest.
        frames(7);
        core::Value stops = core::Value::list();
        for (auto s : c.stops)
            stops.push(s);
        reel->setCommandOption(command(stops, true));
        ASSERT_LT(framesUntil("Notify_Reel_Stop"), 600);
        EXPECT_EQ(events.back().data.getInt("id"), id);
        EXPECT_TRUE(reel->isStopState);
        EXPECT_EQ(visiblePositions(*reel), c.stops);
        const double h = kCell * static_cast<double>(c.size);
        EXPECT_EQ(screenYs(*reel), (std::vector<double>{-h, 0, h}));
        // Two further seconds at rest must not bring a second stop event.
        frames(120);
        EXPECT_EQ(countOf("Notify_Reel_Stop"), 1u);
        // The reel must be able to leave its landing position again. It then spins on through the
        // later cases, but without a stop order it sends no stop event that would disturb their
        // counts.
        reel->spinStart();
        frames(1);
    }
}

TEST_F(ReelTest, TheReelStandsStillOneUpdateThenSettlesInFourTenths) {
    auto reel = addReel(strip(30));
    frames(30);
    reel->spinStart();
    reel->setCommandOption(command(ints({12, 13, 14}), true));
    framesUntilState(*reel, "StopState");
    const double entered = reel->getCurMatrixListCard()->getPositionY();
    EXPECT_LT(entered, 0);
    // The small margin allows for rounding when the screen is a full two updates, 60, below its
    // place.
    EXPECT_GT(entered, -2 * 30 - 1e-9) << "between one and two updates' travel below its place";
    frames(1);
    EXPECT_DOUBLE_EQ(reel->getCurMatrixListCard()->getPositionY(), entered);
    // Counted as a difference because set-up has already played a stop sound for this reel.
    const std::size_t soundsBefore = stopSounds.size();
    const int settle = framesUntil("Notify_Reel_Stop");
    // Four tenths of a second are 24 frames at 1/60 s; the 25th allows for rounding in the summed
    // frame times.
    EXPECT_GE(settle, 24);
    EXPECT_LE(settle, 25);
    EXPECT_EQ(stopSounds.size(), soundsBefore + 1);
}

TEST_F(ReelTest, AReelRestingOffItsPlaceFloatsIntoIt) {
    struct Case {
        std::vector<std::int64_t> stops;
        int moveStep;
        bool flipY;
    };
    // Row 14 of the strip is the tall wild.
    for (const Case& c : {Case{{12, 13, 14}, 1, true}, Case{{14, 15, 16}, -1, false}}) {
        SCOPED_TRACE(c.moveStep);
        events.clear();
        // Both cases use reel id 1, so the previous reel has to go before the next is added. Its
        // scheduled update holds only a weak pointer and does nothing once the reel is gone.
        reels.clear();
        scene->removeAllChildren();
        auto reel = addReel(strip(30, {{14, 11}}, 1), typeOne());
        frames(30);
        reel->spinStart();
        // A draw of 50 lies in the band from 20 to 79, so the offset is one row. It is queued
        // before the stop order because the draw is made on the way to the stop.
        scripted = {50};
        core::Value stops = core::Value::list();
        for (auto s : c.stops)
            stops.push(s);
        reel->setCommandOption(command(stops, true));
        ASSERT_LT(framesUntil("Notify_Reel_Stop"), 600);
        EXPECT_EQ(reel->moveStep, c.moveStep);
        const double off = c.moveStep * kCell;
        // The whole stack of screens is shifted, not just the visible one. For a moveStep of 1 the
        // heights are -284, 142 and 568.
        EXPECT_EQ(screenYs(*reel), (std::vector<double>{-kHeight + off, off, kHeight + off}));

        EXPECT_DOUBLE_EQ(reel->floatWild(), 2.5);
        // The float waits half a second, 30 frames, before it announces itself. After 29 frames
        // nothing may have moved; two more cover the 30th and one frame of rounding.
        frames(29);
        EXPECT_EQ(countOf("Notify_Wild_Card_Float"), 0u);
        EXPECT_DOUBLE_EQ(reel->getCurMatrixListCard()->getPositionY(), off);
        frames(2);
        ASSERT_EQ(countOf("Notify_Wild_Card_Float"), 1u);
        EXPECT_EQ(events.back().data.getInt("id"), 1);
        // isFlipY tells the direction: true when the reel rests above its place and moves down,
        // false when it moves up.
        EXPECT_EQ(events.back().data.getBool("isFlipY"), c.flipY);
        frames(60);
        // The screens are home within 91 frames of the floatWild call, about 1.5 s, which is
        // sooner than the 2.5 it returns suggests.
        EXPECT_EQ(screenYs(*reel), (std::vector<double>{-kHeight, 0, kHeight}));
        EXPECT_EQ(visiblePositions(*reel), c.stops);
    }
}

TEST_F(ReelTest, ASpinStartStopsTheBounceAndTheFloat) {
    auto reel = addReel(strip(30, {{14, 11}}, 1), typeOne());
    frames(30);
    reel->spinStart();
    // Rows 1 to 3 hold no tall wild, so this stop has no offset although the reel is of type 1,
    // and only the bounce is under test.
    reel->setCommandOption(command(ints({1, 2, 3}), true));
    framesUntilState(*reel, "StopState");
    frames(2 + 12); // 0.2 s into the bounce
    reel->spinStart();
    for (const auto& s : reel->curCardList)
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    // Here reaching the limit of 60 is the expected outcome: the event did not come. A bounce left
    // running would have ended within these frames and sent it.
    EXPECT_EQ(framesUntil("Notify_Reel_Stop", 60), 60) << "the stopped bounce never ends the spin";
    EXPECT_FALSE(reel->isStopState);
    EXPECT_DOUBLE_EQ(travel(*reel), 30);

    // Queued only now, so that a draw made during the first stop cannot use it up.
    scripted = {50};
    reel->setCommandOption(command(ints({12, 13, 14}), true));
    ASSERT_LT(framesUntil("Notify_Reel_Stop"), 600);
    ASSERT_EQ(reel->moveStep, 1);
    reel->floatWild();
    // Twelve frames lie inside the float's half-second wait. The 60 frames after the new spin
    // reach well past the moment the event was due.
    frames(12);
    reel->spinStart();
    frames(60);
    EXPECT_EQ(countOf("Notify_Wild_Card_Float"), 0u);
    for (const auto& s : reel->curCardList)
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(ReelTest, StopPositionsThatCannotBeShownNeverReachTheReel) {
    // In turn: a row below 1, a row past the end of the 30-row strip, too few rows, a string
    // instead of a list, and no data at all.
    const std::vector<core::Value> bad{ints({0, 13, 14}), ints({29, 30, 31}), ints({12, 13}),
                                       core::Value("12"), core::Value()};
    int id = 0;
    for (const core::Value& data : bad) {
        SCOPED_TRACE(data.dump());
        events.clear();
        auto reel = addReel(strip(30), reelOptions(), {}, ++id);
        frames(30);
        reel->spinStart();
        frames(5);
        reel->setCommandOption(command(data, true));
        ASSERT_LT(framesUntil("Notify_Reel_Stop", 120), 120) << "the reel stops on what it shows";
        // Refused rows are not stored, so the stop order finds no target. The reel still has to
        // come to rest in place with a full screen of three rows.
        EXPECT_TRUE(reel->info->getCurMatrixList().empty());
        EXPECT_EQ(screenYs(*reel), (std::vector<double>{-kHeight, 0, kHeight}));
        EXPECT_EQ(reel->getCurMatrixListCard()->rowCount(), 3);
    }
    EXPECT_TRUE(log.contains("told to stop without stop positions"));

    // Without a stop order the reel spins on until valid rows come.
    events.clear();
    auto reel = addReel(strip(30), reelOptions(), {}, ++id);
    reel->spinStart();
    // Rows 40 to 42 do not exist on this strip, and no stop is ordered. The refusal must not end
    // the spin: 200 frames later the reel still takes valid rows.
    reel->setCommandOption(command(ints({40, 41, 42}), false));
    frames(200);
    EXPECT_EQ(reel->mFsm.getCurState(), "SpinState");
    reel->setCommandOption(command(ints({20, 21, 22}), true));
    ASSERT_LT(framesUntil("Notify_Reel_Stop"), 600);
    EXPECT_EQ(visiblePositions(*reel), (std::vector<std::int64_t>{20, 21, 22}));
}

// A screen is 426 high and passes in 14.2 frames at normal speed. On 31 rows the same screen
// returns after 31 screens, about 440 frames, so the limit of 200 catches an aim that was missed
// and merely waited for. On 30 rows it would return after 10 screens, 142 frames, and the check
// would pass wrongly.
TEST_F(ReelTest, AnAimThatWouldMissIsMadeAgain) {
    // 31 rows: screens of three never begin on the same row twice in a row
    // of laps, so a result that goes by does not come round again soon.
    auto reel = addReel(strip(31));
    reel->spinStart();
    reel->setCommandOption(command(ints({12, 13, 14}), true));
    frames(20); // aimed, the result screen on its way
    // The speed-up doubles the travel per update, so an aim computed for the old speed no longer
    // fits. The command has no data, and the rows given before stay the target.
    reel->setCommandOption(command({}, true, true));
    ASSERT_LT(framesUntil("Notify_Reel_Stop"), 200) << "aimed again at once, not a lap or two later";
    EXPECT_EQ(visiblePositions(*reel), (std::vector<std::int64_t>{12, 13, 14}));

    // A stop order withdrawn after the aim and given again.
    events.clear();
    reel->spinStart();
    reel->setCommandOption(command(ints({5, 6, 7}), true));
    frames(20);
    reel->setCommandOption(command({}, false));
    // In 90 frames the reel travels 2700, more than six screens, so the screen aimed at has gone
    // by when the order is given again.
    frames(90);
    EXPECT_EQ(reel->mFsm.getCurState(), "SpinState");
    reel->setCommandOption(command({}, true));
    ASSERT_LT(framesUntil("Notify_Reel_Stop"), 200) << "aimed again at once, not a lap or two later";
    EXPECT_EQ(visiblePositions(*reel), (std::vector<std::int64_t>{5, 6, 7}));

    // New stop positions after the aim are the ones it lands on, also when
    // the screen of the old ones is already on its way.
    events.clear();
    reel->spinStart();
    reel->setCommandOption(command(ints({12, 13, 14}), true));
    // A result screen is recognised by its tag, since its rows alone could also come from the
    // ordinary run of the strip.
    auto resultQueued = [&] {
        for (const auto& s : reel->curCardList)
            if (s->getTag() == app::CardListNode::kResultTag)
                return true;
        return false;
    };
    for (int i = 0; i < 200 && !resultQueued(); ++i)
        frames(1);
    // The loop above also ends after 200 frames without a result screen, so its outcome is checked
    // again.
    ASSERT_TRUE(resultQueued());
    reel->setCommandOption(command(ints({25, 26, 27}), true));
    ASSERT_LT(framesUntil("Notify_Reel_Stop"), 200) << "aimed again at once, not a lap or two later";
    EXPECT_EQ(visiblePositions(*reel), (std::vector<std::int64_t>{25, 26, 27}));
}

TEST_F(ReelTest, UnrunnableStateSetsFallBackToFloatWild) {
    // This set lacks the states needed after InitState. It goes into a static registry that the
    // fixture's TearDown does not restore, so its name should not be reused for a different set.
    app::FsmManager::registerStateSet(
        "half", {{"InitState", [](SlotUnit& u) { return std::make_shared<app::float_wild::InitState>(u); }}});
    int id = 0;
    for (const char* name : {"", "magic_wild", "nope", "half"}) {
        SCOPED_TRACE(name);
        core::Value options = reelOptions();
        options.set("fsm_name", name);
        auto reel = addReel(strip(30), options, ints({12, 13, 14}), ++id);
        EXPECT_EQ(reel->mFsm.getPlay(), "float_wild");
        // curPlay carries a trailing dot, unlike getPlay, so the two cannot be compared directly.
        EXPECT_EQ(reel->mFsm.curPlay, "float_wild.");
        ASSERT_TRUE(reel->mFsm.getCurStateObject()) << "the first InitState always runs";
        EXPECT_EQ(reel->mFsm.getCurState(), "InitState");
        EXPECT_TRUE(log.contains(std::string("no runnable reel state set \"") + name + "\""));
    }
    EXPECT_FALSE(app::FsmManager::isRunnableSet("half"));
    EXPECT_TRUE(app::FsmManager::isRunnableSet("float_wild"));

    // Before start, and without a reel, nothing changes state.
    app::FsmManager fsm;
    // getCurState names InitState even when no state object exists. Only getCurStateObject tells
    // whether the machine has been started.
    fsm.changeState("SpinState");
    EXPECT_FALSE(fsm.getCurStateObject());
    EXPECT_EQ(fsm.getCurState(), "InitState");
}

TEST_F(ReelTest, CascadeOnTheVisibleScreen) {
    auto reel = addReel(strip(30, {{12, 12}}), reelOptions(), ints({1, 2, 12}));
    frames(30);
    EXPECT_EQ(reel->getLocalZOrder(), 5) << "a scatter on the reel raises it over its neighbours";
    // Row 3 is the top row and holds the scatter. Nothing lies above it, so the two cells below
    // keep their places and only the new cell falls.
    reel->removeCard(3);
    ASSERT_TRUE(reel->dropStart(ints({5})));
    EXPECT_FALSE(reel->isStopState);
    EXPECT_EQ(reel->info->getCurIndex(), 5);
    // The drop ends between the 23rd and the 25th frame, about 0.4 s. It sends no
    // Notify_Reel_Stop, so isStopState is what tells that it is over.
    frames(22);
    EXPECT_FALSE(reel->isStopState);
    frames(3);
    EXPECT_TRUE(reel->isStopState);
    EXPECT_EQ(reel->getLocalZOrder(), 0);
    EXPECT_EQ(countOf("Notify_Reel_Stop"), 0u);
    EXPECT_EQ(visiblePositions(*reel), (std::vector<std::int64_t>{1, 2, 5}));

    reel->removeCard(1);
    // One cell is missing, so two new rows do not fit. A refused drop leaves the reel stopped and
    // the gap open, which is why the valid drop further down still finds it.
    EXPECT_FALSE(reel->dropStart(ints({5, 6})));
    EXPECT_FALSE(reel->dropStart(ints({31})));
    EXPECT_TRUE(reel->isStopState);
    EXPECT_TRUE(log.contains("is outside the strip; the drop is refused"));
    EXPECT_FALSE(reel->getCurCard(1));

    // A spin during a drop stands the cells in place and the drop never ends.
    ASSERT_TRUE(reel->dropStart(ints({6})));
    frames(6);
    reel->spinStart();
    // Heights are relative to the cell's own screen: 0, 142 and 284 for rows 1 to 3, whatever
    // distance the spinning screen has moved.
    for (int r = 1; r <= 3; ++r)
        EXPECT_DOUBLE_EQ(reel->getCurCard(r)->getPositionY(), (r - 1) * kCell);
    frames(30);
    EXPECT_FALSE(reel->isStopState);
}

TEST_F(ReelTest, WildConversion) {
    auto reel = addReel(strip(30), reelOptions(), ints({1, 2, 3}));
    ASSERT_TRUE(reel->convertToWildCard(2));
    auto cell = reel->getCurCard(2);
    EXPECT_EQ(cell->symbolId(), 10);
    EXPECT_EQ(cell->getConf().getString("res_name"), "wild_gold.png");
    EXPECT_EQ(cell->getCardIcon()->getSpriteFrameName(), "wild_gold.png");
    // The conversion changes only the cell on show. Writing it to the strip would bring the wild
    // back each time row 2 comes round.
    EXPECT_EQ(reel->info->getCardConfByIndex(2).getInt("symbol_id"), 2) << "the strip keeps its row";

    reel->removeCard(3);
    // Row 3 has just lost its cell and row 7 is outside the screen; both are reported as false
    // instead of touching a null cell.
    EXPECT_FALSE(reel->convertToWildCard(3));
    EXPECT_FALSE(reel->convertToWildCard(7));
    EXPECT_TRUE(log.contains("no cell at row 3; skipped"));

    core::Value noWild = reelOptions();
    // With no wild symbol to convert to, the call must fail before it changes anything. Comparing
    // the icon pointers shows that the icon was not even rebuilt.
    noWild.set("wild_id", core::Value::list());
    auto other = addReel(strip(30), noWild, ints({1, 2, 3}), 2);
    auto first = other->getCurCard(1);
    auto icon = first->getCardIcon();
    EXPECT_FALSE(other->convertToWildCard(1));
    EXPECT_EQ(first->symbolId(), 1);
    EXPECT_EQ(first->getCardIcon(), icon);
}

TEST_F(ReelTest, SymbolQueriesAndSpecialCells) {
    auto reel = addReel(strip(30, {{12, 12}, {13, 10}, {14, 10}, {20, 13}, {21, 14}}), reelOptions(),
                        ints({12, 13, 14}));
    // The queries take a strip position, not a symbol id. Position 13 holds symbol 10, the wild,
    // and position 99 lies past the strip and matches nothing.
    EXPECT_TRUE(reel->isScatterCard(12));
    EXPECT_TRUE(reel->isWildCard(13));
    EXPECT_TRUE(reel->isBonusCard(20));
    EXPECT_TRUE(reel->isJackpotCard(21));
    EXPECT_FALSE(reel->isWildCard(12));
    EXPECT_FALSE(reel->isWildCard(99));
    // The centre of row 2 in the reel's own coordinates is (73.5, 213), counted from the bottom
    // left corner of the window.
    EXPECT_EQ(reel->getPositonWithIndex(2), engine::Vec2(kWidth / 2, kCell * 1.5));

    // The reel's centre is at (400, 300): its window starts at y 87.
    core::Value special = reel->getCurSpecialCard();
    ASSERT_EQ(special.size(), 2u) << "the scatter and the first wild only";
    EXPECT_EQ(special.at(0).get("conf").getInt("symbol_id"), 12);
    EXPECT_EQ(special.at(0).getInt("row"), 1);
    EXPECT_DOUBLE_EQ(special.at(0).get("pos").getDouble("x"), 400);
    EXPECT_DOUBLE_EQ(special.at(0).get("pos").getDouble("y"), 87 + kCell / 2);
    EXPECT_EQ(special.at(1).getInt("row"), 2);
    EXPECT_EQ(special.at(1).getInt("col"), 1);
    // The scatter is reported at its cell's centre, 87 + 71 = 158. The wild in row 2 is reported
    // one cell above its centre: 87 + 213 + 142 = 442.
    EXPECT_DOUBLE_EQ(special.at(1).get("pos").getDouble("y"), 87 + kCell * 1.5 + kCell);
}

// Records, for every sprite drawn, the clip rectangle in force.
class ClipRecorder : public engine::HeadlessRenderer {
public:
    // Clips nest, so they are kept as a stack and the last one is in force until it is popped.
    void pushClip(const engine::Rect& r) override { clips.push_back(r); }
    void popClip() override { clips.pop_back(); }
    void drawNode(const engine::Node& node, const engine::DrawState& state) override {
        HeadlessRenderer::drawNode(node, state);
        // A sprite drawn with no clip is stored as an empty optional, which keeps "not clipped"
        // apart from "clipped to the wrong rectangle".
        if (node.kindName() == "Sprite")
            drawnUnder.push_back(clips.empty() ? std::nullopt : std::optional(clips.back()));
    }
    std::vector<engine::Rect> clips;
    std::vector<std::optional<engine::Rect>> drawnUnder;
};

TEST_F(ReelTest, TheWindowClipsItsScreens) {
    auto reel = addReel(strip(30), reelOptions(), ints({12, 13, 14}));
    auto renderer = std::make_shared<ClipRecorder>();
    // The recorder has to be in place before frames are drawn, as it sees only what is drawn after
    // this call.
    engine::Director::getInstance().setRenderer(renderer);
    reel->spinStart();
    frames(5);
    // Three screens of three icons make nine sprites. Without this minimum the loop below would
    // pass on an empty list.
    ASSERT_GE(renderer->drawnUnder.size(), 9u) << "three screens of icons";
    // The clip is in scene coordinates: a reel centred at (400, 300) gives x from 326.5 to 473.5
    // and y from 87 to 513.
    const engine::Rect window(400 - kWidth / 2, 300 - kHeight / 2, kWidth, kHeight);
    for (const auto& clip : renderer->drawnUnder) {
        ASSERT_TRUE(clip.has_value());
        EXPECT_DOUBLE_EQ(clip->minX(), window.minX());
        EXPECT_DOUBLE_EQ(clip->minY(), window.minY());
        EXPECT_DOUBLE_EQ(clip->maxX(), window.maxX());
        EXPECT_DOUBLE_EQ(clip->maxY(), window.maxY());
    }
}

} // namespace
} // namespace slotstest

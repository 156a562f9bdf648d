#include "app/slots/CoordinatorFixture.h"

#include "app/base/Debug.h"

namespace coordtest {
namespace {

using app::SlotsManager;

TEST_F(CoordinatorTest, FiveReelsFromTheSampleTablesStand147ApartAroundTheParentsCentre) {
    enterMachine(1);
    const core::Value stops = columns({1, 2, 3, 4, 5});
    build(stops);
    ASSERT_EQ(SlotsManager::slots().size(), 5u);
    EXPECT_EQ(SlotsManager::curSlotsState(), SlotsManager::StateIdle);
    const std::vector<double> xs{106, 253, 400, 547, 694};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(testing::Message() << "reel " << i);
        auto reel = SlotsManager::getSlot(i);
        EXPECT_EQ(reel->id, i);
        EXPECT_EQ(reel->getParent(), parent.get());
        EXPECT_EQ(reel->getPosition(), engine::Vec2(xs[static_cast<std::size_t>(i - 1)], 250));
        EXPECT_EQ(reel->getAnchorPoint(), engine::Vec2(0.5, 0.5));
        // Its strip is its dict_reels row, and it shows the last result.
        EXPECT_EQ(reel->info->getLength(), stripLength(i));
        EXPECT_EQ(visiblePositions(i), asInts(stops.at(static_cast<std::size_t>(i - 1))));
    }
    // The set-up is no spin: its bounces raise nothing.
    EXPECT_EQ(countOf("Notify_Spin_Stop"), 0u);
    EXPECT_EQ(countOf("Notify_Reel_Stop"), 0u);

    // A second start keeps one 1/60 s entry: a spinning reel moves
    // speed_normal (20) x 60 px/s, 20 px an update, not twice that.
    SlotsManager::start();
    SlotsManager::startSpin();
    frames(2);
    auto top = SlotsManager::getSlot(3)->curCardList.back();
    const double before = top->getPositionY();
    frames(1);
    EXPECT_DOUBLE_EQ(before - top->getPositionY(), 20);
}

TEST_F(CoordinatorTest, BadReelIdsBuildNothing) {
    enterMachine(1);
    EXPECT_FALSE(
        SlotsManager::createSlots(std::vector<std::int64_t>{11, 12, 13, 14}, machine().getOptions()));
    EXPECT_FALSE(
        SlotsManager::createSlots(std::vector<std::int64_t>{11, 12, 13, 14, 999}, machine().getOptions()));
    EXPECT_TRUE(log.contains("reel 5 (dict_reels 999) has no strip"));
    EXPECT_FALSE(SlotsManager::createSlots(ints({11, 12}), machine().getOptions()));
    EXPECT_TRUE(SlotsManager::slots().empty());
    EXPECT_FALSE(SlotsManager::setup(parent, {}));
    // Without reels the operations on a reel answer nothing.
    SlotsManager::start();
    frames(3);
    SlotsManager::setCommandOptionWithIndex(1, core::Value::record({{"willStop", true}}));
    EXPECT_FALSE(SlotsManager::isWillStop(1));
    EXPECT_EQ(SlotsManager::calScatterCount(5, plainLists()).count, 0);
    EXPECT_EQ(SlotsManager::getCardWithXY(1, 1), nullptr);
    EXPECT_TRUE(
        SlotsManager::getCurMatrixWinLine(SlotsManager::getCurMatrixCoordinate(ints({1})))[0].empty());
}

TEST_F(CoordinatorTest, AFullSpinEndsInOneSpinStopOnTheUpdateAfterTheLastReelRests) {
    enterMachine(1); // play type 0: no reel rests offset
    build(columns({1, 1, 1, 1, 1}));
    sounds->clear();
    std::size_t pausedAtEvent = 99;
    app::Notify::addListener("Notify_Spin_Stop", [&](const std::string&, const core::Value& data) {
        EXPECT_TRUE(data.isAbsent());
        pausedAtEvent = sounds->count("pauseMusic");
    });

    const core::Value stops = columns({10, 20, 30, 5, 15});
    spinTo(stops);
    EXPECT_EQ(SlotsManager::curSlotsState(), SlotsManager::StateRunning);
    EXPECT_TRUE(SlotsManager::isWillStop(1));
    EXPECT_FALSE(SlotsManager::isWillStop(2));
    EXPECT_FALSE(SlotsManager::isWillStop(6)); // the control bar asks for reel 6 after reel 5
    SlotsManager::setCommandOptionWithIndex(6, core::Value::record({{"willStop", true}}));

    framesUntil("Notify_Spin_Stop");
    ASSERT_EQ(countOf("Notify_Spin_Stop"), 1u);
    std::vector<std::int64_t> stopped;
    for (const auto& e : events) {
        if (e.name == "Notify_Reel_Stop")
            stopped.push_back(e.data.getInt("id"));
    }
    EXPECT_EQ(stopped, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(last("Notify_Spin_Stop")->frame, last("Notify_Reel_Stop")->frame + 1);
    EXPECT_EQ(SlotsManager::curSlotsState(), SlotsManager::StateIdle);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(visiblePositions(i), asInts(stops.at(static_cast<std::size_t>(i - 1)))) << "reel " << i;

    // The spin music first, a reel-stop sound per reel, and the music paused
    // once, after the event went out.
    const std::vector<std::int64_t> spinSounds{8890102, 8890104, 8890104, 8890104, 8890104, 8890104};
    EXPECT_EQ(sounds->playedIds(), spinSounds);
    EXPECT_EQ(pausedAtEvent, 0u);
    EXPECT_EQ(sounds->count("pauseMusic"), 1u);

    frames(300);
    EXPECT_EQ(countOf("Notify_Spin_Stop"), 1u);
}

class FloatTest : public CoordinatorTest {
protected:
    // Machine 6 (play type 1): reel 2 stops with the tall wild at the
    // bottom of its result, the other reels on results without it at either
    // end; every draw gives offset 1.
    core::Value floatingStops() {
        enterMachine(6);
        core::Value stops = core::Value::list();
        for (int reel = 1; reel <= 5; ++reel) {
            std::int64_t bottom = 0;
            if (reel == 2) {
                bottom = posOfSymbol(2, 11);
            } else {
                for (std::int64_t p = 1; p <= stripLength(reel) && bottom == 0; ++p) {
                    const core::Value c = column(reel, p);
                    if (symbolAt(reel, c.at(0).asInt()) != 11 && symbolAt(reel, c.at(2).asInt()) != 11)
                        bottom = p;
                }
            }
            EXPECT_NE(bottom, 0);
            stops.push(column(reel, bottom));
        }
        scripted.assign(20, 50);
        return stops;
    }
};

TEST_F(FloatTest, AReelRestingOffsetFloatsAndTheSpinStops2Point5SecondsLater) {
    const core::Value stops = floatingStops();
    build(columns({1, 1, 1, 1, 1}));
    sounds->clear();
    spinTo(stops);
    framesUntil("Notify_Reel_Stop", 1200);
    while (countOf("Notify_Reel_Stop") < 5 && frameNow() < 5000)
        frames(1);
    ASSERT_EQ(countOf("Notify_Reel_Stop"), 5u);
    EXPECT_EQ(SlotsManager::getSlot(2)->moveStep, -1);
    const std::uint64_t rested = last("Notify_Reel_Stop")->frame;

    framesUntil("Notify_Spin_Stop", 400);
    ASSERT_EQ(countOf("Notify_Spin_Stop"), 1u);
    // The update after the last rest (rested + 1) floats the reels; the
    // event comes 2.5 s (150 updates) after it. The float's own event is
    // the reel's step of 0.5 s, whose time runs from that update's frame.
    EXPECT_EQ(last("Notify_Spin_Stop")->frame, rested + 1 + 150);
    ASSERT_EQ(countOf("Notify_Wild_Card_Float"), 1u);
    EXPECT_EQ(last("Notify_Wild_Card_Float")->data.getInt("id"), 2);
    EXPECT_EQ(last("Notify_Wild_Card_Float")->frame, rested + 30);
    EXPECT_EQ(sounds->count("pauseMusic"), 1u);
    frames(300);
    EXPECT_EQ(countOf("Notify_Spin_Stop"), 1u);
}

TEST_F(FloatTest, FinishAndDestroyCancelThePendingSpinStop) {
    const core::Value stops = floatingStops();
    build(columns({1, 1, 1, 1, 1}));
    spinTo(stops);
    while (countOf("Notify_Reel_Stop") < 5 && frameNow() < 5000)
        frames(1);
    frames(60); // the float is under way, the event 1.5 s off
    sounds->clear();
    SlotsManager::finish();
    SlotsManager::finish(); // twice is harmless
    EXPECT_FALSE(SlotsManager::isStarted());
    frames(300);
    EXPECT_EQ(countOf("Notify_Spin_Stop"), 0u);
    EXPECT_EQ(sounds->count("pauseMusic"), 0u);

    // Started again: the next spin's float is cancelled by destroySlots,
    // which also takes the reels off the display, as often as it is called.
    scripted.assign(20, 50);
    SlotsManager::start();
    spinTo(stops);
    events.clear();
    while (countOf("Notify_Reel_Stop") < 5 && frameNow() < 10000)
        frames(1);
    frames(60);
    SlotsManager::destroySlots();
    SlotsManager::destroySlots();
    EXPECT_TRUE(SlotsManager::slots().empty());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    frames(300);
    EXPECT_EQ(countOf("Notify_Spin_Stop"), 0u);
    EXPECT_EQ(sounds->count("pauseMusic"), 0u);
}

TEST_F(CoordinatorTest, MachineFiveSwitchesIconsOnScreensBuiltWhileFreeSpinsRun) {
    auto altIcons = [](int reel) {
        auto top = SlotsManager::getSlot(reel)->curCardList.back();
        return top->getCellOptions().get("canChangeIcon").asBool();
    };
    for (std::int64_t id : {5, 4}) {
        SCOPED_TRACE(testing::Message() << "machine " << id);
        enterMachine(id);
        build();
        spin().hasFreeSpinGoing = false;
        SlotsManager::startSpin();
        frames(30);
        EXPECT_FALSE(altIcons(1));
        spin().hasFreeSpinGoing = true;
        frames(30); // new screens came on top meanwhile
        EXPECT_EQ(altIcons(1), id == 5);
        spin().hasFreeSpinGoing = false;
        frames(30);
        EXPECT_FALSE(altIcons(1));
        SlotsManager::destroySlots();
    }
}

// --- Counts, lines and runs ----------------------------------------------------

TEST_F(CoordinatorTest, ScatterBonusAndJackpotCountsTable) {
    enterMachine(1);
    ASSERT_TRUE(SlotsManager::createSlots(machine().reels, machine().getOptions()));
    // Scatters at reel 1 row 2 and reel 3 row 1, bonus symbols at reel 1
    // row 3 and reel 3 row 2; every other cell a normal symbol.
    core::Value lists = plainLists();
    lists.at(0).setAt(1, posOfType(1, 2));
    lists.at(2).setAt(0, posOfType(3, 2));
    lists.at(0).setAt(2, posOfType(1, 3));
    lists.at(2).setAt(1, posOfType(3, 3));
    const core::Value hold = core::Value::list({core::Value::record({{"x", 1}, {"y", 2}})});
    struct Case {
        int type;
        int last;
        core::Value hold;
        int count;
        bool onLast;
    };
    const std::vector<Case> cases{
        {2, 2, {}, 1, false}, {2, 3, {}, 2, true}, {2, 3, hold, 1, true}, {2, 5, {}, 2, false},
        {3, 1, {}, 1, true},  {3, 3, {}, 2, true}, {3, 3, hold, 2, true}, {2, 0, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " up to reel " << c.last);
        const auto got = c.type == 2 ? SlotsManager::calScatterCount(c.last, lists, c.hold)
                                     : SlotsManager::calBonusCount(c.last, lists, c.hold);
        EXPECT_EQ(got.count, c.count);
        EXPECT_EQ(got.onLastReel, c.onLast);
    }
    // A short list counts the cells it has; a missing one counts none.
    core::Value shortLists = core::Value::list({ints({posOfType(1, 2)})});
    EXPECT_EQ(SlotsManager::calScatterCount(5, shortLists).count, 1);

    enterMachine(5);
    ASSERT_TRUE(SlotsManager::createSlots(machine().reels, machine().getOptions()));
    core::Value jackpots = plainLists();
    jackpots.at(0).setAt(0, posOfType(1, 4));
    jackpots.at(4).setAt(0, posOfType(5, 4));
    jackpots.at(4).setAt(2, posOfType(5, 4));
    const auto j = SlotsManager::calJackpotCount(5, jackpots);
    EXPECT_EQ(j.count, 3);
    EXPECT_TRUE(j.onLastReel);
    EXPECT_EQ(j.positions, core::Value::list({core::Value::record({{"x", 5}, {"y", 1}}),
                                              core::Value::record({{"x", 5}, {"y", 3}})}));
    EXPECT_EQ(SlotsManager::getStopMatrixJackpot(jackpots),
              core::Value::list({core::Value::record({{"x", 1}, {"y", 1}}),
                                 core::Value::record({{"x", 5}, {"y", 1}}),
                                 core::Value::record({{"x", 5}, {"y", 3}})}));
    EXPECT_EQ(SlotsManager::getStopMatrixWild(jackpots), core::Value::list());
}

TEST_F(CoordinatorTest, LineCoordinatesGiveTheVisibleCellsOfTheirRows) {
    enterMachine(1);
    build(columns({1, 2, 3, 4, 5}));
    // Line 4 of dict_line: 0:2|1:1|2:0|3:1|4:2.
    const auto coords = SlotsManager::getCurMatrixCoordinate(ints({4, 999}));
    ASSERT_EQ(coords.size(), 2u);
    EXPECT_EQ(coords[0], (SlotsManager::LineCoordinate{{0, 2}, {1, 1}, {2, 0}, {3, 1}, {4, 2}}));
    EXPECT_TRUE(coords[1].empty());
    EXPECT_TRUE(log.contains("no dict_line row for line 999"));

    const SlotsManager::LineCoordinate zigzag{{0, 1}, {1, 1}, {2, 0}, {3, 1}, {4, 2}};
    const auto lines = SlotsManager::getCurMatrixWinLine({zigzag});
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 5u);
    const std::vector<int> wantRows{2, 2, 1, 2, 3};
    for (int i = 0; i < 5; ++i) {
        const auto& cell = lines[0][static_cast<std::size_t>(i)];
        EXPECT_EQ(cell.col, i + 1);
        EXPECT_EQ(cell.row, wantRows[static_cast<std::size_t>(i)]);
        EXPECT_EQ(cell.card, SlotsManager::getCardWithXY(i + 1, cell.row));
        EXPECT_FALSE(cell.held);
    }

    // Held cells count as wild and carry the mark in their own row.
    const core::Value hold = core::Value::list({core::Value::record({{"x", 3}, {"y", 1}})});
    const auto held = SlotsManager::getCurMatrixWinLine({zigzag}, hold);
    EXPECT_TRUE(held[0][2].held);
    EXPECT_EQ(held[0][2].card->symbolType(), 1);
}

TEST_F(CoordinatorTest, RunOnALineTable) {
    enterMachine(1);
    auto cellOf = [](std::int64_t symbol, bool held = false) {
        auto card = app::Card::create();
        card->setConf(app::ConfigDataCenter::getData("dict_symbol", symbol));
        return SlotsManager::LineCell{card, 0, 0, held};
    };
    constexpr std::int64_t W = 10, J = 14, S = 12;
    struct Case {
        std::vector<std::pair<std::int64_t, bool>> symbols;
        int count;
        std::int64_t id;
    };
    const std::vector<Case> cases{
        {{{W, false}, {7, false}, {W, false}, {7, false}, {3, false}}, 4, 7},
        {{{W, false}, {W, false}, {W, false}, {W, false}, {W, false}}, 5, 0},
        {{{7, false}, {3, false}, {7, false}, {7, false}, {7, false}}, 1, 7},
        {{{7, false}, {J, true}, {7, false}, {7, false}, {7, false}}, 5, 7},  // a held cell is wild
        {{{S, false}, {S, false}, {W, false}, {1, false}, {1, false}}, 3, S}, // scatters are plain symbols
        {{{11, false}, {11, false}, {5, false}}, 3, 5},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases.data());
        SlotsManager::LineCells cells;
        for (const auto& [symbol, held] : c.symbols)
            cells.push_back(cellOf(symbol, held));
        const auto run = SlotsManager::getWinCardCount(cells);
        EXPECT_EQ(run.count, c.count);
        EXPECT_EQ(run.id, c.id);
        // The line display's defaults: the run's cells win.
        const auto win = SlotsManager::getSingleLineWinCard(cells);
        ASSERT_EQ(win.size(), cells.size());
        for (std::size_t k = 0; k < win.size(); ++k)
            EXPECT_EQ(win[k], static_cast<int>(k) < c.count ? 1 : 0);
        EXPECT_EQ(SlotsManager::getWinCardMul(cells, win), c.count);
    }
    // A package's own evaluation takes over until the reels go.
    SlotsManager::setLineWinFunctions(
        [](const SlotsManager::LineCells&) { return std::vector<std::int64_t>{7}; },
        [](const SlotsManager::LineCells&, const std::vector<std::int64_t>&) { return std::int64_t{3}; });
    EXPECT_EQ(SlotsManager::getSingleLineWinCard({}), std::vector<std::int64_t>{7});
    EXPECT_EQ(SlotsManager::getWinCardMul({}, {}), 3);
    SlotsManager::destroySlots();
    EXPECT_TRUE(SlotsManager::getSingleLineWinCard({}).empty());
    EXPECT_EQ(SlotsManager::getWinCardMul({}, {1, 1}), 0);
}

class FiveOfKindTest : public CoordinatorTest {
protected:
    // Machine 5 (4 rows) showing 7, `second`, 7, 7, 7 on the bottom row
    // (line 26), a normal symbol in every other cell.
    void show(std::int64_t second) {
        enterMachine(5);
        core::Value lists = plainLists();
        for (int reel = 1; reel <= 5; ++reel)
            lists.at(static_cast<std::size_t>(reel - 1)).setAt(0, posOfSymbol(reel, reel == 2 ? second : 7));
        build(lists);
        spin().stopDataList = lists;
        spin().data = core::Value::record({{"winLineList", ints({26})}});
        spin().hasFreeSpin = false;
    }
};

TEST_F(FiveOfKindTest, Table) {
    const core::Value reel2row1 = core::Value::list({core::Value::record({{"x", 2}, {"y", 1}})});
    struct Case {
        std::int64_t second;
        bool freeSpin;
        const char* list; // the reply's wild list, if any
        bool five;
    };
    const std::vector<Case> cases{
        {14, true, nullptr, true},   // during free spins the jackpot cell is wild
        {14, false, nullptr, false}, // outside them it breaks the line
        {5, false, "wildBuildList", true}, {5, false, "wildHoldList", true}, {5, false, nullptr, false},
        {5, true, "wildBuildList", false}, // free spins use the jackpot cells only
        {7, false, nullptr, true},         {10, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases.data());
        show(c.second);
        spin().hasFreeSpin = c.freeSpin;
        if (c.list)
            spin().data.set(c.list, reel2row1);
        EXPECT_EQ(SlotsManager::isFiveOfKindWin(), c.five);
        EXPECT_EQ(SlotsManager::isDropFiveOfKindWin(ints({26})), c.five);
        EXPECT_FALSE(SlotsManager::isDropFiveOfKindWin(core::Value::list()));

        // The test leaves the cells as they were for the line display.
        const auto cell = SlotsManager::getCardWithXY(2, 1);
        EXPECT_EQ(cell->symbolId(), c.second);
        EXPECT_EQ(cell->symbolType(), typeOf(c.second));
        const auto line = SlotsManager::getCurMatrixWinLine(SlotsManager::getCurMatrixCoordinate(ints({26})));
        EXPECT_EQ(SlotsManager::getWinCardCount(line[0]).count, c.second == 7 || c.second == 10 ? 5 : 1);
        SlotsManager::destroySlots();
    }
    show(7);
    spin().data = core::Value::record();
    EXPECT_FALSE(SlotsManager::isFiveOfKindWin()); // no winLineList
}

TEST_F(CoordinatorTest, AShortMatrixNeverReadsAMissingCell) {
    enterMachine(1);
    ASSERT_TRUE(SlotsManager::createSlots(machine().reels, machine().getOptions()));
    spin().data = core::Value::record({{"winLineList", ints({1, 29})}});
    // Reels built but never set up show no cells.
    EXPECT_FALSE(SlotsManager::isFiveOfKindWin());
    EXPECT_EQ(SlotsManager::getCurSpecialCard().size(), 0u);

    // Line 29 is a 4-row line: its row 4 is not on a 3-row machine. Short
    // stop lists are refused by the reels, which show their own rows.
    core::Value lists = plainLists();
    lists.setAt(2, ints({1}));
    ASSERT_TRUE(SlotsManager::setup(parent, lists));
    spin().stopDataList = lists;
    EXPECT_FALSE(SlotsManager::isFiveOfKindWin());
    const auto lines = SlotsManager::getCurMatrixWinLine(SlotsManager::getCurMatrixCoordinate(ints({1, 29})));
    EXPECT_EQ(lines[0].size(), 5u);
    EXPECT_TRUE(lines[1].empty());
    EXPECT_TRUE(log.contains("reel 1 shows no cell at row 4; the line ends before it"));
    EXPECT_EQ(SlotsManager::getWinCardCount(lines[1]).count, 0);
    EXPECT_EQ(SlotsManager::getAllWildCard(lines).size, 0);
}

TEST_F(CoordinatorTest, AllWildsOfTheLinesAreKeyedByTheCellThatDrawsThem) {
    enterMachine(6);
    // Reel 3 shows the tall wild in all three rows; every other cell is a
    // normal symbol.
    core::Value lists = plainLists();
    const std::int64_t tall = posOfSymbol(3, 11);
    lists.setAt(2, ints({tall, tall, tall}));
    build(lists);
    log.lines.clear();
    // Lines 1 and 2 pass reel 3 at rows 2 and 3.
    const auto lines = SlotsManager::getCurMatrixWinLine(SlotsManager::getCurMatrixCoordinate(ints({1, 2})));
    const auto wilds = SlotsManager::getAllWildCard(lines);
    EXPECT_EQ(wilds.size, 1);
    ASSERT_EQ(wilds.cards.count("3-1"), 1u);
    EXPECT_EQ(wilds.cards.at("3-1"), SlotsManager::getCardWithXY(3, 1));
    EXPECT_TRUE(log.contains("SlotsManager.getAllWildCard Key = 3-1"));
    EXPECT_TRUE(log.contains("SlotsManager.getAllWildCard size = 1"));
}

TEST_F(CoordinatorTest, SpecialCellsAndWildConversion) {
    enterMachine(1);
    core::Value lists = plainLists();
    lists.at(0).setAt(1, posOfType(1, 2)); // a scatter at reel 1 row 2
    build(lists);
    const core::Value special = SlotsManager::getCurSpecialCard();
    ASSERT_EQ(special.size(), 1u);
    const core::Value s = special.at(0);
    EXPECT_EQ(s.get("conf").getInt("symbol_type"), 2);
    EXPECT_EQ(s.getInt("row"), 2);
    EXPECT_EQ(s.getInt("col"), 1);
    const engine::Vec2 world = SlotsManager::convertToWorldPositionForCard(1, 2);
    EXPECT_DOUBLE_EQ(s.get("pos").getDouble("x"), world.x);
    EXPECT_DOUBLE_EQ(s.get("pos").getDouble("y"), world.y);
    // Row 2 of 3 is the middle of reel 1's window, the reel's centre.
    EXPECT_DOUBLE_EQ(world.x, 106);
    EXPECT_NEAR(world.y, 250, 1e-9);
    const core::Value hold = core::Value::list({core::Value::record({{"x", 1}, {"y", 2}})});
    EXPECT_EQ(SlotsManager::getCurSpecialCard(1, 5, hold).size(), 0u);
    EXPECT_EQ(SlotsManager::getCurSpecialCard(2, 5).size(), 0u);

    // Cells turned into wilds count with their new row.
    SlotsManager::convertToWildCard(core::Value::list({core::Value::record({{"x", 4}, {"y", 3}})}));
    const core::Value after = SlotsManager::getCurSpecialCard();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after.at(1).get("conf").getInt("symbol_id"), 10);
    EXPECT_EQ(after.at(1).getInt("col"), 4);
    EXPECT_TRUE(SlotsManager::curIsWildCard(after.at(1).get("conf")));
    EXPECT_FALSE(SlotsManager::curIsWildCard(s.get("conf")));
}

// --- Cascades ------------------------------------------------------------------

TEST_F(CoordinatorTest, ACascadeDropsTheNewCellsOnThe3RowAnd4RowMachines) {
    for (std::int64_t id : {1, 3}) {
        enterMachine(id);
        SCOPED_TRACE(testing::Message() << "machine " << id << ", " << rows() << " rows");
        const core::Value stops = columns({1, 2, 3, 4, 5});
        build(stops);
        events.clear();
        const std::vector<std::int64_t> old2 = visiblePositions(2);
        // Reel 2 loses rows 1 and 3; its new column is the survivors, then
        // two new cells (positions 30 and 31).
        const core::Value drops =
            core::Value::list({core::Value::record({{"x", 2}, {"y", 1}, {"pos", old2[0]}}),
                               core::Value::record({{"x", 2}, {"y", 3}, {"pos", old2[2]}})});
        core::Value fresh = core::Value::list();
        for (std::size_t r = 0; r < old2.size(); ++r) {
            if (r != 0 && r != 2)
                fresh.push(old2[r]);
        }
        fresh.push(30);
        fresh.push(31);
        core::Value lists = stops.deepCopy();
        lists.setAt(1, fresh);
        const core::Value before = lists.deepCopy();

        SlotsManager::startDrop(drops, lists);
        EXPECT_EQ(lists, before); // the caller's lists are only read
        std::vector<std::int64_t> want;
        for (const core::Value& v : fresh.items())
            want.push_back(v.asInt());
        EXPECT_EQ(visiblePositions(2), want);
        for (int reel : {1, 3, 4, 5}) {
            EXPECT_TRUE(SlotsManager::getSlot(reel)->isStopState);
            EXPECT_EQ(visiblePositions(reel), asInts(stops.at(static_cast<std::size_t>(reel - 1))));
        }
        EXPECT_FALSE(SlotsManager::getSlot(2)->isStopState);

        const int waited = framesUntil("Notify_Spin_Stop", 120);
        EXPECT_GE(waited, 24); // the drop lands 0.4 s after it began
        EXPECT_LE(waited, 27);
        frames(60);
        EXPECT_EQ(countOf("Notify_Spin_Stop"), 1u);
        EXPECT_EQ(countOf("Notify_Reel_Stop"), 0u);
        SlotsManager::destroySlots();
    }
}

TEST_F(CoordinatorTest, ACascadeThatBringsNoNewCellsStillEndsTheStep) {
    enterMachine(1);
    const core::Value stops = columns({1, 2, 3, 4, 5});
    build(stops);
    events.clear();
    const core::Value drops = core::Value::list({core::Value::record({{"x", 2}, {"y", 1}, {"pos", 2}}),
                                                 core::Value::record({{"x", 9}, {"y", 1}, {"pos", 2}})});
    SlotsManager::startDrop(drops, core::Value::list());
    EXPECT_TRUE(log.contains("its gaps stay"));
    EXPECT_TRUE(log.contains("names no cell of the reels; skipped"));
    EXPECT_EQ(SlotsManager::curSlotsState(), SlotsManager::StateRunning);
    EXPECT_EQ(framesUntil("Notify_Spin_Stop", 60), 1);

    // The gap is read as no cell: the bottom line ends before it and the
    // special cells skip it.
    EXPECT_EQ(SlotsManager::getCardWithXY(2, 1), nullptr);
    const auto lines = SlotsManager::getCurMatrixWinLine(SlotsManager::getCurMatrixCoordinate(ints({3})));
    EXPECT_EQ(lines[0].size(), 1u);
    EXPECT_EQ(SlotsManager::getCurSpecialCard().size(), 0u);
    frames(60);
    EXPECT_EQ(countOf("Notify_Spin_Stop"), 1u);
}

} // namespace
} // namespace coordtest

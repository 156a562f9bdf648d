/*
 * Checks how a reel strip is filled from symbol ids and read off through a cursor. curIndex holds
 * the last position passed, so reading on begins one further and wraps from the end of the strip
 * to 1. Stop positions set by setCurMatrixList() mark one screen as the result, and resetCurPos()
 * places the cursor so that reading arrives at it.
 */
#include "app/slots/SlotsFixture.h"

namespace slotstest {
namespace {

using app::SlotInfo;

std::vector<std::int64_t> positions(const std::vector<core::Value>& rows) {
    std::vector<std::int64_t> out;
    for (const auto& r : rows)
        out.push_back(r.getInt("pos"));
    return out;
}

using StripTest = SlotsTest;

TEST_F(StripTest, FillGivesEachRowItsOwnCopyAndPosition) {
    auto info = strip(30);
    EXPECT_EQ(info->getLength(), 30);
    core::Value row = info->getCardConfByIndex(12);
    EXPECT_EQ(row.getInt("pos"), 12);
    EXPECT_EQ(row.getInt("symbol_id"), 3);
    row.set("symbol_type", 1);
    EXPECT_EQ(info->getCardConfByIndex(12).getInt("symbol_type"), 0) << "a row handed out is a copy";
    EXPECT_TRUE(info->getCardConfByIndex(0).isAbsent());
    EXPECT_TRUE(info->getCardConfByIndex(31).isAbsent());
}

TEST_F(StripTest, AnIdWithoutRowKeepsItsIndexWithAnEmptyStandIn) {
    SlotInfo info;
    info.fill(ints({1, 99, 2}));
    ASSERT_EQ(info.getLength(), 3);
    EXPECT_EQ(info.getCardConfByIndex(2).getInt("symbol_id"), 99);
    EXPECT_EQ(info.getCardConfByIndex(2).getString("res_name"), "");
    EXPECT_EQ(info.getCardConfByIndex(3).getInt("symbol_id"), 2);
    EXPECT_TRUE(log.contains("no dict_symbol row for id 99"));
}

TEST_F(StripTest, ScreensWrapAroundTheStrip) {
    auto info = strip(30);
    // 30 is the last position, so the screen is 30, 1, 2; the cursor is then at 2 and the next
    // single row is 3.
    info->curIndex = 29;
    EXPECT_EQ(positions(info->getNextCardList(3).rows), (std::vector<std::int64_t>{30, 1, 2}));
    EXPECT_EQ(info->getNextCardConf().getInt("pos"), 3);
}

TEST_F(StripTest, OnlyAScreenBeginningAtTheFirstStopIsTheResult) {
    auto info = strip(30);
    ASSERT_TRUE(info->setCurMatrixList(ints({12, 13, 14})));
    // From 10 the screen is 11, 12, 13: it contains the first stop, 12, but does not begin there,
    // so it is not the result.
    info->curIndex = 10;
    SlotInfo::Screen notResult = info->getNextCardList(3);
    EXPECT_FALSE(notResult.isResult);
    EXPECT_EQ(positions(notResult.rows), (std::vector<std::int64_t>{11, 12, 13}));

    info->curIndex = 11;
    SlotInfo::Screen result = info->getNextCardList(3);
    EXPECT_TRUE(result.isResult);
    EXPECT_EQ(positions(result.rows), (std::vector<std::int64_t>{12, 13, 14}));
    EXPECT_EQ(info->getCurIndex(), 14);
    EXPECT_EQ(positions(info->getNextCardList(3).rows), (std::vector<std::int64_t>{15, 16, 17}));

    // Stop positions that wrap: the strip goes on after the last one.
    ASSERT_TRUE(info->setCurMatrixList(ints({30, 1, 2})));
    info->curIndex = 29;
    result = info->getNextCardList(3);
    EXPECT_TRUE(result.isResult);
    EXPECT_EQ(positions(result.rows), (std::vector<std::int64_t>{30, 1, 2}));
    EXPECT_EQ(info->getNextCardConf().getInt("pos"), 3);

    info->cleanMatrixList();
    info->curIndex = 29;
    EXPECT_FALSE(info->getNextCardList(3).isResult);
    EXPECT_TRUE(info->getCurMatrixList().empty());
    // Positions start at 1, so 0 can stand for no stop.
    EXPECT_EQ(info->getStopPos(), 0);
}

TEST_F(StripTest, CursorResetPutsTheResultTwoScreensAhead) {
    struct Case {
        std::int64_t length, first, rows, cursor;
    };
    // The last is a strip shorter than a screen.
    for (const Case c : {Case{30, 2, 3, 28}, Case{20, 1, 4, 16}, Case{30, 12, 3, 8}, Case{2, 1, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " first " << c.first);
        auto info = strip(c.length);
        core::Value stops = core::Value::list();
        for (std::int64_t i = 0; i < c.rows; ++i)
            stops.push((c.first - 1 + i) % c.length + 1);
        ASSERT_TRUE(info->setCurMatrixList(stops));
        // The cursor becomes first - 1 - rows, wrapped into the strip. For length 30, first 2 and
        // three rows that is -2, so 28: the reel reads 29, 30, 1 and then 2, 3, 4. For length 2
        // the value -3 wraps to 1.
        ASSERT_TRUE(info->resetCurPos(c.rows));
        EXPECT_EQ(info->getCurIndex(), c.cursor);
        EXPECT_FALSE(info->getNextCardList(c.rows).isResult);
        SlotInfo::Screen result = info->getNextCardList(c.rows);
        EXPECT_TRUE(result.isResult);
        EXPECT_EQ(result.rows.front().getInt("pos"), c.first);
    }
    EXPECT_TRUE(log.contains("resetCurPos, self.curIndex = 28, result = 2"));
    EXPECT_TRUE(log.contains("find position.first position = 2, result pos = 2"));
}

TEST_F(StripTest, StopPositionsOutsideTheStripAreRefused) {
    auto info = strip(30);
    ASSERT_TRUE(info->setCurMatrixList(ints({4, 5, 6})));
    // A position below 1, one past the end, a string, a fraction and a value that is no list: one
    // bad item refuses the whole list.
    for (const core::Value& bad : {ints({0, 1, 2}), ints({29, 30, 31}), core::Value::list({1, "x", 3}),
                                   core::Value::list({1.5, 2, 3}), core::Value("12")}) {
        EXPECT_FALSE(info->setCurMatrixList(bad)) << bad.dump();
        EXPECT_EQ(info->matrix(), (std::vector<std::int64_t>{4, 5, 6})) << "the previous positions stay";
    }
    // Without stop positions the cursor is not moved.
    info->cleanMatrixList();
    info->curIndex = 7;
    EXPECT_FALSE(info->resetCurPos(3));
    EXPECT_EQ(info->getCurIndex(), 7);
}

TEST_F(StripTest, NormalSymbolSearchAndCascadeCursor) {
    auto info = strip(5, {{2, 10}, {3, 12}, {4, 1}});
    info->curIndex = 1;
    // The search starts after the cursor, skips 10 and 12 and finds position 4 without moving the
    // cursor; getCardConfAndResetIndex() does move it.
    EXPECT_EQ(info->getCardConfNoWild().getInt("pos"), 4);
    EXPECT_EQ(info->getCurIndex(), 1);
    EXPECT_EQ(info->getCardConfAndResetIndex(5).getInt("pos"), 5);
    EXPECT_EQ(info->getCurIndex(), 5);

    auto specials = strip(2, {{1, 10}, {2, 12}});
    // With no normal symbol on the strip the search must end with an absent row instead of going
    // round for ever.
    EXPECT_TRUE(specials->getCardConfNoWild().isAbsent());
}

} // namespace
} // namespace slotstest

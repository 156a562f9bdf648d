/*
 * Checks single symbol cells and the columns built from them, with no machine around them. A test
 * takes rows from dict_symbol, hands them to a Card or a CardListNode, and reads back icon, draw
 * order, visibility and positions. Row 1 is the bottom cell. Movement is followed by stepping
 * frames once the node is on the fixture's scene. The later tests remove cells and refill the
 * column, during which the links between stacked tall wilds must stay up to date.
 */
#include "app/slots/SlotsFixture.h"

#include "app/data/MachineInfo.h"
#include "app/game/slots/Card.h"
#include "app/game/slots/CardListNode.h"

namespace slotstest {
namespace {

using app::Card;
using app::CardListNode;

class CardTest : public SlotsTest {
protected:
    // Without a pos argument the row carries no pos entry, since positions start at 1 and 0 stands
    // for none here.
    static core::Value row(std::int64_t symbol, std::int64_t pos = 0) {
        core::Value r = app::ConfigDataCenter::getData("dict_symbol", symbol);
        if (pos > 0)
            r.set("pos", pos);
        return r;
    }
    static std::vector<core::Value> rows(std::initializer_list<std::int64_t> symbols) {
        std::vector<core::Value> out;
        std::int64_t pos = 1;
        for (std::int64_t s : symbols)
            out.push_back(row(s, pos++));
        return out;
    }
    static core::Value cellOptions() {
        return core::Value::record({{"width", kWidth},
                                    {"height", kCell},
                                    {"anchorpoint", core::Value::list({0.5, 0.5})},
                                    {"plist", "symbols.plist"}});
    }
    // Puts the column on the scene as well as returning it, so that frames can move its cells. The
    // first symbol becomes the bottom row.
    CardListNode::Ptr screen(std::initializer_list<std::int64_t> symbols) {
        auto s = CardListNode::create(nullptr, rows(symbols), reelOptions());
        scene->addChild(s);
        return s;
    }
};

// The cell itself is anchored at the middle of its bottom edge, whatever the options ask for; the
// anchorpoint option goes to the icon. Symbol 11 overrides that option: its icon stands on y 0, so
// it can reach up over the cells above.
TEST_F(CardTest, IconStandsByItsAnchorAndTheTallWildOnTheBottomEdge) {
    auto plain = Card::create(cellOptions());
    plain->setConf(row(1));
    auto tall = Card::create(cellOptions());
    tall->setConf(row(11));

    EXPECT_EQ(plain->getAnchorPoint(), engine::Vec2(0.5, 0));
    EXPECT_EQ(plain->getContentSize(), engine::Size(kWidth, kCell));
    ASSERT_TRUE(plain->getCardIcon());
    EXPECT_EQ(plain->getCardIcon()->getAnchorPoint(), engine::Vec2(0.5, 0.5));
    EXPECT_EQ(plain->getCardIcon()->getPosition(), engine::Vec2(kWidth / 2, kCell / 2));
    EXPECT_EQ(plain->getCardIcon()->getLocalZOrder(), Card::kIconZOrder);
    EXPECT_EQ(plain->getCardSize(), engine::Size(140, 120));

    ASSERT_TRUE(tall->getCardIcon());
    EXPECT_EQ(tall->getCardIcon()->getAnchorPoint(), engine::Vec2(0.5, 0));
    EXPECT_EQ(tall->getCardIcon()->getPosition(), engine::Vec2(kWidth / 2, 0));

    auto bare = Card::create();
    EXPECT_EQ(bare->getContentSize(), engine::Size(150, 120));
    EXPECT_EQ(bare->options.getString("plist"), app::MachineInfo::kDefaultSymbolsPlist);
    EXPECT_EQ(bare->getIndex(), -1);
    bare->setIndex(4);
    EXPECT_EQ(bare->getIndex(), 4);
}

TEST_F(CardTest, AlternativeFrameOnlyWhenAskedAndPresent) {
    struct Case {
        std::int64_t symbol;
        bool canChange;
        const char* frame;
    };
    // The alternative needs both the switch and a second frame for the symbol: 10 has one, while 1
    // keeps symbol_01.png even with the switch on.
    for (const Case c :
         {Case{10, true, "wild_gold.png"}, Case{10, false, "wild.png"}, Case{1, true, "symbol_01.png"}}) {
        core::Value options = cellOptions();
        options.set("canChangeIcon", c.canChange);
        auto card = Card::create(options);
        card->setConf(row(c.symbol));
        ASSERT_TRUE(card->getCardIcon());
        EXPECT_EQ(card->getCardIcon()->getSpriteFrameName(), c.frame) << c.symbol << " " << c.canChange;
    }
    // A screen draws as the reel's switch stood when the screen was built.
    core::Value reel = reelOptions();
    reel.set("canChangeIcon", true);
    auto changed = CardListNode::create(nullptr, rows({10, 1, 14}), reel);
    reel.set("canChangeIcon", false);
    auto plain = CardListNode::create(nullptr, rows({10, 1, 14}), reel);
    EXPECT_EQ(changed->getCard(1)->getCardIcon()->getSpriteFrameName(), "wild_gold.png");
    EXPECT_EQ(changed->getCard(3)->getCardIcon()->getSpriteFrameName(), "jackpot_free.png");
    EXPECT_EQ(plain->getCard(1)->getCardIcon()->getSpriteFrameName(), "wild.png");
}

TEST_F(CardTest, DisplayOrderAndWinPulse) {
    auto scatter = Card::create(cellOptions());
    scatter->setConf(row(12));
    EXPECT_EQ(scatter->getDisplayZOrder(), 5);
    EXPECT_EQ(scatter->getLocalZOrder(), 5);
    auto plain = Card::create(cellOptions());
    plain->setConf(row(1));
    EXPECT_EQ(plain->getDisplayZOrder(), 0);

    scene->addChild(scatter);
    scatter->runWinAnimation();
    frames(12);
    EXPECT_NEAR(scatter->getCardIcon()->getScale(), 1.2, 1e-9);
    frames(12);
    EXPECT_NEAR(scatter->getCardIcon()->getScale(), 1.0, 1e-9);
}

TEST_F(CardTest, AMissingFrameGivesACellWithoutIcon) {
    core::Value broken = row(1);
    broken.set("res_name", "nope.png");
    auto card = Card::create(cellOptions());
    card->setConf(broken);
    EXPECT_FALSE(card->getCardIcon());
    EXPECT_EQ(card->getCardSize(), engine::Size());
    // There is no icon to work on, and both calls must cope with that. The row is kept, so
    // hasConf() does not tell whether anything is drawn.
    card->showCardIcon(false);
    card->runWinAnimation();
    EXPECT_TRUE(card->hasConf());
    EXPECT_TRUE(log.contains("这个SpriteFrame不存在 : nope.png, plistData: symbols.plist"));
}

TEST_F(CardTest, LeavingTheDisplayDropsIconAndRow) {
    auto card = Card::create(cellOptions());
    card->setConf(row(3));
    scene->addChild(card);
    // The local pointer keeps the card alive past its removal, which is what allows the checks
    // below.
    card->removeFromParent();
    EXPECT_FALSE(card->getCardIcon());
    EXPECT_FALSE(card->hasConf());
    EXPECT_EQ(card->getChildrenCount(), 0u);
}

TEST_F(CardTest, ScreenLaysItsCellsOutFromTheBottom) {
    auto s = screen({1, 2, 3});
    EXPECT_EQ(s->getContentSize(), engine::Size(kWidth, 3 * kCell));
    EXPECT_EQ(s->getAnchorPoint(), engine::Vec2(0.5, 0));
    for (int r = 1; r <= 3; ++r) {
        auto cell = s->getCard(r);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->getPosition(), engine::Vec2(kWidth / 2, (r - 1) * kCell));
        EXPECT_EQ(cell->row, r);
        EXPECT_EQ(cell->col, 0);
    }
    EXPECT_FALSE(s->getCard(0));
    EXPECT_FALSE(s->getCard(4));
    EXPECT_EQ(s->getDisplayZOrder(), 0);
    EXPECT_EQ(s->getFrontCardPos(), 1);
    // One scatter, symbol 12 with order 5, lifts the whole column to 5 although it is not the
    // bottom cell.
    EXPECT_EQ(screen({1, 12, 10})->getDisplayZOrder(), 5);
}

// Neighbouring cells of symbol 11 form a run whose lowest cell shows the one tall icon; the others
// hide theirs and point at that cell. Another symbol breaks the run, so {11, 11, 7, 11} draws rows
// 1, 3 and 4, and row 2 points at row 1.
TEST_F(CardTest, TallWildRunsAreDrawnByTheirBottomCell) {
    struct Case {
        std::vector<std::int64_t> symbols;
        std::vector<bool> shown;
        std::vector<int> pointer; // row pointed at, 0 for none
    };
    const std::vector<Case> cases{
        {{11, 11, 11}, {true, false, false}, {0, 1, 1}},
        {{11, 4, 11}, {true, true, true}, {0, 0, 0}},
        {{7, 11, 11}, {true, true, false}, {0, 0, 2}},
        {{11, 11, 11, 7}, {true, false, false, true}, {0, 1, 1, 0}},
        {{11, 11, 7, 11}, {true, false, true, true}, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<core::Value> rs;
        for (auto id : c.symbols)
            rs.push_back(row(id));
        core::Value options = reelOptions();
        options.set("size", static_cast<std::int64_t>(c.symbols.size()));
        auto s = CardListNode::create(nullptr, rs, options);
        for (std::size_t i = 0; i < c.symbols.size(); ++i) {
            // The case number is a pointer difference, which works because c is a reference into
            // cases; a copy would make it meaningless.
            SCOPED_TRACE(testing::Message() << "case " << &c - cases.data() << " row " << i + 1);
            auto cell = s->getCard(static_cast<int>(i) + 1);
            EXPECT_EQ(cell->getCardIcon()->isVisible(), c.shown[i]);
            auto p = cell->getPointer();
            EXPECT_EQ(p ? p->row : 0, c.pointer[i]);
            // A covered cell is still returned as itself, not as the cell that draws it.
            EXPECT_EQ(s->getCardWithWild(static_cast<int>(i) + 1), cell);
        }
    }
}

TEST_F(CardTest, PointersNeverOutliveTheirRun) {
    auto s = screen({11, 11, 11});
    auto middle = s->getCard(2);
    auto top = s->getCard(3);
    ASSERT_EQ(top->getPointer(), s->getCard(1));

    // Replacing clears this cell's own pointer at once. The top cell is checked after
    // adjustView(), which works the runs out again: with 7 in the middle, the top 11 is a run of
    // its own.
    middle->replace(row(7));
    EXPECT_FALSE(middle->getPointer()) << "a new row ends its part in the run";
    EXPECT_TRUE(middle->getCardIcon()->isVisible());
    s->adjustView();
    EXPECT_FALSE(top->getPointer()) << "the run below the top cell has ended";
    EXPECT_TRUE(top->getCardIcon()->isVisible());

    auto cascade = screen({11, 11, 7});
    auto survivor = cascade->getCard(2);
    ASSERT_TRUE(survivor->getPointer());
    // The survivor points at row 1, so taking that cell out has to drop the link straight away,
    // before any refill.
    cascade->removeCard(1);
    EXPECT_FALSE(cascade->getCard(1));
    EXPECT_FALSE(survivor->getPointer()) << "a removed cell cannot be reached through a pointer";
    // The column becomes 11, 7, 11 from the bottom up: two single wilds with no neighbour to link
    // to.
    ASSERT_TRUE(cascade->playDrop({row(11)}));
    for (int r = 1; r <= 3; ++r)
        EXPECT_FALSE(cascade->getCard(r)->getPointer());
}

TEST_F(CardTest, DumpMarksGaps) {
    auto s = screen({7, 3});
    s->removeCard(2);
    s->removeCard(2);
    s->removeCard(9);
    log.lines.clear();
    s->dump();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "7:1,1");
}

TEST_F(CardTest, CascadeClosesTheGapsAndLandsTogether) {
    struct Case {
        std::vector<int> removed;
        std::vector<std::int64_t> newSymbols;
        std::vector<std::int64_t> after; // symbols bottom first
        std::vector<double> startY;      // where each cell falls from
    };
    // Survivors keep their order and start from their old heights, while new cells queue above the
    // column. In the second case symbol 2 falls from kCell to 0, and 5 and 6 start at 3 * kCell
    // and 4 * kCell for rows 2 and 3.
    const std::vector<Case> cases{
        {{1}, {5}, {2, 3, 5}, {kCell, 2 * kCell, 3 * kCell}},
        {{1, 3}, {5, 6}, {2, 5, 6}, {kCell, 3 * kCell, 4 * kCell}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases.data());
        auto s = screen({1, 2, 3});
        for (int r : c.removed)
            s->removeCard(r);
        std::vector<core::Value> fresh;
        for (auto id : c.newSymbols)
            fresh.push_back(row(id));
        ASSERT_TRUE(s->playDrop(fresh));
        // Row numbers and symbols are already the final ones before the first frame; the y
        // position alone still lags behind.
        for (int r = 1; r <= 3; ++r) {
            auto cell = s->getCard(r);
            EXPECT_EQ(cell->row, r);
            EXPECT_EQ(cell->symbolId(), c.after[static_cast<std::size_t>(r - 1)]);
            EXPECT_DOUBLE_EQ(cell->getPositionY(), c.startY[static_cast<std::size_t>(r - 1)]);
        }
        // All cells arrive after 12 frames although some fall one cell and others two, so they
        // share the duration and not the speed. A dip of 10 below the resting place follows, 6
        // frames down and 6 back.
        frames(12);
        for (int r = 1; r <= 3; ++r)
            EXPECT_NEAR(s->getCard(r)->getPositionY(), (r - 1) * kCell, 1e-6);
        frames(6);
        for (int r = 1; r <= 3; ++r)
            EXPECT_NEAR(s->getCard(r)->getPositionY(), (r - 1) * kCell - 10, 1e-6);
        frames(6);
        for (int r = 1; r <= 3; ++r)
            EXPECT_NEAR(s->getCard(r)->getPositionY(), (r - 1) * kCell, 1e-6);
    }
}

TEST_F(CardTest, ACascadeWithTheWrongNumberOfRowsIsRefused) {
    auto s = screen({1, 2, 3});
    s->removeCard(2);
    // The number of rows must equal the number of gaps. One gap is open, so zero rows and two rows
    // are both refused, and that must happen before any cell moves: row 3 stays at 2 * kCell.
    EXPECT_FALSE(s->playDrop({}));
    EXPECT_FALSE(s->playDrop({row(5), row(6)}));
    EXPECT_TRUE(log.contains("has 1 gaps but 2 new rows came"));
    EXPECT_EQ(s->gapCount(), 1);
    EXPECT_FALSE(s->getCard(2));
    EXPECT_EQ(s->getCard(3)->getPositionY(), 2 * kCell);

    auto full = screen({1, 2, 3});
    EXPECT_FALSE(full->playDrop({row(5)}));
    EXPECT_TRUE(full->playDrop({}));
}

} // namespace
} // namespace slotstest

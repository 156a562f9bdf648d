/*
 * Checks a scrolling list that builds its cells over several frames. Setting the data measures the
 * grid at once, then a fill adds or reuses one cell per frame, removes surplus cells one per frame
 * and finally calls the finish callback. The tests step single frames and use a cell that counts
 * its creations and updates, so they can tell reuse from rebuilding. Item positions start at 1 in
 * the view, while the data list itself starts at 0.
 */
#include "app/component/ComponentFixture.h"

#include "app/base/EventNames.h"
#include "app/framework/view/QZScrollView.h"
#include "app/game/util/Notify.h"

#include <cmath>
#include <stdexcept>
#include <vector>

using app::IScrollViewItemRender;
using app::QZScrollView;
using app::ScrollViewLayout;
using core::Value;

namespace apptest {
namespace {

// A 440 x 100 cell anchored at its lower-left corner that keeps what the
// view hands it and counts how often.
class CountingCell : public IScrollViewItemRender {
public:
    CountingCell() {
        setContentSize({440, 100});
        setAnchorPoint({0, 0});
        ++made;
    }
    void setInfo(const Value& data) override {
        info = data;
        ++infoCalls;
    }
    Value getInfo() const override { return info; }
    void setIndex(int i) override { index = i; }
    int getIndex() const override { return index; }

    // Shared by all cells of all views, so the fixture sets it back to zero before each test;
    // otherwise the counts would depend on which tests ran before.
    static inline int made = 0;
    Value info;
    int infoCalls = 0;
    int index = -1;
};

Value items(int n, const std::string& prefix = "item") {
    Value list = Value::list();
    for (int i = 1; i <= n; ++i)
        list.push(prefix + std::to_string(i));
    return list;
}

ScrollViewLayout verticalLayout(double w, double h) {
    ScrollViewLayout l;
    l.viewRect = {0, 0, w, h};
    l.direction = engine::ScrollDirection::Vertical;
    l.itemSize = {440, 100};
    return l;
}

class QZScrollViewTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        CountingCell::made = 0;
    }
    // Entering the scene starts a fill of its own. Letting it pass here means that the frame
    // counts in the tests begin with the data they set.
    QZScrollView::Ptr makeView(double w = 460, double h = 250) {
        auto view = QZScrollView::create<CountingCell>();
        view->setLayoutSize(verticalLayout(w, h));
        scene->addChild(view);
        frames(1); // the entry's own fill over the empty list
        return view;
    }
    // The cast is unchecked, so use it only with views whose cells are CountingCell or derived
    // from it, and with an index that has a cell.
    static std::shared_ptr<CountingCell> cell(const QZScrollView::Ptr& view, int i) {
        return std::static_pointer_cast<CountingCell>(view->getItemsByIndex(i));
    }
};

TEST_F(QZScrollViewTest, MeasuresTheGrid) {
    struct Case {
        const char* what;
        ScrollViewLayout layout;
        int len;
        int columns;
        double gap;
        double innerW, innerH;
    };
    ScrollViewLayout horizontal;
    horizontal.viewRect = {0, 0, 300, 100};
    horizontal.direction = engine::ScrollDirection::Horizontal;
    horizontal.widthGap = 5;
    horizontal.itemSize = {50, 50};
    ScrollViewLayout narrow = verticalLayout(300, 200); // narrower than one item
    // In a vertical view the free width is shared among the columns and both edges. One column:
    // (460 - 440) / 2 = 10, height 3 * 110 + 10 = 340. Two columns: (900 - 880) / 3 = 6.67. The
    // narrow view still gets one column, and its gap turns negative: (300 - 440) / 2 = -70. The
    // height never drops below that of the view. The horizontal row is 8 * (50 + 5) = 440 wide.
    const Case cases[] = {
        {"one column", verticalLayout(460, 250), 3, 1, 10, 460, 340},
        {"short list keeps the view height", verticalLayout(460, 400), 2, 1, 10, 460, 400},
        {"two columns", verticalLayout(900, 250), 5, 2, 20.0 / 3, 900, 3 * (100 + 20.0 / 3) + 20.0 / 3},
        {"narrow view", narrow, 2, 1, -70, 300, 200},
        {"horizontal", horizontal, 8, 8, 5, 440, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto view = QZScrollView::create<CountingCell>();
        view->setLayoutSize(c.layout);
        // No scene and no frame is needed: the sizes are ready as soon as the data is set.
        view->setDataProvider(items(c.len));
        const auto& l = *view->getLayout();
        EXPECT_EQ(l.cellCount, c.columns);
        EXPECT_NEAR(l.widthGap, c.gap, 1e-9);
        if (c.layout.direction == engine::ScrollDirection::Vertical) {
            EXPECT_NEAR(l.heightGap, c.gap, 1e-9);
            // Rounds up, so a partly filled row counts: 5 items in 2 columns are (5 + 1) / 2 = 3
            // rows.
            EXPECT_EQ(l.rowCount, (c.len + c.columns - 1) / c.columns);
        }
        EXPECT_NEAR(view->getInnerContainerSize().width, c.innerW, 1e-9);
        EXPECT_NEAR(view->getInnerContainerSize().height, c.innerH, 1e-9);
        EXPECT_EQ(view->getContentSize().width, c.layout.viewRect.size.width);
    }
}

TEST_F(QZScrollViewTest, PlacesCellsInRowsAndColumns) {
    auto view = makeView(900, 250);
    view->setDataProvider(items(3));
    frames(3);
    const double gap = 20.0 / 3;
    const double innerH = view->getInnerContainerSize().height;
    ASSERT_EQ(innerH, 250) << "two rows are shorter than the view";
    // Rows are counted from the top of the inner container, whose origin is at the bottom. With a
    // gap of 6.67 the first row lies at 250 - 106.67 = 143.33 and the second at 36.67. The columns
    // begin at 9.67 and 456.33, the fixed 3 included.
    const engine::Vec2 expected[] = {
        {gap + 3, innerH - (gap + 100)},
        {gap + (gap + 440) + 3, innerH - (gap + 100)},
        {gap + 3, innerH - 2 * (gap + 100)},
    };
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(cell(view, i)->getPositionX(), expected[i - 1].x, 1e-9);
        EXPECT_NEAR(cell(view, i)->getPositionY(), expected[i - 1].y, 1e-9);
        EXPECT_EQ(cell(view, i)->getParent(), view->getInnerContainer().get());
    }

    // A cell anchored at its centre is shifted by half its size.
    auto centred = QZScrollView::create([] {
        auto c = std::make_shared<CountingCell>();
        c->setAnchorPoint({0.5, 0.5});
        return c;
    });
    centred->setLayoutSize(verticalLayout(460, 250));
    scene->addChild(centred);
    centred->setDataProvider(items(1));
    frames(2);
    // Half of 440 x 100 is added to the corner position: x is 10 + 3 + 220 = 233 and y is 250 -
    // 110 + 50 = 190.
    EXPECT_NEAR(centred->getItemsByIndex(1)->getPositionX(), 10 + 220 + 3, 1e-9);
    EXPECT_NEAR(centred->getItemsByIndex(1)->getPositionY(), 250 - 110 + 50, 1e-9);
}

// One cell per frame, then one surplus cell per frame, then the callback:
// n + s + 1 frames. Cells are reused by position.
TEST_F(QZScrollViewTest, FillsOverFramesAndReusesByPosition) {
    auto view = makeView();
    Value five = items(5);
    view->setDataProvider(five);
    EXPECT_EQ(view->getItemsList().size(), 0u) << "the fill starts on the next frame";
    for (int f = 1; f <= 5; ++f) {
        frames(1);
        ASSERT_EQ(view->getItemsList().size(), static_cast<std::size_t>(f));
        EXPECT_EQ(cell(view, f)->getIndex(), f);
        EXPECT_EQ(cell(view, f)->getInfo(), Value("item" + std::to_string(f)));
    }
    frames(1);
    EXPECT_FALSE(view->isFilling());
    EXPECT_EQ(CountingCell::made, 5);
    auto first = cell(view, 1);
    auto second = cell(view, 2);

    int done = 0;
    int doneOnFrame = 0;
    int frame = 0;
    // The callback reads frame by reference, and the loop sets it before drawing, so doneOnFrame
    // is the frame in which the fill finished.
    view->setFinishFunctionCallback([&] {
        ++done;
        doneOnFrame = frame;
    });
    view->jumpToBottom(); // scrolled: positions still decide which cell is reused
    view->setDataProvider(items(2, "new"));
    // Two cells are refilled in frames 1 and 2, three surplus cells go in frames 3 to 5, and the
    // callback comes in frame 6. Frame 4 therefore leaves 5 - 2 = 3 cells, and the two extra
    // frames show that the callback is not repeated.
    for (frame = 1; frame <= 8; ++frame) {
        frames(1);
        if (frame == 2) {
            EXPECT_EQ(cell(view, 1), first);
            EXPECT_EQ(cell(view, 2), second);
            EXPECT_EQ(second->getInfo(), Value("new2"));
            EXPECT_EQ(view->getItemsList().size(), 5u);
        }
        if (frame == 4) {
            EXPECT_EQ(view->getItemsList().size(), 3u);
        }
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(doneOnFrame, 6);
    EXPECT_EQ(view->getItemsList().size(), 2u);
    EXPECT_EQ(CountingCell::made, 5) << "no cell was made anew";

    // The caller's own list, changed in place and given again.
    Value mine = view->getDataProvider();
    mine.setAt(0, "changed");
    const int before = first->infoCalls;
    view->invalidate();
    frames(3);
    EXPECT_EQ(first->getInfo(), Value("changed"));
    EXPECT_EQ(first->infoCalls, before + 1);
    // Three updates in all: the first five items, the two new ones and the invalidate.
    EXPECT_EQ(second->infoCalls, 3);
    EXPECT_EQ(CountingCell::made, 5);

    view->removeAllItem();
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
    view->setDataProvider(items(2));
    frames(3);
    EXPECT_EQ(CountingCell::made, 7) << "after removeAllItem every cell is built anew";

    // A missing value counts as an empty list, so the fill just removes the cells that are left.
    view->setDataProvider(Value());
    frames(4);
    EXPECT_TRUE(view->getItemsList().empty());
    EXPECT_EQ(view->getLen(), 0);
}

TEST_F(QZScrollViewTest, StoppedFillDropsItsCallback) {
    auto view = makeView();
    view->setDataProvider(items(4));
    int done = 0;
    view->setFinishFunctionCallback([&] { ++done; });
    // Four cells and the callback would take five frames, so the fill is cut off halfway. The ten
    // frames after the restart are plenty for the new fill, which must end without calling back.
    frames(2);
    view->invalidate(); // restarts: the running fill's callback goes
    frames(10);
    EXPECT_EQ(done, 0);

    view->setFinishFunctionCallback([&] { ++done; });
    // The callback is set while the view is idle and so survives this call; leaving the scene
    // during the fill is what drops it.
    view->setDataProvider(items(3));
    frames(1);
    view->removeFromParent();
    EXPECT_FALSE(view->isFilling());
    scene->addChild(view); // entering starts a fill; the dropped callback stays gone
    frames(10);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(view->getItemsList().size(), 3u);
}

TEST_F(QZScrollViewTest, MinimumLengthBuildsEmptyCells) {
    auto view = makeView();
    view->setMinLen(3);
    view->setDataProvider(items(1));
    // Three cells and one closing frame. The minimum length decides the number of cells and the
    // height, 3 * 110 + 10 = 340, although there is just one item.
    frames(4);
    ASSERT_EQ(view->getItemsList().size(), 3u);
    EXPECT_EQ(cell(view, 1)->getInfo(), Value("item1"));
    EXPECT_TRUE(cell(view, 3)->getInfo().isAbsent());
    EXPECT_NEAR(view->getInnerContainerSize().height, 340, 1e-9);

    // updateItem and addItem reach cells that already exist at once, with no frame in between. The
    // added item goes into the empty second cell, and getLen() counts the two items, not the three
    // cells.
    view->updateItem(1, "first");
    EXPECT_EQ(cell(view, 1)->getInfo(), Value("first"));
    EXPECT_EQ(view->getDataProviderByIndex(1), Value("first"));
    view->addItem("second");
    EXPECT_EQ(view->getLen(), 2);
    EXPECT_EQ(cell(view, 2)->getInfo(), Value("second"));
    EXPECT_EQ(IScrollViewItemRender().getIndex(), -1);
}

// A cell failing on its item is logged and skipped; the fill goes on.
TEST_F(QZScrollViewTest, FailingCellDoesNotStallTheFill) {
    // Throws before the base class stores anything, so the cell is left without data, yet it still
    // takes its place in the list.
    struct Picky : CountingCell {
        void setInfo(const Value& data) override {
            if (data == Value("bad"))
                throw std::runtime_error("cannot show it");
            CountingCell::setInfo(data);
        }
    };
    auto view = QZScrollView::create<Picky>();
    view->setLayoutSize(verticalLayout(460, 250));
    scene->addChild(view);
    LogCapture log;
    view->setDataProvider(Value::list({"a", "bad", "c"}));
    int done = 0;
    view->setFinishFunctionCallback([&] { ++done; });
    // Three cells and the callback need four frames; one is to spare.
    frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(view->getItemsList().size(), 3u);
    EXPECT_EQ(cell(view, 3)->getInfo(), Value("c"));
    EXPECT_TRUE(log.contains("cannot show it"));
}

// Each view listens under its own tag: one view's exit leaves the others'.
TEST_F(QZScrollViewTest, TouchSwitchPerView) {
    auto a = makeView();
    auto b = makeView();
    EXPECT_NE(a->getListenerTag(), b->getListenerTag());
    app::Notify::dispatch(app::EventNames::MsgEvent_IsHandleTouchMove, false);
    EXPECT_FALSE(a->isTouchEnabled());
    EXPECT_FALSE(b->isTouchEnabled());
    // Off the scene, the first view no longer hears the message and keeps its last value, false,
    // while the second is switched on again.
    a->removeFromParent();
    app::Notify::dispatch(app::EventNames::MsgEvent_IsHandleTouchMove, true);
    EXPECT_TRUE(b->isTouchEnabled());
    EXPECT_FALSE(a->isTouchEnabled());
    app::Notify::dispatch(app::EventNames::MsgEvent_IsHandleTouchMove, "yes");
    EXPECT_TRUE(b->isTouchEnabled()) << "data that is not a boolean changes nothing";
}

} // namespace
} // namespace apptest

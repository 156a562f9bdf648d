/*
 * Checks the scrolling widgets through their geometry and the events they send: a list that stacks
 * items, a plain scroll view and a view that turns pages. All three move an inner container behind
 * a fixed view, and y grows upwards, so a vertical view at its top has the container at its lowest
 * y. Drags and taps go through the fixture, then frames are stepped so that springs and page turns
 * can finish. The tests with buttons show how a drag takes the touch away from the widget it
 * started on.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

// Pages are made with an empty size because the page view gives them its own.
std::shared_ptr<Layout> box(const std::string& name, Size size) {
    auto l = Layout::create();
    l->setName(name);
    l->setContentSize(size);
    return l;
}

}  // namespace

class ScrollTest : public uitest::UiTest {};

TEST_F(ScrollTest, ListStacksItemsWithMarginAndGravity) {
    auto list = ListView::create();
    list->setContentSize({200, 100});
    scene->addChild(list);
    auto a = box("a", {100, 30}), b = box("b", {50, 40}), c = box("c", {200, 20});
    list->setItemsMargin(5);
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(c);
    // Inserted between the two already there, so the order is a, b, c although c was added before
    // b.
    list->insertCustomItem(b, 1);
    EXPECT_EQ(list->getItems(), (std::vector<Widget::Ptr>{a, b, c}));
    // 30 + 5 + 40 + 5 + 20 = 100 fits the view exactly; items hang from the top.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 100));
    // Worked down from the top of 100: 100 - 30 = 70, then 70 - 5 - 40 = 25, then 25 - 5 - 20 = 0.
    EXPECT_EQ(a->getPosition(), Vec2(0, 70));
    EXPECT_EQ(b->getPosition(), Vec2(0, 25));
    EXPECT_EQ(c->getPosition(), Vec2(0, 0));

    list->setGravity(ListGravity::Center);
    // Centred across the list: (200 - 100) / 2 = 50. At the end, b sits at 200 - 50 = 150.
    EXPECT_EQ(a->getPosition(), Vec2(50, 70));
    list->setGravity(ListGravity::End);
    EXPECT_EQ(b->getPosition(), Vec2(150, 25));

    // An item anchored at its centre is placed by its box, not its anchor.
    auto d = box("d", {40, 40});
    d->setAnchorPoint({0.5, 0.5});
    list->pushBackCustomItem(d);
    // The fourth item adds its height and one margin: 100 + 5 + 40 = 145.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 145));
    // The box covers x 160 to 200 and y 0 to 40, and its centre anchor is therefore at (180, 20).
    EXPECT_EQ(d->getPosition(), Vec2(180, 20));
    // The top stays in view as the list grows.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -45));
    // Inside the container a has moved up to 115; with the container at -45 it shows at 70, and
    // its top edge is still at 100.
    EXPECT_EQ(a->getWorldPosition().y + 30, 100);

    list->removeItem(0);
    EXPECT_EQ(list->getIndex(a), -1);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(list->getIndex(b), 0);
    list->removeItem(99);  // out of range: nothing
    EXPECT_EQ(list->getItems().size(), 3u);
    // Already removed above, so there is nothing to take out and the call says so.
    EXPECT_FALSE(list->removeCustomItem(a));
    EXPECT_TRUE(list->removeCustomItem(c));
    EXPECT_EQ(list->getItems(), (std::vector<Widget::Ptr>{b, d}));
    list->removeAllChildren();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(b->getParent(), nullptr);
    // The container does not shrink below the view, even with no items.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 100));
}

TEST_F(ScrollTest, HorizontalListRunsLeftToRight) {
    auto list = ListView::create();
    list->setDirection(ScrollDirection::Horizontal);
    list->setContentSize({100, 50});
    auto a = box("a", {60, 20}), b = box("b", {60, 50});
    list->setItemsMargin(10);
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    // 60 + 10 + 60 = 130 along the row, and b starts after the first item and the margin, at 70.
    EXPECT_EQ(list->getInnerContainerSize(), Size(130, 50));
    EXPECT_EQ(a->getPosition(), Vec2(0, 30));  // "start" across a row is the top
    EXPECT_EQ(b->getPosition(), Vec2(70, 0));
}

TEST_F(ScrollTest, DraggingScrollsAndBouncesBack) {
    auto view = ScrollView::create();
    view->setContentSize({100, 100});
    view->setInnerContainerSize({100, 300});
    scene->addChild(view);
    std::vector<ScrollEventType> seen;
    view->addEventListener([&](const Widget::Ptr&, ScrollEventType t) { seen.push_back(t); });
    // The container can move between 100 - 300 = -200 at the top and 0 at the bottom.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));  // shows the top
    EXPECT_DOUBLE_EQ(view->getScrolledPercentVertical(), 0);

    drag({50, 20}, {50, 80});  // finger up: content moves up, towards the bottom
    EXPECT_DOUBLE_EQ(view->getInnerContainerPosition().y, -140);
    // The finger moved 60 of the 200 units there are to scroll, which is 30 percent.
    EXPECT_DOUBLE_EQ(view->getScrolledPercentVertical(), 30);
    EXPECT_EQ(seen.front(), ScrollEventType::ScrollingBegan);
    EXPECT_EQ(seen.back(), ScrollEventType::ScrollingEnded);

    // Past the top the content follows at half speed, then springs back.
    seen.clear();
    drag({50, 90}, {50, 10});
    // From -140 the first 60 of the 80 units reach the top, and only the rest is halved. The
    // bounds are loose: past -200, but by no more than half of the whole drag.
    EXPECT_GT(view->getInnerContainerPosition().y, -200 - 40 - 1e-9);
    EXPECT_LT(view->getInnerContainerPosition().y, -200);
    EXPECT_NE(std::find(seen.begin(), seen.end(), ScrollEventType::BounceTop), seen.end());
    frames(30);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
    EXPECT_EQ(seen.back(), ScrollEventType::AutoscrollEnded);

    // Without bounce it stops hard at the end.
    view->setBounceEnabled(false);
    drag({50, 90}, {50, 10});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));

    // Children added to the view land in its inner container and scroll.
    auto label = box("label", {10, 10});
    view->addChild(label);
    EXPECT_EQ(label->getParent(), view->getInnerContainer().get());
    view->removeAllChildren();
    EXPECT_EQ(label->getParent(), nullptr);
    // Counts the view's own children; what addChild() puts in goes to the container instead.
    EXPECT_EQ(view->getChildrenCount(), 1u);  // the container itself stays

    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->scrollToPercentVertical(50, 0.5);
    frames(30);
    // Half of the 200 units of travel.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -100));
}

TEST_F(ScrollTest, ADragStartingOnAButtonScrollsAndCancelsTheButton) {
    auto list = ListView::create();
    list->setContentSize({100, 100});
    scene->addChild(list);
    std::vector<std::string> events;
    // Five rows of 50 make 250 in a view of 100, so the container rests at -150 with row0 at y 50
    // to 100 and row1 below it.
    for (int i = 0; i < 5; ++i) {
        auto b = Button::create();
        b->setName("row" + std::to_string(i));
        b->setContentSize({100, 50});
        b->addTouchEventListener([&events](const Widget::Ptr& s, TouchEventType t) {
            // Other phases push the bare name, so only a cancel and an end can be told apart by
            // their suffix.
            events.push_back(s->getName() + (t == TouchEventType::Canceled ? ":cancel" : t == TouchEventType::Ended ? ":end" : ""));
        });
        b->addClickEventListener([&events](const Widget::Ptr& s) { events.push_back(s->getName() + ":click"); });
        list->pushBackCustomItem(b);
    }
    // A tap on the first visible row is a click.
    tap({50, 75});
    EXPECT_EQ(events.back(), "row0:click");
    events.clear();
    drag({50, 25}, {50, 75});
    // Fifty units up from -150. The touch began on row1, which gets one cancel and no click.
    EXPECT_DOUBLE_EQ(list->getInnerContainerPosition().y, -100);
    EXPECT_EQ(std::count(events.begin(), events.end(), "row1:cancel"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "row1:click"), 0);
    // A row scrolled out of the clipped view cannot be tapped through it.
    events.clear();
    // row0 now lies at y 100 to 150, just above the view, so the point still touches its box but
    // not the visible area.
    tap({50, 150});
    EXPECT_TRUE(events.empty());
}

class PageViewTest : public uitest::UiTest {
protected:
    std::shared_ptr<PageView> pages;
    std::shared_ptr<Button> button;
    std::vector<std::string> events;
    // The view covers x 100 to 400 and y 100 to 300. The button belongs to the first page and
    // covers x 150 to 350 and y 150 to 250 in the world, so the drags below can start on it or
    // beside it.
    void SetUp() override {
        UiTest::SetUp();
        pages = PageView::create();
        pages->setContentSize({300, 200});
        pages->setPosition(100, 100);
        scene->addChild(pages);
        for (int i = 0; i < 3; ++i) pages->addPage(box("page" + std::to_string(i), {}));
        button = Button::create();
        button->setName("buy");
        button->setContentSize({200, 100});
        button->setPosition(150, 100);  // centre of the page
        pages->getPages()[0]->addChild(button);
        button->addClickEventListener([this](const Widget::Ptr&) { events.push_back("click"); });
        button->addTouchEventListener([this](const Widget::Ptr&, TouchEventType t) {
            if (t == TouchEventType::Canceled) events.push_back("cancel");
        });
        pages->addEventListener([this](const Widget::Ptr&, PageViewEventType) {
            // Reads the index while the event is handled, so "turn:1" also shows that the index is
            // updated before listeners are told.
            events.push_back("turn:" + std::to_string(pages->getCurrentPageIndex()));
        });
    }
};

TEST_F(PageViewTest, PagesTakeTheViewSizeSideBySide) {
    EXPECT_EQ(pages->getPageCount(), 3u);
    EXPECT_EQ(pages->getPages()[1]->getContentSize(), Size(300, 200));
    EXPECT_EQ(pages->getPages()[2]->getPosition(), Vec2(600, 0));
    EXPECT_EQ(pages->getInnerContainerSize(), Size(900, 200));
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

TEST_F(PageViewTest, ADragAcrossTheButtonTurnsThePage) {
    drag({350, 200}, {150, 200});
    // Checked before any further frames: the turn is announced on release, while the page still
    // has to slide into place.
    EXPECT_EQ(events, (std::vector<std::string>{"cancel", "turn:1"}));
    frames(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-300, 0));
    // And back again, starting on empty page space.
    events.clear();
    // The second page is showing and the button went away with the first, so no cancel is recorded
    // this time.
    drag({150, 150}, {350, 150});
    frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"turn:0"}));
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(PageViewTest, TapsStillClickAndShortDragsSpringBack) {
    tap({250, 200});
    EXPECT_EQ(events, (std::vector<std::string>{"click"}));
    events.clear();
    // Under the turn threshold: the button is cancelled, the page stays.
    drag({250, 200}, {220, 200});
    frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(0, 0));
    // Dragging right on the first page has nowhere to go.
    drag({150, 150}, {390, 150});
    frames(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

TEST_F(PageViewTest, JumpScrollAndRemoveAll) {
    pages->setCurrentPageIndex(2);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-600, 0));
    EXPECT_TRUE(events.empty());  // a jump tells no one
    pages->scrollToPage(1);
    // Unlike a jump, a scroll tells its listeners at once, before the first frame of movement.
    EXPECT_EQ(events, (std::vector<std::string>{"turn:1"}));
    frames(9);
    // After 9 frames the container is still between the two pages, and 10 more bring it to rest.
    EXPECT_GT(pages->getInnerContainerPosition().x, -600);
    EXPECT_LT(pages->getInnerContainerPosition().x, -300);
    frames(10);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-300, 0));
    pages->scrollToPage(7);  // no such page
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);

    pages->removeAllPages();
    EXPECT_EQ(pages->getPageCount(), 0u);
    // With no pages the index is -1, and the first page added makes it 0 again.
    EXPECT_EQ(pages->getCurrentPageIndex(), -1);
    drag({350, 200}, {150, 200});  // nothing to turn, nothing breaks
    frames(30);
    pages->addPage(box("again", {}));
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

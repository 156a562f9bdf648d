/*
 * Sends touches straight to the dispatcher, without the frame's input queue, and checks what
 * widgets make of them: highlight, swallowing, clipping, focus and the order of their callbacks. A
 * touch runs from the fixture's touch() through the scene to the widget under it, whose listeners
 * append name:phase strings to the shared events list that tests compare and clear. The text, bar
 * and progress tests read sizes, lines and percentages instead, stepping frames where an action
 * has to run.
 */
#include "UiFixture.h"

#include "engine/action/ProgressTo.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ProgressNode.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <stdexcept>

using namespace engine;

namespace {

// The position is the button's centre, so the default 100 x 50 size reaches 50 units to either
// side and 25 up and down. The name becomes the prefix of its recorded events.
std::shared_ptr<Button> button(const std::string& name, Vec2 pos, Size size = {100, 50}) {
    auto b = Button::create();
    b->setName(name);
    b->setContentSize(size);
    b->setPosition(pos);
    return b;
}

std::string phaseName(TouchEventType t) {
    switch (t) {
    case TouchEventType::Began: return "began";
    case TouchEventType::Moved: return "moved";
    case TouchEventType::Ended: return "ended";
    case TouchEventType::Canceled: return "canceled";
    }
    return "?";
}

}  // namespace

class WidgetTouchTest : public uitest::UiTest {
protected:
    std::vector<std::string> events;
    void record(const std::shared_ptr<Widget>& w) {
        // Both listeners take the widget from their argument. Capturing w would let the widget
        // hold a shared pointer to itself through its own listener and keep it alive.
        w->addTouchEventListener([this](const Widget::Ptr& s, TouchEventType t) {
            events.push_back(s->getName() + ":" + phaseName(t));
        });
        w->addClickEventListener([this](const Widget::Ptr& s) { events.push_back(s->getName() + ":click"); });
    }
};

TEST_F(WidgetTouchTest, ButtonTapHighlightsAndClicks) {
    auto b = button("ok", {200, 200});
    scene->addChild(b);
    record(b);
    // Anchored at its centre: the box spans 150..250 x 175..225.
    touch(Phase::Began, {151, 176});
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_EQ(&b->getCurrentFace(), &b->getNormalFace());  // no pressed face loaded
    // Leaving the button clears the highlight but does not end the touch: the widget still gets
    // the moves, and lights up again when the finger returns.
    touch(Phase::Moved, {300, 300});
    EXPECT_FALSE(b->isHighlighted());
    touch(Phase::Moved, {200, 200});
    EXPECT_TRUE(b->isHighlighted());
    touch(Phase::Ended, {200, 200});
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(events, (std::vector<std::string>{"ok:began", "ok:moved", "ok:moved", "ok:ended", "ok:click"}));
}

TEST_F(WidgetTouchTest, EndAwayFromTheButtonIsCancelledAndNoClick) {
    auto b = button("ok", {200, 200});
    scene->addChild(b);
    record(b);
    touch(Phase::Began, {200, 200});
    touch(Phase::Ended, {500, 500});
    EXPECT_EQ(events, (std::vector<std::string>{"ok:began", "ok:canceled"}));
    events.clear();
    touch(Phase::Began, {200, 200});
    touch(Phase::Cancelled, {200, 200});
    EXPECT_EQ(events, (std::vector<std::string>{"ok:began", "ok:canceled"}));
}

TEST_F(WidgetTouchTest, DisabledHiddenOrTouchlessWidgetsTakeNothing) {
    auto b = button("ok", {200, 200});
    b->loadTextureDisabled("grey.png");
    scene->addChild(b);
    record(b);
    // Disabled, hidden and touch-off are tried one at a time, with the previous switch restored
    // first, so that each is shown to block a tap by itself. The tap at the end proves the button
    // could still be hit.
    b->setEnabled(false);
    EXPECT_EQ(b->getCurrentFace().name, "grey.png");
    tap({200, 200});
    b->setEnabled(true);
    b->setVisible(false);
    tap({200, 200});
    b->setVisible(true);
    b->setTouchEnabled(false);
    tap({200, 200});
    EXPECT_TRUE(events.empty());
    b->setTouchEnabled(true);
    tap({200, 200});
    EXPECT_EQ(events.back(), "ok:click");
}

TEST_F(WidgetTouchTest, SwallowingCanBeSwitchedWhileRunning) {
    auto under = button("under", {200, 200});
    auto over = button("over", {200, 200});
    scene->addChild(under);
    scene->addChild(over);
    record(under);
    record(over);
    tap({200, 200});
    // Both buttons cover the same box; the one added last is on top and takes the touch, and its
    // default swallowing keeps it from the other.
    EXPECT_EQ(events, (std::vector<std::string>{"over:began", "over:ended", "over:click"}));
    events.clear();
    over->setSwallowTouches(false);
    tap({200, 200});
    // Each phase goes to both widgets, top one first, before the next phase starts, so the two
    // sequences interleave.
    EXPECT_EQ(events, (std::vector<std::string>{"over:began", "under:began", "over:ended", "over:click",
                                                "under:ended", "under:click"}));
}

TEST_F(WidgetTouchTest, ClippingContainerHidesTouchesOutsideIt) {
    auto clip = Layout::create();
    clip->setContentSize({100, 100});
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    auto b = button("half", {100, 50}, {100, 100});  // right half lies outside the clip
    clip->addChild(b);
    record(b);
    // The button spans x 50 to 150 and the container 0 to 100. At 120 the finger is over the
    // button but outside the clip; at 80 it is inside both.
    tap({120, 50});
    EXPECT_TRUE(events.empty());
    tap({80, 50});
    EXPECT_EQ(events.back(), "half:click");
}

TEST_F(WidgetTouchTest, AThrowingListenerIsLoggedAndTheWidgetGoesOn) {
    auto b = button("ok", {200, 200});
    scene->addChild(b);
    int clicks = 0;
    b->addClickEventListener([&](const Widget::Ptr&) {
        ++clicks;
        throw std::runtime_error("boom");
    });
    // The second tap shows that the first one's exception left the widget usable; the message
    // reaches logged through the fixture's log sink.
    tap({200, 200});
    tap({200, 200});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(b->isHighlighted());
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("boom"), std::string::npos);
}

TEST_F(WidgetTouchTest, ListenerMayRemoveItsWidget) {
    auto b = button("ok", {200, 200});
    scene->addChild(b);
    b->addClickEventListener([](const Widget::Ptr& s) { s->removeFromParent(); });
    std::weak_ptr<Button> weak = b;
    // Dropping the local pointer leaves the scene's tree holding the button, so when the listener
    // removes it nothing may keep it past the end of the tap.
    b.reset();
    tap({200, 200});
    EXPECT_TRUE(weak.expired());
    tap({200, 200});  // nothing left to hit
}

TEST_F(WidgetTouchTest, CheckBoxTogglesAndReports) {
    auto c = CheckBox::create("bg.png", "tick.png");
    c->setContentSize({40, 40});
    c->setPosition(100, 100);
    scene->addChild(c);
    std::vector<CheckBoxEventType> seen;
    c->addEventListener([&](const Widget::Ptr&, CheckBoxEventType t) { seen.push_back(t); });
    tap({100, 100});
    EXPECT_TRUE(c->isSelected());
    tap({100, 100});
    EXPECT_FALSE(c->isSelected());
    // Setting from code tells no one; a disabled box ignores taps.
    c->setSelected(true);
    c->setEnabled(false);
    tap({100, 100});
    EXPECT_TRUE(c->isSelected());
    EXPECT_EQ(seen, (std::vector<CheckBoxEventType>{CheckBoxEventType::Selected, CheckBoxEventType::Unselected}));
}

TEST_F(WidgetTouchTest, TextFieldFocusesOnTapAndTakesKeyboardText) {
    auto a = TextField::create("Your name");
    a->setContentSize({200, 40});
    a->setPosition(300, 300);
    a->setMaxLength(5);
    auto b = TextField::create("Other");
    b->setContentSize({200, 40});
    b->setPosition(300, 100);
    scene->addChild(a);
    scene->addChild(b);
    std::vector<TextFieldEventType> seen;
    a->addEventListener([&](const Widget::Ptr&, TextFieldEventType t) { seen.push_back(t); });

    EXPECT_FALSE(TextField::dispatchInsertText("x"));  // nothing focused
    EXPECT_EQ(a->getDisplayedText(), "Your name");
    tap({300, 300});
    EXPECT_TRUE(a->isFocused());
    // Length is counted in characters, not bytes, and the line break is dropped: 日本ab makes four,
    // leaving room for just the c of the next insert.
    EXPECT_TRUE(TextField::dispatchInsertText("日本\nab"));
    EXPECT_TRUE(TextField::dispatchInsertText("cdef"));  // only one character fits
    EXPECT_EQ(a->getString(), "日本abc");
    EXPECT_TRUE(TextField::dispatchDeleteBackward());
    EXPECT_EQ(a->getString(), "日本ab");
    a->setPasswordEnabled(true);
    EXPECT_EQ(a->getDisplayedText(), "****");

    tap({300, 100});  // focus moves
    EXPECT_FALSE(a->isFocused());
    EXPECT_TRUE(b->isFocused());
    TextField::dispatchInsertText("z");
    EXPECT_EQ(b->getString(), "z");
    EXPECT_TRUE(TextField::dispatchConfirm());
    EXPECT_FALSE(b->isFocused());
    // Listed are a's events alone. The cut-short insert still reports once, and the detach comes
    // from b taking the focus.
    EXPECT_EQ(seen, (std::vector<TextFieldEventType>{TextFieldEventType::AttachWithIME, TextFieldEventType::InsertText,
                                                     TextFieldEventType::InsertText, TextFieldEventType::DeleteBackward,
                                                     TextFieldEventType::DetachWithIME}));
    // A field that leaves the screen lets go of the keyboard.
    tap({300, 300});
    a->removeFromParent();
    EXPECT_FALSE(TextField::dispatchInsertText("q"));
}

TEST_F(WidgetTouchTest, TextSizesToItsTextAndWrapsInItsArea) {
    auto t = Text::create("abcd", "", 10);
    EXPECT_DOUBLE_EQ(t->getContentSize().width, 24);  // 0.6 em per character
    EXPECT_DOUBLE_EQ(t->getContentSize().height, 12);
    t->setString("aaaa bbbb cccc");
    // At 6 units a character a 50 wide line holds eight, so two four-letter words with their
    // space, 54 wide, do not fit. Height 0 lets the text grow to its three lines of 12.
    t->setTextAreaSize({50, 0});
    EXPECT_EQ(t->getLines(), (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
    EXPECT_DOUBLE_EQ(t->getContentSize().width, 50);
    EXPECT_DOUBLE_EQ(t->getContentSize().height, 36);
    t->setString("abcdefghijklmnop");  // one word too wide breaks inside it
    EXPECT_EQ(t->getLines().size(), 2u);
    EXPECT_EQ(t->getStringLength(), 16u);
}

TEST_F(WidgetTouchTest, BarsClampAndProgressTakesTheSpritesPlace) {
    auto bar = LoadingBar::create("bar.png", 150);
    EXPECT_EQ(bar->getPercent(), 100);
    bar->setPercent(-3);
    EXPECT_EQ(bar->getPercent(), 0);

    auto holder = Node::create();
    scene->addChild(holder);
    auto sprite = Sprite::create("atlas/coin.png");
    sprite->setName("progressSprite");
    sprite->setPosition(40, 50);
    sprite->setScale(2);
    holder->addChild(sprite, 3);
    // The bar takes parent, picture, position and z-order from the sprite and hides it instead of
    // removing it. Its size stays 16 x 8 despite the sprite's scale of 2.
    auto progress = ProgressBar::createInPlaceOf(sprite);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->getParent(), holder.get());
    EXPECT_EQ(progress->getPicture(), (Picture{"atlas/coin.png", false}));
    EXPECT_EQ(progress->getPosition(), Vec2(40, 50));
    EXPECT_EQ(progress->getLocalZOrder(), 3);
    EXPECT_EQ(progress->getContentSize(), Size(16, 8));  // the picture's pixels
    EXPECT_FALSE(sprite->isVisible());

    // The fill is animated by a progress-to action and stops with the node's actions.
    progress->setPercentage(0);
    progress->runAction(ProgressTo::create(0.5, 80));
    // Fifteen frames are half of the 0.5 second action, so the bar stands at 40 of 80.
    frames(15);
    EXPECT_NEAR(progress->getPercentage(), 40, 1e-6);
    frames(15);
    EXPECT_DOUBLE_EQ(progress->getPercentage(), 80);
    progress->runAction(ProgressTo::create(0.5, 0));
    frames(3);
    progress->stopAllActions();
    // Three of the thirty frames the action needs have run. Without the stop, the next thirty
    // would have brought the value to 0.
    const double held = progress->getPercentage();
    frames(30);
    EXPECT_DOUBLE_EQ(progress->getPercentage(), held);

    auto radial = RadialProgress::createInPlaceOf(nullptr);
    EXPECT_FALSE(radial);
}

TEST_F(WidgetTouchTest, DisplayWidgetsTakeTouchesOnlyWhenAsked) {
    const std::vector<std::pair<std::string, std::shared_ptr<Widget>>> kinds = {
        {"widget", Widget::create()},          {"image", ImageView::create("x.png")},
        {"text", Text::create("hello")},       {"bmfont", TextBMFont::create("1,000")},
        {"bar", LoadingBar::create("bar.png")}, {"layout", Layout::create()},
        {"rich", RichText::create()},
    };
    for (const auto& [name, w] : kinds) {
        w->setName(name);
        // A common centre anchor puts the 100 x 100 box around (500, 300) for all seven kinds, so
        // the same tap hits whichever is being tried.
        w->setIgnoreAnchorPointForPosition(false);
        w->setAnchorPoint({0.5, 0.5});
        scene->addChild(w);
        w->setContentSize({100, 100});
        w->setPosition(500, 300);
        record(w);
        tap({500, 300});
        EXPECT_TRUE(events.empty()) << name;
        w->setTouchEnabled(true);
        tap({500, 300});
        EXPECT_EQ(events, (std::vector<std::string>{name + ":began", name + ":ended", name + ":click"})) << name;
        events.clear();
        w->removeFromParent();
    }
}

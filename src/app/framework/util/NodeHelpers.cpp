/*
 * Free functions that read and change nodes through a NodeArg, along with small helpers for values
 * and colours. The size readers all end in SIZE, and the setters for one coordinate read the other
 * one back and pass both on. Scroll views and the nodes inside them are linked only by
 * SCROLL_EVENT_STATUS: SCROLL_HANDLER_SLIDE makes a scroll view write it, and addEventInScroll has
 * a node read it at the end of a touch. Greying keeps its state in node attributes.
 */
#include "app/framework/util/NodeHelpers.h"

#include "engine/input/TouchListener.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace app {

int SCROLL_EVENT_STATUS = 0;

core::Value CALC_3(const core::Value& test, const core::Value& a, const core::Value& b) {
    return (test.isBool() && test.asBool()) ? a : b;
}

core::Value EXTEND(core::Value target, const core::Value& source) {
    // A record extended by itself returns at once, so the loop never writes to the table it is
    // walking.
    if (!source.isRecord() || source.sameAs(target)) {
        return target;
    }
    for (const auto& [key, value] : source.entries()) {
        target.set(key, value);
    }
    return target;
}

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}
} // namespace

std::optional<RgbColor> TOCOLOR(const core::Value& text) {
    if (!text.isString()) {
        return std::nullopt;
    }
    std::string s = text.asString();
    if (s.size() != 6) {
        return std::nullopt;
    }
    auto channel = [&](std::size_t k) {
        // The first digit counts sixteen times: "FF8000" gives 16 * 15 + 15 = 255, 16 * 8 + 0 =
        // 128 and 0. The largest pair is 255, so the cast loses nothing.
        return static_cast<std::uint8_t>(16 * hexValue(s[k]) + hexValue(s[k + 1]));
    };
    return RgbColor{channel(0), channel(2), channel(4)};
}

bool SCROLL_EVENT_SLIDE(std::string_view eventName) {
    if (eventName == "began") {
        return true;
    }
    if (eventName == "moved") {
        SCROLL_EVENT_STATUS = -1;
    } else if (eventName == "ended") {
        SCROLL_EVENT_STATUS = 0;
    }
    return false;
}

bool NODE_EVENT_SCROLL_SLIDE(std::string_view eventName) {
    if (eventName != "ended") {
        return true;
    }
    // The mark is read here, not cleared. The node must therefore ask before the scroll view's own
    // "ended" sets the status back to 0, otherwise the end of a slide counts as a tap.
    return SCROLL_EVENT_STATUS == -1;
}

} // namespace app

// ---------------------------------------------------------------- nodes

namespace app {

namespace {

engine::Size layoutSize(const engine::Node& node) {
    if (auto* image = dynamic_cast<const engine::ImageView*>(&node)) {
        return image->getPicture().size();
    }
    if (auto* button = dynamic_cast<const engine::Button*>(&node)) {
        return button->getNormalFace().size();
    }
    if (auto* text = dynamic_cast<const engine::Text*>(&node)) {
        return text->getTextAreaSize();
    }
    return {};
}

} // namespace

engine::Size SIZE(NodeArg node) {
    if (!node) {
        return {};
    }
    const auto& size = node->getContentSize();
    // Both sides must be 0 for the fallback, so a content size of 100 x 0 is returned as it
    // stands.
    if (size.width == 0 && size.height == 0) {
        return layoutSize(*node.get());
    }
    return size;
}
double W(NodeArg node) {
    return SIZE(node).width;
}
double H(NodeArg node) {
    return SIZE(node).height;
}
double W2(NodeArg node) {
    return W(node) / 2;
}
double H2(NodeArg node) {
    return H(node) / 2;
}

void S_SIZE(NodeArg node, double w, double h) {
    if (node) {
        node->setContentSize({w, h});
    }
}
void S_W(NodeArg node, double w) {
    // The height comes through SIZE, so on a node whose content size is 0 x 0 the layout height is
    // written along with the new width: a button with an 80 x 40 face given width 100 becomes 100
    // x 40.
    S_SIZE(node, w, H(node));
}
void S_H(NodeArg node, double h) {
    S_SIZE(node, W(node), h);
}
void S_V(NodeArg node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

double X(NodeArg node) {
    return node ? node->getPositionX() : 0.0;
}
double Y(NodeArg node) {
    return node ? node->getPositionY() : 0.0;
}
engine::Vec2 XY(NodeArg node) {
    return node ? node->getPosition() : engine::Vec2{};
}
void S_XY(NodeArg node, double x, double y) {
    if (node) {
        node->setPosition(x, y);
    }
}
void S_X(NodeArg node, double x) {
    S_XY(node, x, Y(node));
}
void S_Y(NodeArg node, double y) {
    S_XY(node, X(node), y);
}
void S_XY_C(NodeArg node) {
    if (node && node->getParent()) {
        NodeArg parent = node->getParent();
        // With a parent 200 wide and a node 50 wide, x is 100 - 25 = 75, which leaves 75 free on
        // both sides.
        S_XY(node, W2(parent) - W2(node), H2(parent) - H2(node));
    }
}
void S_XY_C5(NodeArg node) {
    if (node && node->getParent()) {
        NodeArg parent = node->getParent();
        // The anchor is the node's middle here, so its own size is left out: a parent 200 wide
        // gives x = 100.
        S_XY(node, W2(parent), H2(parent));
    }
}

double AX(NodeArg node) {
    return node ? node->getAnchorPoint().x : 0.0;
}
double AY(NodeArg node) {
    return node ? node->getAnchorPoint().y : 0.0;
}
engine::Vec2 AXY(NodeArg node) {
    return node ? node->getAnchorPoint() : engine::Vec2{};
}
void S_AXY(NodeArg node, double ax, double ay) {
    if (node) {
        node->setAnchorPoint({ax, ay});
    }
}
void S_AX(NodeArg node, double ax) {
    S_AXY(node, ax, AY(node));
}
void S_AY(NodeArg node, double ay) {
    S_AXY(node, AX(node), ay);
}

void S_SCALE(NodeArg node, double s) {
    if (node) {
        node->setScale(s);
    }
}
void S_SCALE_X(NodeArg node, double sx) {
    if (node) {
        node->setScaleX(sx);
    }
}
void S_SCALE_Y(NodeArg node, double sy) {
    if (node) {
        node->setScaleY(sy);
    }
}
void S_SCALE_XY(NodeArg node, double sx, double sy) {
    if (node) {
        node->setScale(sx, sy);
    }
}

void addOnClick(NodeArg node, std::function<void(const engine::Touch&)> fn) {
    if (!node || !fn) {
        return;
    }
    auto listener = engine::TouchListener::create();
    // The listener lives in the node, so it must not hold the node itself.
    std::weak_ptr<engine::Node> weak = node->weak_from_this();
    listener->onTouchBegan = [](const engine::Touch&) { return true; };
    listener->onTouchEnded = [weak, fn = std::move(fn)](const engine::Touch& touch) {
        // The lock yields nothing once the node is gone, and otherwise keeps the node alive until
        // fn returns.
        auto self = weak.lock();
        if (self && self->hitTest(touch.location)) {
            fn(touch);
        }
    };
    node->addTouchListener(listener);
}

void addEventInScroll(NodeArg node, std::function<void(const engine::Touch&)> fn) {
    if (!node || !fn) {
        return;
    }
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [](const engine::Touch&) { return NODE_EVENT_SCROLL_SLIDE("began"); };
    listener->onTouchMoved = [](const engine::Touch&) { NODE_EVENT_SCROLL_SLIDE("moved"); };
    listener->onTouchEnded = [fn = std::move(fn)](const engine::Touch& touch) {
        // The slide status is shared, so a slide in any scroll view with the handler holds this
        // tap back, not just one in the view around the node.
        if (!NODE_EVENT_SCROLL_SLIDE("ended")) {
            fn(touch);
        }
    };
    node->addTouchListener(listener);
}

void SET_TEXT_GRAY_STATE(NodeArg node, bool on) {
    if (!node) {
        return;
    }
    if (on) {
        engine::Color3 c = node->getColor();
        // The colour is stored before setColor overwrites it, as the off branch has no other
        // source for it.
        node->setAttribute("srcColor", core::Value::record({{"r", c.r}, {"g", c.g}, {"b", c.b}}));
        // The weights add up to 1, so white stays 255: the sum is only a hair
        // under it in floating point.
        double weighted = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
        // Pure red gives 0.299 * 255 = 76.245 and so 76. The 1e-9 makes up for white's rounding
        // loss before the floor, and min keeps the result within a byte.
        auto grey = static_cast<std::uint8_t>(std::min(255.0, std::floor(weighted + 1e-9)));
        node->setColor({grey, grey, grey});
        return;
    }
    core::Value kept = node->getAttribute("srcColor");
    if (kept.isRecord()) {
        auto channel = [&](const char* k) { return static_cast<std::uint8_t>(kept.getInt(k)); };
        node->setColor({channel("r"), channel("g"), channel("b")});
    }
}

} // namespace app

namespace app {

void SET_WIDGET_GRAY_STATE(NodeArg node, bool on) {
    if (!node) {
        return;
    }
    // No kind of ours switches its renderer's state, so texts come first.
    if (dynamic_cast<engine::Text*>(node.get())) {
        SET_TEXT_GRAY_STATE(node, on);
    } else if (dynamic_cast<engine::Widget*>(node.get()) || dynamic_cast<engine::Sprite*>(node.get())) {
        node->setAttribute("grayState", on);
    }
    // Children are visited whatever the node's own kind is, so widgets under a plain container are
    // reached too.
    for (const auto& child : node->getChildren()) {
        SET_WIDGET_GRAY_STATE(child, on);
    }
}

void SCROLL_HANDLER_SLIDE(NodeArg scrollView) {
    // A cast of a null pointer gives null, so the one test below covers an absent node and a node
    // of another kind.
    auto* view = dynamic_cast<engine::ScrollView*>(scrollView.get());
    if (!view) {
        return;
    }
    view->addEventListener([](const engine::Widget::Ptr&, engine::ScrollEventType type) {
        switch (type) {
        case engine::ScrollEventType::ScrollingBegan: SCROLL_EVENT_SLIDE("began"); break;
        case engine::ScrollEventType::Scrolling: SCROLL_EVENT_SLIDE("moved"); break;
        case engine::ScrollEventType::ScrollingEnded: SCROLL_EVENT_SLIDE("ended"); break;
        default: break;
        }
    });
}

} // namespace app

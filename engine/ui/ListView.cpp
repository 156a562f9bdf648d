/*
 * Stacks items inside a scroll view's inner container. items_ holds the order and the container
 * holds the same widgets as children, so adding or removing an item changes both and then runs
 * doLayout. The layout sizes the container from the items first and places them second, since a
 * vertical list counts down from the container's top edge.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<ListView> ListView::create() {
    return std::make_shared<ListView>();
}

void ListView::pushBackCustomItem(const Widget::Ptr& item) { insertCustomItem(item, items_.size()); }

void ListView::insertCustomItem(const Widget::Ptr& item, std::size_t index) {
    // Null and already listed items are ignored, so an item never has two indices.
    if (!item || getIndex(item) >= 0) return;
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<long>(index), item);
    getInnerContainer()->addChild(item);
    doLayout();
}

void ListView::removeItem(std::size_t index) {
    if (index >= items_.size()) return;
    // A copy, because after the erase a reference into the vector would no longer name this item.
    Widget::Ptr item = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    item->removeFromParent();
    doLayout();
}

bool ListView::removeCustomItem(const Widget::Ptr& item) {
    const long index = getIndex(item);
    if (index < 0) return false;
    removeItem(static_cast<std::size_t>(index));
    return true;
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
    // The list is emptied before the items are detached, so items_ no longer names them while they
    // leave; the local vector keeps them alive through the loop.
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items) item->removeFromParent();
    doLayout();
}

void ListView::removeAllChildren(bool cleanup) {
    items_.clear();
    ScrollView::removeAllChildren(cleanup);
    doLayout();
}

Widget::Ptr ListView::getItem(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }

long ListView::getIndex(const Widget::Ptr& item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void ListView::setItemsMargin(double margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setGravity(ListGravity g) {
    gravity_ = g;
    doLayout();
}

void ListView::setContentSize(const Size& s) {
    ScrollView::setContentSize(s);
    doLayout();
}

void ListView::doLayout() {
    const bool vertical = getDirection() != ScrollDirection::Horizontal;
    const Size view = getContentSize();
    // Item boxes as drawn (scale included).
    auto boxOf = [](const Widget& w) {
        return Size{w.getContentSize().width * std::fabs(w.getScaleX()),
                    w.getContentSize().height * std::fabs(w.getScaleY())};
    };
    double total = 0;
    // Margins go between items only: three items 20 high with a margin of 5 give 20 + 5 + 20 + 5 +
    // 20 = 70.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Size b = boxOf(*items_[i]);
        total += vertical ? b.height : b.width;
        if (i + 1 < items_.size()) total += margin_;
    }
    setInnerContainerSize(vertical ? Size{view.width, total} : Size{total, view.height});
    // Read back from the container, so that items are placed against the size it really has.
    const Size inner = getInnerContainerSize();

    // With an inner height of 70, the first item 20 high has its lower edge at 50 and, after a
    // margin of 5, the next has it at 25.
    double cursor = vertical ? inner.height : 0;
    for (const auto& item : items_) {
        const Size b = boxOf(*item);
        Vec2 lowerLeft;
        // Distance from the start edge across the list: for room 100 and extent 40 it is 0, 30 or
        // 60.
        auto across = [&](double room, double extent) {
            switch (gravity_) {
            case ListGravity::Start: return 0.0;
            case ListGravity::Center: return (room - extent) / 2;
            case ListGravity::End: return room - extent;
            }
            return 0.0;
        };
        if (vertical) {
            cursor -= b.height;
            lowerLeft = {across(inner.width, b.width), cursor};
            cursor -= margin_;
        } else {
            // Across a horizontal list, "start" is the top.
            const double fromTop = across(inner.height, b.height);
            // Turns the distance from the top into a lower edge: height 100 and item 40 give y =
            // 60 for Start and 0 for End.
            lowerLeft = {cursor, inner.height - fromTop - b.height};
            cursor += b.width + margin_;
        }
        // The position is that of the anchor point, so the anchor's share of the scaled box is
        // added to the lower left corner.
        const Vec2 anchorOffset = item->isIgnoreAnchorPointForPosition()
                                      ? Vec2{}
                                      : Vec2{item->getAnchorPoint().x * b.width, item->getAnchorPoint().y * b.height};
        item->setPosition(lowerLeft + anchorOffset);
    }
}

}  // namespace engine

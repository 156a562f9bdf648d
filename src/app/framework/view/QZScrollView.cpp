/*
 * Lays out a grid and fills it with cells one frame at a time. setLayoutSize and the length
 * setters lead to measure, which turns the layout into columns, rows and an inner size.
 * commitProperties schedules fillStep, which builds or refreshes the cell at fillCounter_ through
 * createItemRenderers and afterwards trims the surplus. Cells live in itemsList_ by position and
 * placeItem works out each place from the measured layout, so no cell is built until a layout is
 * set.
 */
#include "app/framework/view/QZScrollView.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/framework/util/NodeHelpers.h"
#include "app/game/util/Notify.h"

#include <cmath>
#include <cstdint>

namespace app {

namespace {

// Counts up from 1 across all views, so no two views share a listener tag.
std::uint64_t nextViewNumber() {
    static std::uint64_t counter = 0;
    return ++counter;
}

} // namespace

QZScrollView::QZScrollView() : listenerTag_("QZScrollView#" + std::to_string(nextViewNumber())) {
    setScrollBarEnabled(true);
    setBounceEnabled(true);
}

QZScrollView::Ptr QZScrollView::create(ItemRenderFactory itemRender) {
    auto view = std::make_shared<QZScrollView>();
    view->itemRender_ = std::move(itemRender);
    return view;
}

// Cells already built stay where they are until a fill or addItem places them again.
void QZScrollView::setLayoutSize(const ScrollViewLayout& layout) {
    layout_ = layout;
    measure();
}

void QZScrollView::measure() {
    // A length set before the layout is not lost: setLayoutSize measures again and reads it then.
    if (!layout_) {
        return;
    }
    ScrollViewLayout& l = *layout_;
    direction = l.direction == engine::ScrollDirection::Vertical ? engine::ScrollDirection::Vertical
                                                                 : engine::ScrollDirection::Horizontal;
    l.direction = direction;
    setDirection(direction);
    const double viewW = l.viewRect.size.width;
    const double viewH = l.viewRect.size.height;
    setContentSize({viewW, viewH});
    const double itemW = l.itemSize.width;
    const double itemH = l.itemSize.height;

    if (direction == engine::ScrollDirection::Vertical) {
        if (l.autoTable) {
            l.cellCount = itemW > 0 ? static_cast<int>(std::floor(viewW / itemW)) : 1;
        }
        // A cell wider than the view floors to 0 columns, and both the row count below and
        // placeItem divide by this number.
        l.cellCount = std::max(1, l.cellCount);
        if (l.autoGap) {
            // n columns have n + 1 gaps, counting both edges: a 320 wide view with 100 wide cells
            // gets 3 columns and gaps of (320 - 300) / 4 = 5.
            l.widthGap = (viewW - l.cellCount * itemW) / (l.cellCount + 1);
            l.heightGap = l.widthGap;
        }
        // Rounds up so that a partly filled row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3
        // rows, and 0 cells give 0.
        l.rowCount = (cellTotal() + l.cellCount - 1) / l.cellCount;
        const double innerH = std::max(viewH, (itemH + l.heightGap) * l.rowCount + l.heightGap);
        setInnerContainerSize({viewW, innerH});
    } else {
        // One column per item keeps positions 1 to len in row 0 when placeItem divides; the floor
        // of 1 avoids a division by zero for an empty list.
        l.cellCount = std::max(1, len);
        setInnerContainerSize({(itemW + l.widthGap) * len, viewH});
    }
}

void QZScrollView::setDataProvider(const core::Value& list) {
    dataProvider_ = list.isList() ? list : core::Value::list();
    setLen(static_cast<int>(dataProvider_.size()));
    commitProperties();
}

void QZScrollView::setLen(int n) {
    if (n != len) {
        len = n;
        measure();
    }
}

void QZScrollView::setMinLen(int n) {
    if (n != leastLen) {
        leastLen = n;
        if (leastLen > len) {
            measure();
        }
    }
}

void QZScrollView::stopFill() {
    // With no fill running the callback is kept, so one set just before setDataProvider serves the
    // fill that call starts. One set during a fill is dropped when another fill replaces it.
    if (functionsHandler_ != 0) {
        unschedule(functionsHandler_);
        functionsHandler_ = 0;
        finishAllFuncsCallback_ = nullptr;
    }
}

void QZScrollView::commitProperties() {
    stopFill();
    fillCounter_ = 1;
    // Node-owned, so the entry cannot outlive the view; `this` is safe inside.
    functionsHandler_ = scheduleUpdate([this](double) { fillStep(); });
}

void QZScrollView::fillStep() {
    if (fillCounter_ <= cellTotal()) {
        // Counted first: a cell that fails on its item is skipped, not retried every frame.
        createItemRenderers(fillCounter_++);
        return;
    }
    // The counter now stays still, because each removal moves the later cells down: with 3 items
    // and 5 cells, position 4 is removed on two successive frames.
    if (fillCounter_ <= static_cast<int>(itemsList_.size())) {
        removeItem(fillCounter_);
        return;
    }
    unschedule(functionsHandler_);
    functionsHandler_ = 0;
    if (finishAllFuncsCallback_) {
        // The handle is already cleared and the callback moved out, so the callback may start a
        // new fill or set a new callback without either being wiped here.
        auto done = std::move(finishAllFuncsCallback_);
        finishAllFuncsCallback_ = nullptr;
        done();
    }
}

void QZScrollView::createItemRenderers(int i) {
    if (i < 1 || !layout_) {
        return;
    }
    IScrollViewItemRender::Ptr render = getItemsByIndex(i);
    if (!render) {
        render = itemRender_ ? itemRender_() : nullptr;
        if (!render) {
            Debug::logError("QZScrollView: no item renderer for position %d", i);
            return;
        }
        // Handed over only when a cell is built, so a listener set later does not reach the cells
        // that already exist.
        if (itemClicklistener_) {
            render->setClickListener(itemClicklistener_);
        }
        getInnerContainer()->addChild(render);
        itemsList_.push_back(render);
        // The new cell takes the next free position, not the one asked for: asked for 5 with two
        // cells kept, it becomes cell 3 and shows item 3.
        i = static_cast<int>(itemsList_.size());
    }
    placeItem(i);
    render->setIndex(i);
    // Positions beyond the list, which setMinLen can ask for, get an empty value.
    render->setInfo(i <= static_cast<int>(dataProvider_.size()) ? dataProvider_.at(i - 1) : core::Value());
}

void QZScrollView::placeItem(int i) {
    auto render = getItemsByIndex(i);
    if (!render || !layout_) {
        return;
    }
    const ScrollViewLayout& l = *layout_;
    const double innerH = getInnerContainerSize().height;
    const int column = (i - 1) % l.cellCount;
    const int row = (i - 1) / l.cellCount;
    const double x = l.widthGap + column * (l.widthGap + l.itemSize.width) + W(render) * AX(render) + 3;
    // Rows are counted down from the top of the inner container, so a change of its height moves
    // every cell. With 3 columns, 100 by 100 cells and gaps of 5, position 5 is column 1, row 1:
    // its slot starts at x = 110 and its lower edge lies 210 below the top.
    const double y = innerH - (row + 1) * (l.heightGap + l.itemSize.height) + H(render) * AY(render);
    render->setPosition(x, y);
}

void QZScrollView::removeAllItem() {
    for (const auto& render : itemsList_) {
        render->removeFromParent(true);
    }
    itemsList_.clear();
}

void QZScrollView::changeItemRender(ItemRenderFactory render) {
    // Fills reuse cells by position, so cells of the old kind would stay if they were not removed
    // first. The new kind appears with the next fill.
    removeAllItem();
    itemRender_ = std::move(render);
}

core::Value QZScrollView::getDataProviderByIndex(int i) const {
    if (i < 1 || i > static_cast<int>(dataProvider_.size())) {
        return {};
    }
    return dataProvider_.at(static_cast<std::size_t>(i - 1));
}

IScrollViewItemRender::Ptr QZScrollView::getItemsByIndex(int i) const {
    if (i < 1 || i > static_cast<int>(itemsList_.size())) {
        return nullptr;
    }
    return itemsList_[static_cast<std::size_t>(i - 1)];
}

void QZScrollView::updateItem(int i, const core::Value& data) {
    auto render = getItemsByIndex(i);
    if (!render) {
        return;
    }
    // A cell beyond the end of the list still shows the data, but nothing is stored for it.
    if (i <= static_cast<int>(dataProvider_.size())) {
        dataProvider_.setAt(static_cast<std::size_t>(i - 1), data);
    }
    render->setInfo(data);
}

void QZScrollView::addItem(const core::Value& item) {
    if (!dataProvider_.isList()) {
        dataProvider_ = core::Value::list();
    }
    dataProvider_.push(item);
    // Measures again when the length changes, which has to happen before the loop below reads the
    // new inner height.
    setLen(static_cast<int>(dataProvider_.size()));
    // The inner height may have grown: the cells already built move with it.
    for (int i = 1; i <= static_cast<int>(itemsList_.size()); ++i) {
        placeItem(i);
    }
    createItemRenderers(len);
}

void QZScrollView::removeItem(int i) {
    auto render = getItemsByIndex(i);
    if (!render) {
        return;
    }
    // The cells behind the gap keep their old place and index until the next fill visits them.
    itemsList_.erase(itemsList_.begin() + (i - 1));
    render->removeFromParent(true);
}

void QZScrollView::onEnter() {
    commitProperties();
    // shared_from_this needs the view to be owned by a shared_ptr, as create arranges. The
    // listener holds it weakly, so it does not keep the view alive.
    std::weak_ptr<QZScrollView> weak = std::static_pointer_cast<QZScrollView>(shared_from_this());
    Notify::addListener(
        EventNames::MsgEvent_IsHandleTouchMove,
        [weak](const std::string&, const core::Value& data) {
            auto self = weak.lock();
            if (self && data.isBool()) {
                self->setTouchEnabled(data.asBool());
            }
        },
        listenerTag_);
}

void QZScrollView::onExit() {
    stopFill();
    Notify::removeListenerWithTag(listenerTag_);
}

} // namespace app

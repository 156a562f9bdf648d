#pragma once
// QZScrollView: a scrolling grid of cells over a list of data items.
//
// The caller gives a layout (visible rectangle, direction, cell size, gaps)
// and a data list; the view measures the grid, then fills it over frames:
// one cell built or updated per frame, starting on the next frame, then one
// surplus cell removed per frame, then the one-shot completion callback. A
// fill of n items with s surplus cells takes n + s + 1 frames. Cells are
// kept by position and reused by every later fill, so giving the list again
// updates the cells in place (setInfo is called again even when the item
// did not change).
//
// Positions are 1-based, as the cells' setIndex sees them. Row 1 is at the
// top of the scrolled content; a row fills left to right. Every cell sits 3
// units right of its grid slot.
//
// The data list is the caller's own list (not copied): change items in
// place and call invalidate.
//
// While on the scene the view listens to MsgEvent_IsHandleTouchMove (a
// boolean switching its touch handling) under a tag of its own, so one
// view's exit leaves the other views' listeners in place. Entering the
// scene starts a fill; leaving it stops a running fill and drops its
// completion callback.

#include "app/framework/view/IScrollViewItemRender.h"
#include "core/Value.h"
#include "engine/scene/Rect.h"
#include "engine/scene/Size.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScrollViewLayout {
    engine::Rect viewRect;  // its width and height are the visible size
    // Anything but vertical scrolls horizontally.
    engine::ScrollDirection direction = engine::ScrollDirection::Vertical;
    engine::Size itemSize{50, 50};
    bool autoTable = true;  // vertical: columns from the width
    int cellCount = 3;      // columns (vertical); the list length (horizontal)
    int rowCount = 3;       // computed (vertical)
    bool autoGap = true;    // vertical: equal gaps
    double widthGap = 0;    // between cells and at both edges
    double heightGap = 0;   // between rows and at the top and bottom
};

class QZScrollView : public engine::ScrollView {
public:
    using Ptr = std::shared_ptr<QZScrollView>;
    using ItemRenderFactory = std::function<IScrollViewItemRender::Ptr()>;

    static Ptr create(ItemRenderFactory itemRender);
    template <typename T>
    requires std::derived_from<T, IScrollViewItemRender>
    static Ptr create() {
        return create([] { return std::make_shared<T>(); });
    }

    QZScrollView();
    std::string kindName() const override { return "QZScrollView"; }

    // Keeps the layout and measures at once; give it before the first list.
    void setLayoutSize(const ScrollViewLayout& layout);
    // The layout with the computed columns, rows and gaps; none before setLayoutSize.
    const std::optional<ScrollViewLayout>& getLayout() const { return layout_; }

    // Keeps the list (absent counts as empty), updates the length and starts a fill.
    void setDataProvider(const core::Value& list);
    const core::Value& getDataProvider() const { return dataProvider_; }
    void invalidate() { commitProperties(); }

    // Removes every cell (stopping their actions and timers); the list, the
    // length and a running fill stay.
    void removeAllItem();
    void changeItemRender(ItemRenderFactory render);
    void setItemRenderClick(IScrollViewItemRender::ClickListener listener) { itemClicklistener_ = std::move(listener); }
    void setLen(int n);
    void setMinLen(int n);
    int getLen() const { return len; }

    // 1-based; absent / none outside the list.
    core::Value getDataProviderByIndex(int i) const;
    const std::vector<IScrollViewItemRender::Ptr>& getItemsList() const { return itemsList_; }
    IScrollViewItemRender::Ptr getItemsByIndex(int i) const;
    // Puts data at i and hands it to the cell at i; nothing without a cell there.
    void updateItem(int i, const core::Value& data);
    // Appends the item, lengthens the grid and builds its cell at once.
    void addItem(const core::Value& item);
    // Removes the cell at i (later cells move down one position); the list stays.
    void removeItem(int i);

    void setFinishFunctionCallback(std::function<void()> handler) { finishAllFuncsCallback_ = std::move(handler); }
    bool isFilling() const { return functionsHandler_ != 0; }
    // The tag of this view's event listeners.
    const std::string& getListenerTag() const { return listenerTag_; }

    void onEnter() override;
    void onExit() override;

private:
    void measure();
    void commitProperties();
    void stopFill();
    void fillStep();
    void createItemRenderers(int i);
    void placeItem(int i);
    int cellTotal() const { return std::max(len, leastLen); }

    ItemRenderFactory itemRender_;
    std::vector<IScrollViewItemRender::Ptr> itemsList_;
    core::Value dataProvider_ = core::Value::list();
    int len = 0;
    int leastLen = 0;
    std::optional<ScrollViewLayout> layout_;
    engine::ScrollDirection direction = engine::ScrollDirection::Vertical;
    IScrollViewItemRender::ClickListener itemClicklistener_;
    engine::TimerHandle functionsHandler_ = 0;
    std::function<void()> finishAllFuncsCallback_;
    int fillCounter_ = 1;
    std::string listenerTag_;
};

} // namespace app

#pragma once
// Card: one symbol cell of a reel, drawing one strip row as an icon from the
// machine's symbol atlas.
//
// Geometry. The cell's anchor is its bottom centre and its size is the
// `width` x `height` of its options. The icon sits at z-order 10 inside it,
// anchored at the options' `anchorpoint` and placed at (width / 2,
// height x anchor y), except the tall wild (symbol 11), which stands on the
// bottom edge (anchor y 0) and reaches up over the cells above. Among its
// siblings the cell is drawn by the row's display_zorder.
//
// The cell owns a copy of its row, so marking it (a hold list turning it
// into a wild) never reaches the strip. It draws lazily: setting options or a
// row raises a flag and invalidate() rebuilds what changed. A frame missing
// from the atlas gives no icon; the cell then answers as a cell without one.
//
// Leaving the display (its screen scrolls off, a cascade removes it) drops
// the icon and the row.
//
// `pointer` names the cell that draws the tall wild covering this one. It is
// a weak reference: a cell that goes can never be reached through it, and
// the screen clears it when the run ends, on a new row and after a cascade.

#include "app/framework/view/IScrollViewItemRender.h"
#include "core/Value.h"
#include "engine/scene/Size.h"
#include "engine/scene/Sprite.h"

#include <memory>
#include <string>

namespace app {

class Card : public IScrollViewItemRender {
public:
    using Ptr = std::shared_ptr<Card>;

    // The symbol drawn from the bottom of its cell over the cells above.
    static constexpr std::int64_t kTallWildId = 11;
    static constexpr int kIconZOrder = 10;

    // `options` may be absent: the defaults then serve.
    static Ptr create(const core::Value& options = {});
    // The defaults a cell starts from: scale 1, 150 x 120, anchor
    // {0.5, 0.5}, the common symbol atlas.
    static core::Value defaultOptions();

    Card();
    std::string kindName() const override { return "Card"; }

    // --- Virtual operations, in slot order ---------------------------------
    // The defaults with the given keys laid over them.
    virtual void setOptions(const core::Value& options);
    // A record: the cell takes a copy of it and redraws. Anything else: the
    // cell drops its row and its icon.
    virtual void setConf(const core::Value& conf);
    // The icon grows to 1.2 in 0.2 s and returns to 1.0 in 0.2 s.
    virtual void runWinAnimation();
    // A new row for a cell on the display (the wild conversion).
    virtual void replace(const core::Value& conf);
    // Lays the cell out from its options.
    virtual void init();
    virtual void invalidate();
    virtual void doRender();
    // The row's display_zorder, 0 when absent.
    virtual int getDisplayZOrder() const;
    // The icon's size; 0 x 0 without one.
    virtual engine::Size getCardSize() const;
    virtual void showCardIcon(bool visible);
    virtual std::shared_ptr<engine::Sprite> getCardIcon() const { return iconSprite; }
    void setIndex(int index) override { index_ = index; }
    int getIndex() const override { return index_; }
    void onEnter() override {}
    void onExit() override { destroy(); }
    virtual void destroy();

    // --- Tall-wild run ------------------------------------------------------
    Ptr getPointer() const { return pointer.lock(); }
    void setPointer(const Ptr& cell) { pointer = cell; }
    void clearPointer() { pointer.reset(); }

    const core::Value& getConf() const { return conf; }
    bool hasConf() const { return conf.isRecord(); }
    std::int64_t symbolId() const { return conf.getInt("symbol_id"); }
    std::int64_t symbolType() const { return conf.getInt("symbol_type"); }

    core::Value options;
    core::Value conf;
    std::shared_ptr<engine::Sprite> iconSprite;
    bool isInfoChange = false;
    bool isOptionChange = false;
    int row = 0;
    int col = 0;

protected:
    std::weak_ptr<Card> pointer;
    int index_ = -1;

private:
    void buildIcon();
};

} // namespace app

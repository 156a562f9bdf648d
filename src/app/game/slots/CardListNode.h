#pragma once
// CardListNode: one screen of a reel, a column of symbol cells exactly as
// tall as the reel's window, holding the rows the strip handed out for one
// screen or the result rows.
//
// Geometry in the screen's own space: its anchor is its bottom centre and it
// is width x (rows x cell height) large; cell i (1 = bottom) stands with its
// bottom centre at (width / 2, (i - 1) x cell height). Each cell's `row` is i
// and its `col` the reel's id.
//
// Tall wilds. A run of tall-wild cells (symbol 11) is drawn by its bottom
// cell, whose icon reaches up over the others: the cells above it hide their
// icons and point at it. Every other cell shows its icon and points nowhere.
//
// Cascades. removeCard leaves a gap (the cell leaves the display); playDrop
// closes the gaps with the survivors, bottom first, and drops the new rows in
// from above the screen: every cell falls to its place in 0.2 s, dips 10 px
// in 0.1 s and comes back in 0.1 s, so the column lands together 0.4 s after
// the drop began; then the reel counts as at rest again. A drop must bring
// exactly one new row per gap: any other count is refused and logged, and the
// screen stays as it was.

#include "app/game/slots/Card.h"
#include "core/Value.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

class SlotUnit;

class CardListNode : public engine::Widget {
public:
    using Ptr = std::shared_ptr<CardListNode>;

    // The tag of the result screen on which the reel is to stop.
    static constexpr int kResultTag = 100001;
    static constexpr double kDropFall = 0.2;
    static constexpr double kDropDip = 0.1;
    static constexpr double kDropDipDepth = 10;

    // `unit` may be null for a screen outside any reel (column 0, and a drop
    // then tells no reel it ended). `reelOptions` are the reel's options.
    static Ptr create(const std::shared_ptr<SlotUnit>& unit, const std::vector<core::Value>& rows,
                      const core::Value& reelOptions);

    CardListNode() = default;
    std::string kindName() const override { return "CardListNode"; }

    // --- Virtual operations, in slot order ---------------------------------
    // One cell per row, the screen sized to them, then the tall-wild merge.
    virtual void setConf(const std::vector<core::Value>& rows);
    // The `pos` of the bottom row; 0 when it is gone.
    virtual std::int64_t getFrontCardPos() const;
    virtual void adjustView();
    // Closes the gaps with these new rows (bottom first). False when the
    // count differs from the number of gaps.
    virtual bool playDrop(const std::vector<core::Value>& rows);
    // Removes the cell of that row from the display and leaves a gap; a gap
    // or a row out of range is left alone.
    virtual void removeCard(int row);
    // The cell of that row; null for a gap or a row out of range.
    virtual Card::Ptr getCard(int row) const;
    // The same: the cell itself, also when a tall wild covers it.
    virtual Card::Ptr getCardWithWild(int row) const;
    // The largest display_zorder of the cells, 0 at least.
    virtual int getDisplayZOrder() const;
    // One log line: "symbol:pos," per row, "1" for a gap.
    virtual void dump() const;

    // Stops a running drop at once: the cells stand at their places and the
    // end of the drop never comes. (The reel's own stop of the screen's
    // moves is stopAllActions.)
    void stopDrop();

    int rowCount() const { return static_cast<int>(cardList.size()); }
    int gapCount() const;
    double cellHeight() const { return cellHeight_; }
    // The rows bottom first; absent for a gap.
    const std::vector<core::Value>& getConfList() const { return confList; }
    const std::vector<Card::Ptr>& getCardList() const { return cardList; }
    const core::Value& getCellOptions() const { return options; }
    const core::Value& getWildIds() const { return wild_id; }

    // Whether the rows are the strip's stop rows (whatever the tag says).
    bool isResult() const { return isResult_; }
    void setResult(bool on) { isResult_ = on; }

protected:
    void buildCellOptions(const core::Value& reelOptions);
    Card::Ptr makeCell(const core::Value& row);
    engine::Vec2 cellPlace(int row) const;
    void dropEnded();

    std::vector<core::Value> confList;
    std::vector<Card::Ptr> cardList;
    std::weak_ptr<SlotUnit> unit;
    int col_ = 0;
    core::Value wild_id;
    core::Value options;
    double width_ = 0;
    double cellHeight_ = 0;
    double builtHeight_ = 0;
    bool isResult_ = false;
};

} // namespace app

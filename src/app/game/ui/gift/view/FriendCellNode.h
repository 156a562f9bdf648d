#pragma once
// The 440 x 100 renderer of both friend pickers' lists. It shows the row
// widget that the picker built for the entry it is given: a row that is not
// that entry's is dropped, the entry's row is adopted (centred) when none is
// held, and the row draws the entry. Redrawing the same entry keeps the row.

#include "app/framework/view/IScrollViewItemRender.h"
#include "app/game/ui/gift/model/FriendEntry.h"

namespace app {

class FriendCellNode : public IScrollViewItemRender {
public:
    static constexpr double kWidth = 440;
    static constexpr double kHeight = 100;

    FriendCellNode();
    std::string kindName() const override { return "FriendCellNode"; }

    void setInfo(const core::Value& data) override;
    core::Value getInfo() const override { return mInfo; }
    void setIndex(int index) override { mIndex = index; }
    int getIndex() const override { return mIndex; }

    // The row it shows, or none.
    engine::Widget::Ptr row() const { return mRow.lock(); }

private:
    core::Value mInfo;
    int mIndex = -1;
    // The row is a child (owned as such); held here only to recognise it.
    std::weak_ptr<engine::Widget> mRow;
};

} // namespace app

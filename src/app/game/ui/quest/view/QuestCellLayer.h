#pragma once
// QuestCellLayer: what the daily and the game quest cells do alike. A cell
// is built with {index}, the number of its record in the window's list for
// its kind (QuestControl::getQuest with the cell's sign), and drawn once,
// when it first enters the list, from that record and the quest's
// user_task row; a cell whose record or row is missing keeps the layout as
// it is. Its collect button ("collectBtn", onClickCollectCallback) asks the
// window to collect the quest with the cell's sign; the coins start there.

#include "app/framework/view/BasePanel.h"
#include "core/Value.h"

#include <memory>

namespace app {

class QuestControl;
struct QuestRecord;

class QuestCellLayer : public BasePanel {
public:
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickCollectCallback", &QuestCellLayer::onClickCollectCallback);
    }

    void onClickCollectCallback(const engine::Widget::Ptr& sender);

    int getIndex() const;

protected:
    // 1 daily, 2 game (QuestControl::kDailySign, kGameSign).
    explicit QuestCellLayer(int sign) : mSign(sign) {}

    void onCreate() final;
    void onDestroy() override {}
    // Draws the cell from its record and the record's user_task row.
    virtual void draw(const QuestRecord& quest, const core::Value& row) = 0;

private:
    const QuestRecord* record() const;
    std::shared_ptr<QuestControl> questControl() const;

    const int mSign;
    bool mCreated = false;
};

} // namespace app

#pragma once
// What the two friend pickers' panels share: the friend list, a grid scroll
// view of 440 x 100 FriendCellNode renderers built over the layout's
// "listview_content" frame (which, shown alone, is the guest's placeholder
// with its connect button), the select-all box "cb_select_all", and the
// close and connect buttons.
//
// The select-all box is a check box with a listener of its own, not a
// layout button: it makes no sound and works under the touch lock.

#include "app/framework/view/BasePanel.h"
#include "app/framework/view/QZScrollView.h"
#include "app/game/ui/gift/model/FriendEntry.h"
#include "engine/ui/CheckBox.h"

#include <memory>
#include <vector>

namespace app {

class FriendPickerPanel : public BasePanel {
public:
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onConnectFBCallback", &FriendPickerPanel::onConnectFBCallback);
        h.add("onClickCloseCallback", &FriendPickerPanel::onClickCloseCallback);
    }

    // A guest sees the placeholder (and no select-all box); anyone else the
    // friend list.
    virtual void refreshView(bool isGuest);
    // The list takes the entries (none is an empty list); the select-all box
    // is enabled exactly when there are some, its tick left as it is.
    virtual void fillData(const std::vector<FriendEntry::Ptr>& entries);
    // Every renderer goes, with its row.
    void clearQZScrollView();
    // Ticks the select-all box exactly when every listed entry is selected.
    void checkSelectAll();
    void onSelectAllCallback(const engine::Widget::Ptr& sender, engine::CheckBoxEventType type);

    void onConnectFBCallback(const engine::Widget::Ptr& sender);
    void onClickCloseCallback(const engine::Widget::Ptr& sender);

    // The entries the list holds, in list order.
    std::vector<FriendEntry::Ptr> listedEntries() const;
    QZScrollView::Ptr friendList() const { return mFriendList; }
    std::shared_ptr<engine::CheckBox> selectAllBox() const;

protected:
    void onCreate() override;

private:
    QZScrollView::Ptr mFriendList;
};

} // namespace app

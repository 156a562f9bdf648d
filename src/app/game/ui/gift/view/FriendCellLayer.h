#pragma once
// The row of a friend picker: the friend's picture ("spr_avatar", or a
// picture from the friend's address placed on it), name ("lbl_name") and
// tick box ("cb_select"). One picture widget per row, kept across redraws:
// drawing the row again for the same address changes nothing.
//
// The row refers to its entry weakly (the entry owns the row).

#include "app/framework/view/BasePanel.h"
#include "app/game/ui/gift/model/FriendEntry.h"
#include "engine/ui/CheckBox.h"

#include <memory>
#include <string>

namespace qz {
class NetImageView;
}

namespace app {

class FriendCellLayer : public BasePanel {
public:
    static constexpr const char* kDefaultAvatar = "gift/gifts_touxiang.png";

    // Keeps the entry and draws it.
    void setInfo(const FriendEntry::Ptr& entry);
    FriendEntry::Ptr entry() const { return mEntry.lock(); }
    // The tick box's listener: the entry follows it, then the picker's
    // select-all box follows the entries.
    void onSelectFriendCallback(const engine::Widget::Ptr& sender, engine::CheckBoxEventType type);

    std::shared_ptr<qz::NetImageView> avatarPicture() const { return mAvatar; }

protected:
    // Whether the entry may be ticked now (shown and enabled).
    virtual bool isSelectable(const FriendEntry& entry) const;

private:
    void drawAvatar(const FriendEntry& entry);

    std::weak_ptr<FriendEntry> mEntry;
    std::shared_ptr<qz::NetImageView> mAvatar;
    bool listening_ = false;
};

} // namespace app

#pragma once
// One friend of a page as the friend pickers list it. The scroll view's data
// items are handles to entries; the row widget made for an entry is held
// here, and the row refers back to its entry only weakly, so an entry and
// its row go together once the page lets go of them.

#include "core/Value.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

struct FriendEntry {
    using Ptr = std::shared_ptr<FriendEntry>;

    std::string fb_id;
    std::string name;
    std::string avatar;  // the picture's address; may be empty
    bool isSelected = false;
    bool hasSent = false;  // sent a gift today (send picker only)
    engine::Widget::Ptr cell;

    // The scroll view's item for an entry, and back (none for anything else).
    static core::Value toItem(const Ptr& entry);
    static Ptr fromItem(const core::Value& item);
    static core::Value toItems(const std::vector<Ptr>& entries);

    // One entry per friend of a page's list ({id, name, url}), in page
    // order; friends without an id are left out.
    static std::vector<Ptr> fromFriends(const core::Value& friends);

    // Whether a friend id may be joined into a request: digits only.
    static bool isPlainId(const std::string& id);
    // The plain ids joined by ",", in order; any other id is left out (and
    // logged), so no id can smuggle a separator into the request.
    static std::string joinIds(const std::vector<std::string>& ids);

    // Saves a page's cursors {next, before, after} as the saved settings
    // prefix + "next", "before", "after" (a missing one as an empty text).
    static void saveCursors(const std::string& prefix, const core::Value& cursors);
};

} // namespace app

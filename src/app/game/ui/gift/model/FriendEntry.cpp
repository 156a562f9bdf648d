/*
 * Turns a page's friend records into shared entries, wraps entries as scroll view items and back,
 * and prepares ids and cursors for requests and saved settings. Ids are checked on joining, not on
 * parsing, so a listed entry may carry an id that joinIds leaves out.
 */
#include "app/game/ui/gift/model/FriendEntry.h"

#include "app/base/Debug.h"
#include "app/game/util/UserDefault.h"

#include <algorithm>
#include <cctype>

namespace app {

namespace {
// An integer id becomes its decimal text; any kind but text or integer gives an empty text, which
// fromFriends takes as no id.
std::string idText(const core::Value& id) {
    if (id.isString())
        return id.asString();
    if (id.isInt())
        return id.toString();
    return {};
}
} // namespace

core::Value FriendEntry::toItem(const Ptr& entry) { return entry ? core::Value::handle(entry) : core::Value(); }

FriendEntry::Ptr FriendEntry::fromItem(const core::Value& item) {
    return item.isHandle() ? item.asHandle<FriendEntry>() : nullptr;
}

core::Value FriendEntry::toItems(const std::vector<Ptr>& entries) {
    core::Value list = core::Value::list();
    for (const auto& e : entries)
        list.push(toItem(e));
    return list;
}

std::vector<FriendEntry::Ptr> FriendEntry::fromFriends(const core::Value& friends) {
    std::vector<Ptr> out;
    for (const auto& f : friends.items()) {
        const std::string id = idText(f.get("id"));
        if (id.empty())
            continue;
        auto entry = std::make_shared<FriendEntry>();
        entry->fb_id = id;
        entry->name = f.getString("name");
        entry->avatar = f.getString("url");
        out.push_back(std::move(entry));
    }
    return out;
}

bool FriendEntry::isPlainId(const std::string& id) {
    // all_of is true for an empty range, hence the separate test for emptiness.
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string FriendEntry::joinIds(const std::vector<std::string>& ids) {
    std::string out;
    std::size_t refused = 0;
    for (const auto& id : ids) {
        if (!isPlainId(id)) {
            ++refused;
            continue;
        }
        // The comma depends on what has been written, not on the loop position: "x", "12", "34"
        // gives "12,34" with no leading comma.
        if (!out.empty())
            out += ',';
        out += id;
    }
    if (refused > 0)
        Debug::logError("FriendEntry: %d friend ids that are not plain numbers were left out",
                        static_cast<std::int64_t>(refused));
    return out;
}

void FriendEntry::saveCursors(const std::string& prefix, const core::Value& cursors) {
    for (const char* key : {"next", "before", "after"})
        UserDefault::setStringForKey(prefix + key, cursors.getString(key));
}

} // namespace app

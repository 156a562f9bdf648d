/*
 * Builds the collect tab's entries from two kinds of record: a gift, known by a 32-bit number, and
 * a friend to invite, known by a text id. A record without a usable id gives no entry, while a
 * gift's other numbers fall back to 0.
 */
#include "app/game/ui/gift/model/GiftEntry.h"

#include <limits>

namespace app {

namespace {
// An unsigned 32-bit field, none when absent or out of range.
std::optional<std::uint32_t> u32(const core::Value& v) {
    if (!v.isInt())
        return std::nullopt;
    const std::int64_t n = v.asInt();
    // Compared in 64 bits before the cast, which would wrap: 4294967296 would turn into 0 and -1
    // into 4294967295.
    if (n < 0 || n > static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()))
        return std::nullopt;
    return static_cast<std::uint32_t>(n);
}
} // namespace

GiftEntry::Ptr GiftEntry::fromGift(const core::Value& record) {
    if (!record.isRecord())
        return nullptr;
    auto id = u32(record.get("id"));
    // Tests whether there is a number, not its value, so a gift with id 0 is kept.
    if (!id)
        return nullptr;
    auto entry = std::make_shared<GiftEntry>();
    entry->id = *id;
    entry->userId = u32(record.get("userId")).value_or(0);
    entry->giftId = u32(record.get("giftId")).value_or(0);
    entry->sendname = record.getString("sendname");
    entry->sendicon = record.getString("sendicon");
    return entry;
}

GiftEntry::Ptr GiftEntry::fromFriend(const core::Value& record) {
    if (!record.isRecord())
        return nullptr;
    const core::Value id = record.get("id");
    std::string text = id.isString() ? id.asString() : id.isInt() ? id.toString() : std::string();
    if (text.empty())
        return nullptr;
    auto entry = std::make_shared<GiftEntry>();
    entry->fbId = std::move(text);
    entry->sendname = record.getString("name");
    entry->sendicon = record.getString("url");
    entry->isInvite = true;
    return entry;
}

std::vector<GiftEntry::Ptr> GiftEntry::fromGiftList(const core::Value& list) {
    std::vector<Ptr> out;
    for (const auto& record : list.items()) {
        // Refused records are skipped, so the result can be shorter than the list.
        if (auto entry = fromGift(record))
            out.push_back(std::move(entry));
    }
    return out;
}

} // namespace app

#pragma once
// One row of the collect tab: a gift a friend sent (from the server's list),
// or a friend to invite (from a page of Facebook friends). A gift's sender
// and an invite's Facebook friend are separate fields: the one is the
// server's number, the other the platform's text.

#include "core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct GiftEntry {
    using Ptr = std::shared_ptr<GiftEntry>;

    std::uint32_t id = 0;      // the gift on the server; 0 for an invite
    std::uint32_t userId = 0;  // the sender's user id (unused by a row)
    std::uint32_t giftId = 0;  // the gift kind, a row of "dict_gift"; 0 for an invite
    std::string sendname;
    std::string sendicon;
    std::string fbId;  // an invite's friend
    bool isInvite = false;

    // A gift record of the server's list ({id, userId, giftId, sendname,
    // sendicon}); none without a valid id.
    static Ptr fromGift(const core::Value& record);
    // A friend of a page ({id, name, url}); none without an id.
    static Ptr fromFriend(const core::Value& record);
    // The gift entries of a list of gift records, in order.
    static std::vector<Ptr> fromGiftList(const core::Value& list);
};

} // namespace app

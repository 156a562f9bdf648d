#pragma once
// UserParser: the player record from the login reply, and the merge of the
// changes every reply may carry.
//
// The merge (updateChange): the changed player fields over UserInfo; when
// the star chests start over (starStep 1) starNum is the update's or 0; the
// changed quest keys over UserInfo.task, each quest the update names also
// setting its progress (its CurStep or 0), then "Notify_UserInfo_GameQuest";
// and, unless the reply is on the white list, "Notify_UserInfo_Update". The
// white-listed replies belong to screens that announce the change
// themselves once their coin animations are over.
#include "core/Value.h"

#include <array>
#include <string_view>

namespace app {

class UserParser {
public:
    static constexpr std::array<std::string_view, 6> parserWhite{
        "user.spinStartResp",  "user.hoursRewardResp",     "user.userSignResp",
        "user.taskRewardResp", "user.taskStarRewardResp", "user.unityAdsRewardResp",
    };
    // The friend-list cursors emptied by a login on a signed day.
    static constexpr std::array<const char*, 6> kCursorKeys{
        "app_friend_cursors_next", "app_friend_cursors_before", "app_friend_cursors_after",
        "friend_cursors_next",     "friend_cursors_before",     "friend_cursors_after",
    };

    static bool parseWhite(std::string_view replyName);
    static void updateChange(std::string_view replyName, const core::Value& changes);
    static bool parse(const core::Value& payload);
    // The same for a payload whose reply name the caller has at hand.
    static bool parse(std::string_view replyName, const core::Value& payload);
    // Fills UserInfo from the login reply's userData; false (logged) when it
    // has no player record.
    static bool updateUserDataFromServer(const core::Value& userData);
};

} // namespace app

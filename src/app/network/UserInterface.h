#pragma once
// UserInterface: the catalogue of server actions and one sender per action.
//
// Each sender puts the fields its callers name into the request and goes
// through NetworkDelegate::sendMessage; a field a sender is not given is not
// sent. The catalogue says, per action, whether it takes the waiting lock
// and whether its reply is on the parser white list (no
// "Notify_UserInfo_Update" after its merge).
//
// Replies: an action "user.x" is answered by "user.xResp"; a registration
// may also be answered by "user.nameExist". Nothing else is accepted as the
// reply of an action (isExpectedReply).
#include "core/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class UserInterface {
public:
    struct Action {
        std::string_view name;
        bool lock;   // takes the waiting lock
        bool white;  // its reply is on the parser white list
    };

    // Every action of the protocol, in catalogue order.
    static const std::vector<Action>& catalogue();
    // The entry of an action, or null for an action not in the catalogue.
    static const Action* find(std::string_view action);
    // The reply names an action may be answered with.
    static std::vector<std::string> replyNames(std::string_view action);
    static bool isExpectedReply(std::string_view action, std::string_view respProto);

    // --- Wrappers with the caller's fields -------------------------------
    // The lobby, machine, shop, reward and social screens send these.
    // "register" is a C++ keyword, hence the underscore.
    static void register_(const core::Value& args);
    static void login(const core::Value& args);
    static void enterMachine(std::int64_t machineID);
    static void spin(std::int64_t machineID, std::int64_t totalPet);
    static void bonusReward(const core::Value& args = {});
    static void hoursReward();

    // --- The other actions, with the fields their senders give -----------
    static void guestBindFaceBook(const std::string& guestUserId, const std::string& sso, const std::string& person,
                                  const std::string& facebookId);
    static void userSign();
    static void unityAdsReward();
    static void userSpend(std::int64_t type, std::int64_t platform);
    static void orderQuery(const std::string& orderId, const std::string& goodsId);
    static void taskDaily();
    static void taskReward(std::int64_t taskId);
    static void taskStarReward(std::int64_t starStep);
    static void giftList(std::int64_t length);
    static void giftCollet(const std::vector<std::int64_t>& ids);
    static void getListByFriends(const std::string& facebookIds);
    static void sendGift(const std::string& sendName, const std::string& sendIcon, std::int64_t recvGiftId,
                         const std::string& recvFaceBookId);
    // The machine packages' own actions; their fields are the packages'.
    static void fiveRoundBox(const core::Value& args = {});
    static void queenDesertReward(const core::Value& args = {});
    static void queenDesertBox(const core::Value& args = {});
    static void openMatchThree(const core::Value& args = {});
    static void magicFight(const core::Value& args = {});
    static void magicFightReward(const core::Value& args = {});
};

} // namespace app

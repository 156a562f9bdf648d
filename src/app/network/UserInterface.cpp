/*
 * Turns typed calls into an action name plus a record of fields and hands them to
 * NetworkDelegate::sendMessage. No reply handler is passed, so screens learn the outcome from the
 * published events. The catalogue is put together once from the action names, the delegate's White
 * list and the parser's white list, and find() searches it. replyNames() and isExpectedReply()
 * state the same reply rule in two forms and must be changed together.
 */
#include "app/network/UserInterface.h"

#include "app/data/parser/UserParser.h"
#include "app/network/NetworkDelegate.h"

#include <array>

namespace app {

namespace {

// The senders below spell their action names out again, so a new action needs an entry here as
// well as a sender. The size must be raised with it: too many names do not compile, while too few
// leave empty names at the end.
constexpr std::array<std::string_view, 24> kActions{
    "user.login",          "user.register",          "user.guestBindFaceBook", "user.machineData",
    "user.spinStart",      "user.bonusReward",       "user.hoursReward",       "user.userSign",
    "user.unityAdsReward", "user.userSpend",         "user.orderQuery",        "user.taskDaily",
    "user.taskReward",     "user.taskStarReward",    "user.giftList",          "user.giftCollet",
    "user.getListByFriends", "user.sendGift",        "user.fiveRoundBox",      "user.queenDesertReward",
    "user.queenDesertBox", "user.openMatchThree",    "user.magicFight",        "user.magicFightReward",
};

void send(std::string_view action, core::Value args) { NetworkDelegate::sendMessage(action, args); }

// Anything that is not a record, including the default empty argument, becomes an empty record, so
// the request still goes out, just without fields.
core::Value packageArgs(const core::Value& args) { return args.isRecord() ? args : core::Value::record(); }

} // namespace

// Built on the first call and not changed afterwards, so the pointers find() hands out stay valid.
// For example, "user.spinStart" is on White and gets lock = false, while "user.login" is not and
// gets lock = true.
const std::vector<UserInterface::Action>& UserInterface::catalogue() {
    static const std::vector<Action> actions = [] {
        std::vector<Action> out;
        for (std::string_view name : kActions) {
            // The parser's white list is asked by reply name, not by action, hence the suffix.
            std::string reply = std::string(name) + "Resp";
            out.push_back(Action{name, !NetworkDelegate::isWhite(name), UserParser::parseWhite(reply)});
        }
        return out;
    }();
    return actions;
}

// Compares whole names, case included. A reply name such as "user.nameExist" is no action and
// gives null.
const UserInterface::Action* UserInterface::find(std::string_view action) {
    for (const Action& a : catalogue()) {
        if (a.name == action) {
            return &a;
        }
    }
    return nullptr;
}

namespace {

constexpr std::string_view kReplySuffix = "Resp";
// A registration may also be answered by the name check's own reply.
constexpr std::string_view kRegisterAction = "user.register";
constexpr std::string_view kNameExistReply = "user.nameExist";

} // namespace

// "user.login" gives one name, "user.loginResp"; "user.register" gives two, "user.registerResp"
// and "user.nameExist".
std::vector<std::string> UserInterface::replyNames(std::string_view action) {
    std::vector<std::string> names{std::string(action) + std::string(kReplySuffix)};
    if (action == kRegisterAction) {
        names.emplace_back(kNameExistReply);
    }
    return names;
}

// The names of replyNames, compared without building them: this runs for
// every reply.
bool UserInterface::isExpectedReply(std::string_view action, std::string_view respProto) {
    // Without this check an empty action would accept the bare reply "Resp", whose length is 0 +
    // 4.
    if (action.empty()) {
        return false;
    }
    // The length test makes prefix and suffix cover the whole name with nothing between them. For
    // "user.magicFight" (15 characters) the reply must have 19; "user.magicFightRewardResp" starts
    // and ends correctly but has 25, so it is not taken as the answer to the shorter action.
    if (respProto.size() == action.size() + kReplySuffix.size() && respProto.starts_with(action) &&
        respProto.ends_with(kReplySuffix)) {
        return true;
    }
    return action == kRegisterAction && respProto == kNameExistReply;
}

void UserInterface::register_(const core::Value& args) { send("user.register", args); }

void UserInterface::login(const core::Value& args) { send("user.login", args); }

// The action is "user.machineData"; the method name differs from it, so search for both.
void UserInterface::enterMachine(std::int64_t machineID) {
    send("user.machineData", core::Value::record({{"machineID", machineID}}));
}

// This action is on White, so no waiting lock covers the wait. The screen has to guard against a
// second spin itself and recover on Notify_Request_Failed.
void UserInterface::spin(std::int64_t machineID, std::int64_t totalPet) {
    send("user.spinStart", core::Value::record({{"machineID", machineID}, {"totalPet", totalPet}}));
}

void UserInterface::bonusReward(const core::Value& args) { send("user.bonusReward", packageArgs(args)); }

void UserInterface::hoursReward() { send("user.hoursReward", core::Value::record()); }

// All four fields are sent even when a string is empty.
void UserInterface::guestBindFaceBook(const std::string& guestUserId, const std::string& sso,
                                      const std::string& person, const std::string& facebookId) {
    send("user.guestBindFaceBook", core::Value::record({{"guestUserId", guestUserId},
                                                        {"sso", sso},
                                                        {"person", person},
                                                        {"facebookId", facebookId}}));
}

void UserInterface::userSign() { send("user.userSign", core::Value::record()); }

void UserInterface::unityAdsReward() { send("user.unityAdsReward", core::Value::record()); }

void UserInterface::userSpend(std::int64_t type, std::int64_t platform) {
    send("user.userSpend", core::Value::record({{"type", type}, {"platform", platform}}));
}

void UserInterface::orderQuery(const std::string& orderId, const std::string& goodsId) {
    send("user.orderQuery", core::Value::record({{"orderId", orderId}, {"goodsId", goodsId}}));
}

void UserInterface::taskDaily() { send("user.taskDaily", core::Value::record()); }

void UserInterface::taskReward(std::int64_t taskId) {
    send("user.taskReward", core::Value::record({{"taskId", taskId}}));
}

void UserInterface::taskStarReward(std::int64_t starStep) {
    send("user.taskStarReward", core::Value::record({{"starStep", starStep}}));
}

void UserInterface::giftList(std::int64_t length) { send("user.giftList", core::Value::record({{"length", length}})); }

// The ids keep the caller's order and any duplicates. An empty vector still sends "ids", as an
// empty list.
void UserInterface::giftCollet(const std::vector<std::int64_t>& ids) {
    core::Value list = core::Value::list();
    for (std::int64_t id : ids) {
        list.push(id);
    }
    send("user.giftCollet", core::Value::record({{"ids", list}}));
}

// The ids travel as one string, exactly as the caller joined them.
void UserInterface::getListByFriends(const std::string& facebookIds) {
    send("user.getListByFriends", core::Value::record({{"facebookIds", facebookIds}}));
}

void UserInterface::sendGift(const std::string& sendName, const std::string& sendIcon, std::int64_t recvGiftId,
                             const std::string& recvFaceBookId) {
    send("user.sendGift", core::Value::record({{"sendName", sendName},
                                               {"sendIcon", sendIcon},
                                               {"recvGiftId", recvGiftId},
                                               {"recvFaceBookId", recvFaceBookId}}));
}

// These six actions are all on White and go out without the waiting lock. Their fields are passed
// on unchecked.
void UserInterface::fiveRoundBox(const core::Value& args) { send("user.fiveRoundBox", packageArgs(args)); }
void UserInterface::queenDesertReward(const core::Value& args) { send("user.queenDesertReward", packageArgs(args)); }
void UserInterface::queenDesertBox(const core::Value& args) { send("user.queenDesertBox", packageArgs(args)); }
void UserInterface::openMatchThree(const core::Value& args) { send("user.openMatchThree", packageArgs(args)); }
void UserInterface::magicFight(const core::Value& args) { send("user.magicFight", packageArgs(args)); }
void UserInterface::magicFightReward(const core::Value& args) { send("user.magicFightReward", packageArgs(args)); }

} // namespace app

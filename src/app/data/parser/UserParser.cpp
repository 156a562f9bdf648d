/*
 * Keeps the player record in step with the server. A login reply is merged into the live record,
 * missing fields get defaults, and then either the lobby opens or, for a guest binding, events
 * announce the new data. Later replies bring partial changes through updateChange(), which merges
 * them first and notifies afterwards, so that listeners read the new values. Records act as shared
 * handles here: writing to a sub-record obtained from the player record changes the model itself.
 */
#include "app/data/parser/UserParser.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/parser/ModelAccess.h"
#include "app/data/parser/ParserTable.h"
#include "app/game/util/Notify.h"
#include "app/game/GameManager.h"
#include "app/game/util/UserDefault.h"

#include <cstring>
#include <string>

namespace app {

namespace {

constexpr std::array<const char*, 5> kQuestPrefixes{"gameQuest1", "gameQuest2", "dailyQuest1", "dailyQuest2",
                                                    "dailyQuest3"};
// Room for "<prefix>CurStep" in updateChange's buffer.
static_assert([] {
    // 7 is the length of "CurStep". The longest prefix now has 11 characters, so 18 of the 32
    // bytes are used; a prefix over 25 stops the build.
    for (const char* prefix : kQuestPrefixes) {
        if (std::char_traits<char>::length(prefix) + 7 > 32) {
            return false;
        }
    }
    return true;
}());
constexpr std::array<const char*, 5> kZeroDefaults{"exp", "vipLevel", "vipExp", "pigBank", "starNum"};
constexpr std::array<const char*, 4> kActDataFields{"firstBuyAds", "gift1LastTimestamp", "gift2LastTimestamp",
                                                    "shopRebateLastTimestamp"};

// The sub-record of the player record, created empty when missing.
core::Value subRecord(core::Value& user, const char* key) {
    // A sub-record created here is also put into the player record; otherwise the caller would
    // fill one that the model never sees.
    core::Value sub = user.get(key);
    if (!sub.isRecord()) {
        sub = core::Value::record();
        user.set(key, sub);
    }
    return sub;
}

void defaultTo(core::Value record, const std::string& key, core::Value def) {
    // Only an absent field is filled, so a 0 or false that the server sent stays. The record comes
    // by value, yet the write reaches the model through the shared handle.
    if (record.get(key).isAbsent()) {
        record.set(key, std::move(def));
    }
}

// Absent, false and 0 are "not signed"; anything else is.
bool signedToday(const core::Value& v) {
    if (v.isAbsent()) {
        return false;
    }
    // Numbers and booleans are judged by value; what remains, such as a string or a record, counts
    // as signed by its presence alone.
    if (v.isNumber()) {
        return v.asDouble() != 0.0;
    }
    if (v.isBool()) {
        return v.asBool();
    }
    return true;
}

bool loginReply(const core::Value& payload) {
    Debug::dump(payload, "UserParser --user.loginResp");
    // Must succeed before the lobby opens or an event goes out, since both expect a filled player
    // record.
    if (!UserParser::updateUserDataFromServer(payload.get("userData"))) {
        return false;
    }
    // The binding flow stays in its current scene and refreshes it by events.
    if (ModelAccess::isGuestBindFBLogin()) {
        Notify::dispatch(EventNames::Notify_UserInfo_Update);
        Notify::dispatch(EventNames::Notify_FBInfo_Update);
    } else {
        GameManager::initSceneAndState("LobbyScene");
    }
    return true;
}

} // namespace

bool UserParser::parseWhite(std::string_view replyName) {
    for (std::string_view w : parserWhite) {
        if (w == replyName) {
            return true;
        }
    }
    return false;
}

bool UserParser::updateUserDataFromServer(const core::Value& userData) {
    const core::Value record = userData.get("user");
    if (!record.isRecord()) {
        Debug::logError("UserParser: the login reply carries no player record");
        return false;
    }
    core::Value user = ModelAccess::userData();
    // Merged over the live record before the defaults: a field gets its default only if neither
    // this reply nor the earlier record has it.
    copyFields(user, record);
    for (const char* key : kZeroDefaults) {
        defaultTo(user, key, 0);
    }
    // Fetched after the merge, which may have replaced the task record with a copy of the reply's.
    core::Value task = subRecord(user, "task");
    for (const char* prefix : kQuestPrefixes) {
        defaultTo(task, std::string(prefix) + "CurStep", 0);
    }
    // Whatever form the server used is turned into a plain boolean, so later readers need not
    // repeat the test.
    const bool todaySign = signedToday(user.get("todaySign"));
    user.set("todaySign", todaySign);
    if (todaySign) {
        for (const char* key : kCursorKeys) {
            UserDefault::setStringForKey(key, "");
        }
    }
    core::Value actData = subRecord(user, "actData");
    for (const char* key : kActDataFields) {
        defaultTo(actData, key, 0);
    }
    return true;
}

void UserParser::updateChange(std::string_view replyName, const core::Value& changes) {
    Debug::dump(changes, "UserParser --updateChange");
    // The changes are read in place: nothing below changes them.
    const core::Value* found = changes.find("updates");
    if (!found || !found->isRecord()) {
        return;
    }
    const core::Value& updates = *found;
    core::Value user = ModelAccess::userData();
    const core::Value* userFound = updates.find("user");
    if (userFound && userFound->isRecord()) {
        const core::Value& userUpdate = *userFound;
        copyFields(user, userUpdate);
        // A restart must not keep the old count: with starNum at 40, an update of just starStep 1
        // leaves starNum at 0.
        if (userUpdate.get("starStep").isNumber() && userUpdate.getInt("starStep") == 1) {
            user.set("starNum", userUpdate.has("starNum") ? userUpdate.get("starNum") : core::Value(0));
        }
    }
    const core::Value* taskFound = updates.find("task");
    if (taskFound && taskFound->isRecord()) {
        const core::Value& taskUpdate = *taskFound;
        // Taken after the player fields are merged, as these may carry a new task record and make
        // an older handle stale.
        core::Value task = subRecord(user, "task");
        copyFields(task, taskUpdate);
        for (const char* prefix : kQuestPrefixes) {
            // A quest named without its step starts again: an update with gameQuest1 but no
            // gameQuest1CurStep sets that step to 0. Quests the update does not name keep their
            // progress.
            if (taskUpdate.has(prefix)) {
                // "<prefix>CurStep", built on the stack: every spin comes here.
                char buf[32];
                const std::size_t n = std::strlen(prefix);
                std::memcpy(buf, prefix, n);
                std::memcpy(buf + n, "CurStep", 7);
                // The view carries the length, so the buffer needs no terminating zero.
                const std::string_view step(buf, n + 7);
                const core::Value* given = taskUpdate.find(step);
                task.set(step, given ? *given : core::Value(0));
            }
        }
        Notify::dispatch(EventNames::Notify_UserInfo_GameQuest);
    }
    // The white list holds back just this general event; the quest event above is sent for listed
    // replies too.
    if (!parseWhite(replyName)) {
        Notify::dispatch(EventNames::Notify_UserInfo_Update);
    }
}

bool UserParser::parse(const core::Value& payload) { return parse(ParserTable::replyName(payload), payload); }

bool UserParser::parse(std::string_view replyName, const core::Value& payload) {
    static const ParserTable table{{"user.loginResp", loginReply}};
    return table.parse(replyName, payload);
}

} // namespace app

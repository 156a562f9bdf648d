/*
 * Builds each quest key from a prefix and the index, and reads the table through numberAt, so that
 * an absent count stays distinct from a real 0.
 */
#include "app/game/ui/quest/model/QuestRecord.h"

#include "app/data/ConfigDataCenter.h"

#include <string>

namespace app {

namespace {

std::optional<std::int64_t> numberAt(const core::Value& table, const std::string& key) {
    const core::Value v = table.get(key);
    if (!v.isNumber()) return std::nullopt;
    return v.asInt();
}

} // namespace

QuestRecord QuestRecord::daily(const core::Value& table, int index) {
    const std::string id = "dailyQuest" + std::to_string(index);
    QuestRecord r;
    r.taskId = numberAt(table, id);
    r.curStep = numberAt(table, id + "CurStep");
    r.needNum = numberAt(table, id + "NeedNum");
    r.state = numberAt(table, id + "State");
    // This key carries no index, so the daily quests read from one table share one expiry.
    r.dailyExpireTime = numberAt(table, "dailyExpireTime");
    return r;
}

QuestRecord QuestRecord::game(const core::Value& table, int index) {
    const std::string id = "gameQuest" + std::to_string(index);
    QuestRecord r;
    r.taskId = numberAt(table, id);
    r.curStep = numberAt(table, id + "CurStep");
    r.needNum = numberAt(table, id + "NeedNum");
    r.gameMId = numberAt(table, id + "MId").value_or(0);
    return r;
}

core::Value QuestRecord::taskRow() const {
    if (!taskId) return {};
    const core::Value row = ConfigDataCenter::getData("user_task", core::Value(*taskId));
    // Anything other than a record becomes an empty value, so callers can decide with isRecord()
    // alone whether the quest can be shown.
    return row.isRecord() ? row : core::Value();
}

} // namespace app

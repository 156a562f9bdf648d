#pragma once
// QuestRecord: one quest as the quest window and its cells show it, read
// from a table of quest keys: the player record's `task`, or the reply to
// "user.taskDaily" (daily quests only). Daily quest i (1 to 3) reads
// "dailyQuest<i>" and the keys that follow it with "CurStep", "NeedNum" and
// "State", plus the table's "dailyExpireTime"; game quest i (1 or 2) reads
// "gameQuest<i>" with "CurStep", "MId" and "NeedNum".
//
// A key that is missing, or holds no number, leaves its field empty; the
// cells then use their fallbacks (QuestNumbers).

#include "core/Value.h"

#include <cstdint>
#include <optional>

namespace app {

struct QuestRecord {
    std::optional<std::int64_t> taskId;           // the quest's row of user_task
    std::optional<std::int64_t> curStep;          // progress so far
    std::optional<std::int64_t> needNum;          // the count needed, when the server gives it
    std::optional<std::int64_t> state;            // daily: 1 once the reward is collected
    std::optional<std::int64_t> dailyExpireTime;  // daily: server seconds of the expiry
    std::int64_t gameMId = 0;                     // game: the machine it is played on

    static QuestRecord daily(const core::Value& table, int index);
    static QuestRecord game(const core::Value& table, int index);

    bool collected() const { return state == 1; }
    // The quest's user_task row; absent without a task id or a row. A quest
    // without a row cannot be shown.
    core::Value taskRow() const;
};

} // namespace app

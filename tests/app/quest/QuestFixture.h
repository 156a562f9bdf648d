#pragma once
// The quest window and its chest popup on a running lobby-like scene with
// the top bar (the gold label the coins fly to), a recording server link
// the tests answer with the changes the game server would send (merged the
// way the server link merges them), and quest and chest tables of their
// own: star thresholds 10, 30, 60 and 100 with 5,000, 15,000, 40,000 and
// 1,234,567 coins, and tasks of every text layout.

#include "app/lobby/TopBarFixture.h"

#include "app/data/parser/UserParser.h"
#include "app/game/ui/quest/control/QuestChestControl.h"
#include "app/game/ui/quest/control/QuestControl.h"
#include "app/game/ui/quest/view/QuestChestPanel.h"
#include "app/game/ui/quest/view/QuestDailyCellLayer.h"
#include "app/game/ui/quest/view/QuestGameCellLayer.h"
#include "app/game/ui/quest/view/QuestPanel.h"
#include "app/game/util/AnimationUtil.h"

#include <string>
#include <vector>

namespace questtest {

using app::QuestChestControl;
using app::QuestControl;
using app::QuestPanel;
using core::Value;

constexpr std::int64_t kNow = 1798718400;

class QuestFixture : public topbartest::TopBarFixture {
protected:
    std::vector<std::string> searchPaths() const override { return {std::string(SLOTS_FIXTURES_DIR) + "/quest/"}; }

    void SetUp() override {
        TopBarFixture::SetUp();
        app::ModuleRegistry::add<QuestControl>();
        app::ModuleRegistry::add<QuestChestControl>();
        app::AnimationUtil::setRandomSource([](std::int64_t, std::int64_t hi) { return hi; });  // no start delay
        app::TimeManager::syncServerTime(static_cast<double>(kNow));
        user().set("task", quests());
        openTopBar();
    }
    void TearDown() override {
        app::AnimationUtil::setRandomSource({});
        TopBarFixture::TearDown();
    }

    // Daily: 1 wins coins (need 200, 50 done), 2 spins (need from the task,
    // done), 3 collects cards (need 20, done and collected); expiring in an
    // hour. Game: 1 wins coins on machine 3 (100 of 200), 2 collects cards
    // on machine 5 (done).
    static Value quests() {
        return Value::record({
            {"dailyQuest1", 2}, {"dailyQuest1CurStep", 50}, {"dailyQuest1NeedNum", 200}, {"dailyQuest1State", 0},
            {"dailyQuest2", 1}, {"dailyQuest2CurStep", 50}, {"dailyQuest2State", 0},
            {"dailyQuest3", 3}, {"dailyQuest3CurStep", 20}, {"dailyQuest3NeedNum", 20}, {"dailyQuest3State", 1},
            {"dailyExpireTime", kNow + 3600},
            {"gameQuest1", 2}, {"gameQuest1CurStep", 100}, {"gameQuest1NeedNum", 200}, {"gameQuest1MId", 3},
            {"gameQuest2", 3}, {"gameQuest2CurStep", 20}, {"gameQuest2NeedNum", 20}, {"gameQuest2MId", 5},
        });
    }
    static Value task() { return user().task(); }

    std::shared_ptr<QuestControl> open(int tab) {
        app::Command::createModule(QuestControl::kModuleName, tab);
        seconds(1);  // the entrance
        return window();
    }
    static std::shared_ptr<QuestControl> window() {
        return app::Command::getModuleAs<QuestControl>(QuestControl::kModuleName);
    }
    static std::shared_ptr<QuestPanel> panel() {
        auto w = window();
        return w ? w->getPanel() : nullptr;
    }
    static std::shared_ptr<QuestChestControl> chest() {
        return app::Command::getModuleAs<QuestChestControl>(QuestChestControl::kModuleName);
    }

    std::vector<const testsupport::RecordingLink::Sent*> sent(const char* action) const { return link->named(action); }
    std::size_t indexOf(const testsupport::RecordingLink::Sent* s) const {
        return static_cast<std::size_t>(s - link->sent.data());
    }
    // The reply to a request as the server link delivers it: the changes
    // merged into the player record, the request's handler, the reply event.
    void answer(const testsupport::RecordingLink::Sent* s, const Value& updates = {},
                const Value& payload = Value::record()) {
        const std::string reply = s->action + "Resp";
        if (updates.isRecord()) app::UserParser::updateChange(reply, Value::record({{"updates", updates}}));
        link->reply(indexOf(s), payload);
        app::Notify::dispatch(reply, payload);
    }
    void fail(const testsupport::RecordingLink::Sent* s, const std::string& reason = app::NetworkDelegate::kReasonError) {
        link->failWith(indexOf(s), reason);
    }

    static std::vector<std::shared_ptr<app::QuestDailyCellLayer>> dailyCells() {
        std::vector<std::shared_ptr<app::QuestDailyCellLayer>> out;
        for (const auto& item : panel()->getList()->getItems()) {
            if (auto cell = std::dynamic_pointer_cast<app::QuestDailyCellLayer>(item)) out.push_back(cell);
        }
        return out;
    }
    static std::vector<std::shared_ptr<app::QuestGameCellLayer>> gameCells() {
        std::vector<std::shared_ptr<app::QuestGameCellLayer>> out;
        for (const auto& item : panel()->getList()->getItems()) {
            for (const auto& child : item->getChildren()) {
                if (auto cell = std::dynamic_pointer_cast<app::QuestGameCellLayer>(child)) out.push_back(cell);
            }
        }
        return out;
    }
    static std::string textIn(const app::BasePanel& panel, const char* name) {
        auto node = panel.getNode(name);
        return node ? node->describeText().value_or("<no text>") : "<none>";
    }
    static bool shownIn(const app::BasePanel& panel, const char* name) {
        auto node = panel.getNode(name);
        return node && node->isVisible();
    }
    std::vector<double> bars() const {
        std::vector<double> out;
        for (int n = 1; n <= 4; ++n) out.push_back(panel()->getChestBar(n)->getPercentage());
        return out;
    }
};

} // namespace questtest

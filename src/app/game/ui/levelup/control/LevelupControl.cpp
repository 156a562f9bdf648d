/*
 * Opens the popup for a level rise and, when it closes, creates the modules that the crossed
 * levels call for. createView fixes the type and the starting level. onClose reads the player
 * level afresh and works on the range between the two, so levels gained in the meantime are
 * included.
 */
#include "app/game/ui/levelup/control/LevelupControl.h"

#include "app/base/Debug.h"
#include "app/data/Cells.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/levelup/view/LevelupPanel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace app {

namespace {

std::int64_t playerLevel() { return GameDataCenter::instance().UserInfo->level(); }

bool isOpen(const core::Value& row) { return cells::intOr(row.get("open"), 0) == 1; }
std::int64_t limitOf(const core::Value& row) { return cells::intOr(row.get("limitLevel"), 1); }
std::optional<std::int64_t> idOf(const core::Value& row) { return cells::wholeNumber(row.get("machine_id")); }

} // namespace

void LevelupControl::createView(const core::Value& argu) {
    const core::Value type = argu.isRecord() ? argu.get("type") : argu;
    mType = static_cast<int>(cells::intOr(type, 0));
    // Checked before any panel is created, so a refused type leaves nothing on the screen.
    if (mType != kTypeLevel && mType != kTypeVip) {
        throw std::runtime_error("no level-up popup of type " + type.toString());
    }
    const std::int64_t level = playerLevel();
    if (mType == kTypeLevel) {
        const std::optional<std::int64_t> from =
            argu.isRecord() ? cells::wholeNumber(argu.get("fromLevel")) : std::nullopt;
        // Keeps the range at least one level long: at level 7 a fromLevel of 5 is kept, while 7, 9
        // or none gives 6.
        mFromLevel = from && *from < level ? *from : level - 1;
    } else {
        // A VIP rise crosses no player level by itself, so the range starts out empty.
        mFromLevel = level;
    }

    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self));
    auto panel = BasePanel::create<LevelupPanel>(this, "LevelupPanel", core::Value::record({{"type", mType}}));
    mPanel = panel;
    // The animated scene is the entrance.
    Command::showPanel(this, panel);
}

std::optional<std::int64_t> LevelupControl::getCurLimitMachineID(std::int64_t level) {
    const core::Value rows = ConfigDataCenter::getAllRowData("dict_machine");
    const auto& items = rows.items();
    // Table position decides, not the size of the limit: open rows with limits 1, 10 and 5 at
    // level 12 give the last one. A row without a whole id is passed over.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (isOpen(*it) && limitOf(*it) <= level) {
            if (auto id = idOf(*it)) {
                return id;
            }
        }
    }
    return std::nullopt;
}

std::vector<std::int64_t> LevelupControl::getUnlockedMachineIDs(std::int64_t fromLevel, std::int64_t toLevel) {
    const std::int64_t from = std::max<std::int64_t>(fromLevel, 1);
    std::vector<std::int64_t> ids;
    const core::Value rows = ConfigDataCenter::getAllRowData("dict_machine");
    for (const core::Value& row : rows.items()) {
        const std::int64_t limit = limitOf(row);
        // The start is excluded and the end included: from 3 to 6, limits 4 and 6 qualify, 3 and 7
        // do not.
        if (isOpen(row) && limit > from && limit <= toLevel) {
            if (auto id = idOf(row)) {
                ids.push_back(*id);
            }
        }
    }
    return ids;
}

void LevelupControl::onClose(int type) {
    // Each press of the close button queues its own call, so a second one must not create the
    // follow-ups again.
    if (mClosing || isDestroying()) {
        return;
    }
    mClosing = true;
    const std::int64_t level = playerLevel();
    // Rises from 3 to 4 and from 2 to 6 cross level 4; one from 4 to 5 does not.
    const bool crossedRateUs = mFromLevel < kRateUsLevel && kRateUsLevel <= level;
    if (crossedRateUs || (type == kTypeVip && level == kRateUsLevel)) {
        Command::createModule("RateUsControl");
    }
    const std::vector<std::int64_t> machines = getUnlockedMachineIDs(mFromLevel, level);
    if (!machines.empty()) {
        core::Value ids = core::Value::list();
        for (std::int64_t id : machines) {
            ids.push(id);
        }
        Command::createModule("MachineUnlockControl", ids);
    }
    removeSelf();
}

} // namespace app

#pragma once
// LevelupControl: the level-up popup. The top bar opens it when the player
// level (type 1) or the VIP level (type 2) rises. It shows the popup frame
// and LevelupPanel, whose animated scene is its own entrance; the panel's
// close button calls onClose 1 s later, which opens the follow-ups and
// closes the module. It listens to nothing and sends nothing.
//
// Creation argument: the type, or a record {type, fromLevel} in which
// fromLevel is the player level shown before the rise. A rise may cross
// several levels at once; without fromLevel it counts as one level.
//
// The follow-ups cover every level crossed from fromLevel up to the level
// at the close (a rise that came while the popup was open, and whose own
// popup was refused, counts too):
//   - the rate-us popup when level 4 was crossed, and after a VIP rise
//     closed at level 4;
//   - the machine-unlock popup, for every open machine whose level limit
//     was crossed, in table order.
// Rate-us is created first, so the machine-unlock popup covers it and the
// player meets the machines first.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class LevelupPanel;

class LevelupControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "LevelupControl";
    static constexpr ModuleId kModule{"levelup", kModuleName};
    static constexpr int kTypeLevel = 1;
    static constexpr int kTypeVip = 2;
    static constexpr std::int64_t kRateUsLevel = 4;

    // Refuses (and so closes) a type other than 1 or 2: such a popup would
    // have no scene and no button, and would hold the screen for good.
    void createView(const core::Value& argu) override;
    void addSlot() override {}
    void removeSlot() override {}

    // The highest-listed open machine of dict_machine whose level limit
    // (limitLevel, 1 when absent) is at or below `level`, searched over the
    // whole table from its last row; none when no open machine qualifies.
    static std::optional<std::int64_t> getCurLimitMachineID(std::int64_t level);
    // The open machines whose level limit lies above `fromLevel` and at or
    // below `toLevel`, in table order. Levels start at 1, so a limit of 1
    // is never newly reached.
    static std::vector<std::int64_t> getUnlockedMachineIDs(std::int64_t fromLevel, std::int64_t toLevel);

    // The follow-ups, then the module closes. Runs once.
    void onClose(int type);
    void destroyModule() override { BaseControl::destroyModule(); }

    int getType() const { return mType; }
    std::int64_t getFromLevel() const { return mFromLevel; }
    std::shared_ptr<LevelupPanel> getPanel() const { return mPanel.lock(); }

private:
    std::weak_ptr<LevelupPanel> mPanel;
    int mType = 0;
    std::int64_t mFromLevel = 0;
    bool mClosing = false;
};

} // namespace app

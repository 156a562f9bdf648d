#pragma once
// SlotsLineControl: the winning pay lines of a result, over the reels. Each
// machine package derives its own line control from it and decides when the
// lines are built and played; nothing else calls it.
//
// One play (playAllLinesOnce) of n lines: every line flashes at 0 s and at
// 1 s, then line i shows alone at 2 + (i - 1) s, whole on machines 2 and 3,
// cropped after its winning cells on the others. Machines 6 and 2 add their
// symbols' win effects to each line's turn. playAllLinesRepeat plays it
// again every n + 2 s.
//
// Every timed step is an action of one node on the panel, so stopAllLine
// cancels them together and they die with the panel. The repetition is a
// timer of the global scheduler; there is never more than one (starting it
// again replaces it) and destroying the module stops it, so nothing calls a
// module that is gone.
//
// Line ids come from the server: an id without a dict_line row is left out
// (logged), and a line's winning cell count is kept within 1..5.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/slots/SlotsManager.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Vec2.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace app {

class SlotsLinePanel;

// What a machine package's effect modules answer to ("FloatWildShowControl"
// on machine 6, "HoldShowControl" on machine 2); a module that is not open,
// or does not offer the effect, is skipped.
class FloatWildShineEffect {
public:
    virtual ~FloatWildShineEffect() = default;
    virtual void showShineAnimation(std::int64_t aniId, engine::Vec2 worldPos) = 0;
};
class HoldWinEffect {
public:
    virtual ~HoldWinEffect() = default;
    virtual void showWinAnimation(const core::Value& symbol, engine::Vec2 worldPos) = 0;
};

class SlotsLineControl : public BaseControl {
public:
    static constexpr ModuleId kModule{"line", "SlotsLineControl"};
    static constexpr double kFlashGap = 1.0;
    static constexpr double kCycleDelay = 2.0;
    static constexpr double kLineGap = 1.0;
    static constexpr std::int64_t kShineAnimation = 6110000;

    void createView(const core::Value& argu) override;
    void destroyModule() override;

    // Builds the lines of these dict_line ids for the machine in play.
    void initLineView(const core::Value& winLineList);
    // Returns the delay of the one-line cycle (2).
    double playAllLinesOnce();
    void playAllLinesRepeat();
    double getAllLinesTime() const;
    void drawLineWithStep();
    // Returns the start of its last flash (1).
    double drawAllLines();
    void stopScheduler();
    void stopAllLine();

    // Machines whose lines show whole; the others crop them.
    static bool showsWholeLines(std::int64_t machineID) { return machineID == 2 || machineID == 3; }

    std::shared_ptr<SlotsLinePanel> getPanel() const { return mPanel.lock(); }
    engine::Node::Ptr getActionNode() const { return actionNode; }
    const core::Value& getLineList() const { return lineList; }
    bool isRepeating() const;

private:
    static void showSymbolEffects(std::int64_t machineID, const SlotsManager::LineCells& cells,
                                  const std::vector<std::int64_t>& winSymbols);

    std::weak_ptr<SlotsLinePanel> mPanel;
    engine::Node::Ptr actionNode;
    core::Value lineList = core::Value::list();
    std::vector<core::Value> lineConfList;
    engine::TimerHandle handler = 0;
};

} // namespace app

#pragma once
// The machine control bar's view on a running game scene, driven by a small
// fake control that records what the view asks of it and moves the view's
// states the way the bar's control does (a normal spin shows the disabled
// stop face, an auto spin the disabled auto-stop face, ...). The machine
// model holds bets 1 to 5 of the shipped bet table over 20 lines (total bets
// 20, 40, 60, 100, 160); sounds are recorded by id.

#include "app/LogCapture.h"

#include "app/base/EventNames.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ControlFactory.h"
#include "app/framework/util/LabelText.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/framework/view/BasePanel.h"
#include "app/game/ui/lobby/view/SlotsInterfaceDriver.h"
#include "app/game/ui/lobby/view/SlotsInterfacePanel.h"
#include "app/game/util/Notify.h"
#include "config/Settings.h"
#include "engine/asset/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/testing/Stage.h"
#include "support/GameScene.h"
#include "support/SoundLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace controlbartest {

// Serves two sides at once: as a BaseControl it can be created through Command like any module,
// and as the driver it receives the panel's requests. Each request is logged before the view is
// changed, so `calls` keeps the order in which they came.
class FakeBarControl : public app::BaseControl, public app::SlotsInterfaceDriver {
public:
    static constexpr const char* kName = "FakeBarControl";

    // Must run before any spin request, because those use mPanel without a null check.
    void createView(const core::Value&) override {
        mPanel = app::BasePanel::create<app::SlotsInterfacePanel>(this, "SlotsInterfacePanel");
        app::Command::showDecoratePanel(this, mPanel, app::DecorateDirection::CentreBottom);
    }

    void normalSpin() override {
        calls.push_back("normalSpin");
        mPanel->lockUI();
        mPanel->disableNormalStopSpin();
    }
    void autoSpin() override {
        calls.push_back("autoSpin");
        if (coinsShort) {
            // The auto play ends at once and the bar comes back unlocked.
            mPanel->unLockUI();
            return;
        }
        mPanel->lockUI();
        mPanel->disableAutoStopSpin();
    }
    void stopSpin() override { calls.push_back("stopSpin"); }
    // Down and up only move the bet and return the new total. Any other type takes the maximum bet
    // and spins at once, so it leaves two entries in `calls`: "changeTotalBet:" with the type,
    // then "normalSpin".
    std::int64_t changeTotalBet(int type) override {
        calls.push_back("changeTotalBet:" + std::to_string(type));
        auto& machine = *app::GameDataCenter::instance().MachineInfo;
        switch (type) {
        case Bet_Down: return machine.getPreBetGold();
        case Bet_Up: return machine.getNextBetGold();
        default: {
            const std::int64_t total = machine.getMaxBetGold();
            normalSpin();
            return total;
        }
        }
    }
    void onPaytable() override { calls.push_back("onPaytable"); }

    std::shared_ptr<app::SlotsInterfacePanel> mPanel;
    std::vector<std::string> calls;
    // Set by a test before it starts auto play, to take the branch that logs the request but
    // leaves the bar unlocked.
    bool coinsShort = false;
};

class ControlBarTest : public ::testing::Test {
protected:
    using Panel = app::SlotsInterfacePanel;
    using Phase = engine::TouchEventType;

    // Order matters: the bets go in after GameDataCenter is reset, or they would be wiped, and the
    // control is registered before its module is loaded under the same path.
    void SetUp() override {
        engine::Director::reset();
        app::Command::reset();
        app::NotificationCenter::getInstance().reset();
        engine::FileUtils::reset();
        engine::FileUtils::instance().setPopupNotify(false);
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui/");
        app::Settings::instance().reset();
        app::GameDataCenter::instance().reset();
        sounds.emplace();

        setBets(1, 5, 1);

        scene = testsupport::makeGameScene();
        engine::Director::getInstance().runWithScene(scene);
        app::Command::setCurScene(scene, "MagicWildScene");
        const std::string path = "app.game.ui.test.control." + std::string(FakeBarControl::kName);
        app::ControlFactory::registerControl<FakeBarControl>(path);
        app::Command::loadModule(FakeBarControl::kName, path);
        updates = app::Notify::subscribe(app::EventNames::Notify_UserInfo_Update,
                                         [this](const std::string&, const core::Value& data) {
                                             // Clones the data so the record keeps what was sent
                                             // at that moment.
                                             topBarTold.push_back(data.clone());
                                         });
    }

    // Drops the subscription first, since its callback captures this fixture, and destroys the
    // modules before the director and the models they use are reset.
    void TearDown() override {
        updates.reset();
        app::Command::destroyModuleAll();
        app::Command::reset();
        app::NotificationCenter::getInstance().reset();
        engine::Director::reset();
        sounds.reset();
        app::ConfigDataCenter::clearAll();
        app::Settings::instance().reset();
        app::GameDataCenter::instance().reset();
        engine::FileUtils::reset();
    }

    // Bets min..max of the shipped table, the current one `cur`, 20 lines.
    static void setBets(std::int64_t min, std::int64_t max, std::int64_t cur) {
        auto& machine = *app::GameDataCenter::instance().MachineInfo;
        // Bets are positions in the table, not coins: position 1 gives 1 x 20 lines = 20, while
        // position 5 gives 8 x 20 = 160.
        machine.options.set("line", 20);
        machine.min_bet = min;
        machine.max_bet = max;
        machine.cur_bet = cur;
    }
    static app::SpinInfo& spin() { return *app::GameDataCenter::instance().SpinInfo; }
    // Writes only the model and sends no notice itself.
    static void runFreeSpins(std::int64_t freeWinGold, std::int64_t freeSpinTimes = 0) {
        spin().hasFreeSpin = true;
        spin().freeSpinData.state = app::CommonDefine::FreeSpinState::Val_Going;
        spin().freeSpinData.freeWinGold = freeWinGold;
        spin().freeSpinData.freeSpinTimes = freeSpinTimes;
    }

    // Opens the bar; its view is then in the scene.
    void open() {
        // Reuses a module that is already live, so a second call doesn't build another bar. A
        // failed ASSERT here leaves open() only; the calling test carries on.
        control = app::Command::getModuleAs<FakeBarControl>(FakeBarControl::kName);
        if (!control) {
            app::Command::createModule(FakeBarControl::kName);
            control = app::Command::getModuleAs<FakeBarControl>(FakeBarControl::kName);
        }
        ASSERT_TRUE(control);
        panel = control->mPanel;
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->isRunning());
    }

    // Null both when the node is missing and when it isn't a Widget.
    engine::Widget::Ptr widget(const std::string& name) const {
        return std::dynamic_pointer_cast<engine::Widget>(panel->getNode(name));
    }
    // Tells three cases apart: the node's text, an empty string for a node without text, and
    // "<missing>" for no node.
    std::string text(const std::string& name) const {
        auto node = panel->getNode(name);
        return node ? node->describeText().value_or("") : "<missing>";
    }
    void setText(const std::string& name, const std::string& value) {
        app::LabelText::set(*panel->getNode(name), value);
    }

    // Frames of the given length, in milliseconds.
    static void framesOf(double ms, int n = 1) {
        // The length is per frame: framesOf(500, 2) draws two frames of 0.5 s, one second in all.
        for (int i = 0; i < n; ++i) engine::Director::getInstance().drawFrame(ms / 1000.0);
    }
    // Calls the panel's handler directly, without hit testing, so a test can send single phases in
    // any order.
    void touch(Phase phase) { panel->onSpinTouchCallback(widget("spinBtn"), phase); }
    static std::size_t scheduled() { return engine::Director::getInstance().getScheduler().size(); }

    std::optional<testsupport::SoundLog> sounds;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<FakeBarControl> control;
    std::shared_ptr<Panel> panel;
    std::vector<core::Value> topBarTold;
    app::Subscription updates;
    engine::Stage stage;
};

} // namespace controlbartest

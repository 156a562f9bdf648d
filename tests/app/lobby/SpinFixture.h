#pragma once
// The machine control bar's control on a running machine-like scene: the
// five reels of machine 1 of the sample tables built and driven at 1/60 s,
// the real top bar (opened as in a machine), a recording server link, the
// sounds played, stand-ins for the shop and the win popup (a popup stays
// open until the test closes it), and a small subclass of the bar control
// that records the hooks the base calls. The tests answer the spin request
// the way the server link does: the models are filled, then the reply is
// published; failures arrive as "Notify_Request_Failed".

#include "app/LogCapture.h"

#include "app/base/EventNames.h"
#include "app/data/Cells.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ControlFactory.h"
#include "app/framework/manager/FrameworkModules.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/ResourceManager.h"
#include "app/game/slots/SlotsManager.h"
#include "app/game/ui/lobby/control/SlotsInterfaceControl.h"
#include "app/game/ui/lobby/control/TopBarControl.h"
#include "app/game/ui/lobby/view/SlotsInterfacePanel.h"
#include "app/game/ui/lobby/view/TopBarPanel.h"
#include "app/game/util/Notify.h"
#include "app/game/util/TimeManager.h"
#include "app/network/NetworkDelegate.h"
#include "config/Settings.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"
#include "qz/ResLoad.h"
#include "support/GameReset.h"
#include "support/GameScene.h"
#include "support/RecordingLink.h"
#include "support/ScreenSetup.h"
#include "support/SoundLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spintest {

constexpr double kDt = 1.0 / 60;

// The shop and the win popup as the bar opens them: each records its
// argument and stays open until it is destroyed.
struct Opened {
    std::string name;
    core::Value argu;
};
inline std::vector<Opened>& opened() {
    static std::vector<Opened> list;
    return list;
}
class StandIn : public app::BaseControl {
public:
    void createView(const core::Value& argu) override { opened().push_back({getModuleName(), argu}); }
};

// A machine's bar as a package writes one: the base's hooks recorded, and
// listeners of its own under both tags and its own.
class TestBarControl : public app::SlotsInterfaceControl {
public:
    static constexpr const char* kName = "TestBarControl";

    void addSlot() override {
        SlotsInterfaceControl::addSlot();
        listen("Notify_Test_Own", &TestBarControl::onOwn);
        app::Notify::addListener("Notify_Test_Tagged", [this](const std::string&, const core::Value&) { ++heard; },
                                 kListenerTag);
        app::Notify::addListener("Notify_Test_Named", [this](const std::string&, const core::Value&) { ++heard; },
                                 kName);
    }
    void onOwn(const std::string&, const core::Value&) { ++heard; }

    void refreshDropMultiplerView() override { hooks.push_back("refreshDropMultiplerView"); }
    void updateFloorView(bool isFeeSpin) override {
        hooks.push_back(std::string("updateFloorView:") + (isFeeSpin ? "true" : "false"));
    }
    void setSpecialCardAnimation(int sign) override { hooks.push_back("setSpecialCardAnimation:" + std::to_string(sign)); }
    void onSpinResult() override {
        ++results;
        if (onResult) onResult(*this);
    }

    // Widened for the tests.
    using SlotsInterfaceControl::recover;

    std::vector<std::string> hooks;
    int results = 0;
    int heard = 0;
    std::function<void(TestBarControl&)> onResult;
};

class SpinFixture : public ::testing::Test {
protected:
    using Panel = app::SlotsInterfacePanel;

    void SetUp() override {
        testsupport::resetScreenServices();
        testsupport::searchBuiltResources();
        sounds = std::make_unique<testsupport::SoundLog>();
        opened().clear();

        scene = testsupport::runGameScene("MagicWildScene");
        app::ResourceManager::loadAllModules();
        app::FrameworkModules::registerAll();
        app::ModuleRegistry::add<app::TopBarControl>();
        for (const auto& [folder, name] : standIns()) {
            app::ControlFactory::registerControl<StandIn>(app::ResourceManager::controlPath(folder, name));
        }
        const std::string path = "app.game.ui.test.control." + std::string(TestBarControl::kName);
        app::ControlFactory::registerControl<TestBarControl>(path);
        app::Command::loadModule(TestBarControl::kName, path);
        link = testsupport::RecordingLink::install();

        user().set("gold", 1000);
        user().set("level", 5);
        enterMachine(1);
        watch = app::Notify::subscribe(app::EventNames::Notify_Reel_Stop, [this](const std::string&, const core::Value& d) {
            reelStops.push_back(static_cast<int>(d.getInt("id")));
        });
        spinStops = app::Notify::subscribe(app::EventNames::Notify_Spin_Stop,
                                           [this](const std::string&, const core::Value&) { ++spinStopCount; });
        app::Command::createModule("TopBarControl", false);
        bar = std::dynamic_pointer_cast<TestBarControl>(app::Command::createModule(TestBarControl::kName));
        ASSERT_TRUE(bar);
        frames(1);
    }

    void TearDown() override {
        watch.reset();
        spinStops.reset();
        bar.reset();
        app::Command::destroyModuleAll();
        for (const auto& [folder, name] : standIns()) {
            app::ControlFactory::unregisterControl(app::ResourceManager::controlPath(folder, name));
        }
        app::SlotsManager::finish();
        app::SlotsManager::destroySlots();
        reelsParent.reset();
        sounds.reset();
        testsupport::resetScreenServices();
        link.reset();
    }

    static const std::vector<std::pair<std::string, std::string>>& standIns() {
        static const std::vector<std::pair<std::string, std::string>> list = {{"shop", "ShopControl"},
                                                                               {"win", "WinControl"}};
        return list;
    }

    // The machine entered and its reels built and running, as its package
    // builds them.
    void enterMachine(std::int64_t id) {
        ASSERT_TRUE(machine().fillData(core::Value::record({{"machineID", id}})));
        ASSERT_TRUE(app::SlotsManager::createSlots(machine().reels, machine().getOptions()));
        reelsParent = engine::Node::create();
        reelsParent->setContentSize({760, 440});
        scene->addChild(reelsParent);
        ASSERT_TRUE(app::SlotsManager::setup(reelsParent));
        app::SlotsManager::start();
        frames(30);
    }

    static app::UserInfo& user() { return *app::GameDataCenter::instance().UserInfo; }
    static app::MachineInfo& machine() { return *app::GameDataCenter::instance().MachineInfo; }
    static app::SpinInfo& spin() { return *app::GameDataCenter::instance().SpinInfo; }
    std::shared_ptr<Panel> panel() const { return bar->getPanel(); }
    int viewState() const { return panel()->getCurState(); }

    // --- Results ----------------------------------------------------------
    static std::int64_t rows() { return machine().getRows(); }
    static std::int64_t stripLength(int reel) {
        return static_cast<std::int64_t>(machine().getReelStrip(static_cast<std::size_t>(reel)).size());
    }
    static std::int64_t symbolAt(int reel, std::int64_t pos) {
        return app::cells::intOr(machine().getReelStrip(static_cast<std::size_t>(reel)).at(static_cast<std::size_t>(pos - 1)),
                                 0);
    }
    static std::int64_t typeOf(std::int64_t symbol) {
        return app::ConfigDataCenter::getData("dict_symbol", symbol).getInt("symbol_type", -1);
    }
    // The first strip position of the reel whose window (from there up)
    // passes `test`.
    static std::int64_t bottomWhere(int reel, const std::function<bool(const std::vector<std::int64_t>&)>& test) {
        for (std::int64_t p = 1; p <= stripLength(reel); ++p) {
            std::vector<std::int64_t> shown;
            for (std::int64_t r = 0; r < rows(); ++r) shown.push_back(symbolAt(reel, (p - 1 + r) % stripLength(reel) + 1));
            if (test(shown)) return p;
        }
        return 0;
    }
    static int countType(const std::vector<std::int64_t>& shown, std::int64_t type) {
        int n = 0;
        for (auto s : shown) n += typeOf(s) == type ? 1 : 0;
        return n;
    }
    // A window of only normal symbols; one with exactly one scatter (or
    // bonus symbol) and otherwise normal ones; symbol `s` at the bottom.
    static std::int64_t plainBottom(int reel) {
        return bottomWhere(reel, [](const auto& shown) { return countType(shown, 0) == static_cast<int>(shown.size()); });
    }
    static std::int64_t bottomWithOne(int reel, std::int64_t type) {
        return bottomWhere(reel, [type](const auto& shown) {
            return countType(shown, type) == 1 && countType(shown, 0) == static_cast<int>(shown.size()) - 1;
        });
    }
    static std::int64_t bottomOfSymbol(int reel, std::int64_t symbol) {
        return bottomWhere(reel, [symbol](const auto& shown) {
            return shown[0] == symbol && countType(shown, 2) == 0 && countType(shown, 3) == 0;
        });
    }
    static core::Value column(int reel, std::int64_t bottom) {
        core::Value list = core::Value::list();
        for (std::int64_t r = 0; r < rows(); ++r) list.push((bottom - 1 + r) % stripLength(reel) + 1);
        return list;
    }
    // Stop lists: reel i from bottoms[i - 1] up.
    static core::Value lists(const std::vector<std::int64_t>& bottoms) {
        core::Value out = core::Value::list();
        for (std::size_t i = 0; i < bottoms.size(); ++i) out.push(column(static_cast<int>(i + 1), bottoms[i]));
        return out;
    }
    static core::Value plainLists() {
        return lists({plainBottom(1), plainBottom(2), plainBottom(3), plainBottom(4), plainBottom(5)});
    }
    static core::Value flat(const core::Value& stopLists) {
        core::Value out = core::Value::list();
        for (const auto& list : stopLists.items())
            for (const auto& p : list.items()) out.push(p);
        return out;
    }
    // A spin reply's payload with these stop lists.
    static core::Value reply(const core::Value& stopLists, std::int64_t winGold = 0, core::Value more = core::Value::record()) {
        core::Value payload = more.clone();
        payload.set("curMatrixList", flat(stopLists));
        payload.set("winGold", winGold);
        return payload;
    }

    // --- The server link, as the tests answer it ---------------------------
    const testsupport::RecordingLink::Sent* lastSpin() const {
        auto spins = link->named("user.spinStart");
        return spins.empty() ? nullptr : spins.back();
    }
    std::size_t spinsSent() const { return link->named("user.spinStart").size(); }
    // The reply as the link hands it over: the player's gold merged, the
    // models filled, then the reply event.
    void answer(const core::Value& payload, std::int64_t goldAfter = -1) {
        if (goldAfter >= 0) user().set("gold", goldAfter);
        core::Value p = payload.clone();
        p.set("messageType", "user.spinStartResp");
        ASSERT_TRUE(spin().fillData(p)) << spin().lastError();
        app::Notify::dispatch("user.spinStartResp", p);
    }
    static void failWith(const std::string& reason) {
        app::Notify::dispatch(app::NetworkDelegate::Notify_Request_Failed,
                              core::Value::record({{"action", "user.spinStart"}, {"reason", reason}}));
    }

    // --- Frames -------------------------------------------------------------
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().drawFrame(kDt);
    }
    static void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // Frames until the spin has ended; false after the limit.
    bool untilSpinStop(int limit = 1200) {
        const int before = spinStopCount;
        for (int n = 0; n < limit && spinStopCount == before; ++n) frames(1);
        return spinStopCount > before;
    }

    // --- What the player sees -----------------------------------------------
    std::string goldText() const { return stage.textOf("goldLabel").value_or("<none>"); }
    std::string winText() const { return stage.textOf("winLabel").value_or("<none>"); }
    bool enabled(const std::string& name) const {
        auto w = std::dynamic_pointer_cast<engine::Widget>(stage.find(name));
        return w && w->isEnabled();
    }
    static std::vector<std::int64_t> visiblePositions(int reel) {
        std::vector<std::int64_t> out;
        if (auto unit = app::SlotsManager::getSlot(reel)) {
            if (auto screen = unit->getCurMatrixListCard()) {
                for (const core::Value& row : screen->getConfList()) out.push_back(row.getInt("pos", -1));
            }
        }
        return out;
    }
    static std::vector<std::int64_t> asInts(const core::Value& list) {
        std::vector<std::int64_t> out;
        for (const core::Value& v : list.items()) out.push_back(v.asInt());
        return out;
    }
    static std::vector<std::string> openedNames() {
        std::vector<std::string> names;
        for (const auto& o : opened()) names.push_back(o.name);
        return names;
    }
    static std::vector<std::int64_t> winTypes() {
        std::vector<std::int64_t> types;
        for (const auto& o : opened())
            if (o.name == "WinControl") types.push_back(o.argu.getInt("type"));
        return types;
    }

    // The full road of a normal spin to the result: the reply with these
    // lists, the reels stopped.
    void spinTo(const core::Value& stopLists, std::int64_t winGold = 0, core::Value more = core::Value::record()) {
        bar->normalSpin();
        ASSERT_TRUE(lastSpin());
        frames(10);
        answer(reply(stopLists, winGold, std::move(more)));
        ASSERT_TRUE(untilSpinStop());
    }

    apptest::LogCapture log;
    engine::Stage stage;
    std::unique_ptr<testsupport::SoundLog> sounds;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::Node> reelsParent;
    std::shared_ptr<testsupport::RecordingLink> link;
    std::shared_ptr<TestBarControl> bar;
    std::vector<int> reelStops;
    int spinStopCount = 0;
    app::Subscription watch;
    app::Subscription spinStops;
};

} // namespace spintest

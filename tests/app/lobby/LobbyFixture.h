#pragma once
// The lobby on a running lobby-like scene: fresh framework, bus, models,
// settings and saved settings for every test, a writable folder of its own,
// the game's built layouts, a machine table the test may write (otherwise
// the game's), a recording server link the tests answer, the sounds played
// and the tips shown. Frames are stepped by hand; nothing reaches the
// network unless a test polls the HTTP client.

#include "app/LogCapture.h"

#include "app/base/EventNames.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ControlFactory.h"
#include "app/framework/manager/FrameworkModules.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/lobby/control/LobbyControl.h"
#include "app/game/ui/lobby/view/LobbyContentPanel.h"
#include "app/game/ui/lobby_cell/model/MachineDownload.h"
#include "app/game/ui/lobby_cell/view/MachineCellNode.h"
#include "app/game/ui/lobby_cell/view/NewGameCellNode.h"
#include "app/game/util/Notify.h"
#include "app/game/util/TimeManager.h"
#include "app/game/util/UserDefault.h"
#include "config/Settings.h"
#include "core/Value.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"
#include "qz/FakePlatformService.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"
#include "support/GameScene.h"
#include "support/RecordingLink.h"
#include "support/ScreenSetup.h"
#include "support/SoundLog.h"
#include "support/TempDir.h"
#include "support/TipLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lobbytest {

// One row of the machine table a test writes.
struct MachineRow {
    std::int64_t id;
    std::string name;
    std::optional<std::int64_t> limitLevel = 1;
    std::int64_t open = 1;
    std::int64_t recommend = 0;
};

// Rows 1..n shaped like the game's: machine k is "machine_k", open, level 1.
inline std::vector<MachineRow> plainMachines(int n) {
    std::vector<MachineRow> rows;
    for (int k = 1; k <= n; ++k) rows.push_back({k, "machine_" + std::to_string(k)});
    return rows;
}

// Records the modules it stands in for, with their arguments.
struct StandIn {
    std::string name;
    core::Value argu;
};
inline std::vector<StandIn>& standIns() {
    static std::vector<StandIn> list;
    return list;
}
class StandInScreen : public app::BaseControl {
public:
    void createView(const core::Value& argu) override { standIns().push_back({getModuleName(), argu}); }
};

class LobbyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Not resetScreenServices: its header brings the machine packages'
        // class, whose name the lobby tile's package model shares.
        engine::Director::reset();
        app::Command::reset();
        app::NotificationCenter::getInstance().reset();
        qz::QzNotificationCenter::reset();
        engine::FileUtils::reset();
        app::ConfigDataCenter::clearAll();
        app::Settings::instance().reset();
        app::GameDataCenter::instance().reset();
        app::TimeManager::reset();
        engine::FileUtils::instance().setWritablePath((writable.path() / "").string());
        engine::FileUtils::instance().addSearchPath((tables.path() / "").string());
        testsupport::searchBuiltResources();
        sounds = std::make_unique<testsupport::SoundLog>();
        app::UserDefault::init((writable.path() / "UserDefault.json").string());

        fake = testsupport::installFakePlatform();
        scene = testsupport::runGameScene("LobbyScene");

        app::ResourceManager::loadAllModules();
        app::FrameworkModules::registerAll();
        app::ModuleRegistry::add<app::LobbyControl>();
        standIns().clear();
        app::ControlFactory::registerControl<StandInScreen>(app::ResourceManager::controlPath("ad", "AdControl"));
        app::ServerLink::set(link);
        user().set("level", 1);
    }

    void TearDown() override {
        app::Command::destroyModuleAll();
        app::ControlFactory::unregisterControl(app::ResourceManager::controlPath("ad", "AdControl"));
        app::Command::reset();
        app::ServerLink::set(nullptr);
        engine::HttpClient::shared().cancelAll();
        app::NotificationCenter::getInstance().reset();
        qz::QzNotificationCenter::reset();
        qz::PlatformService::reset();
        engine::Director::reset();
        sounds.reset();
        app::ConfigDataCenter::clearAll();
        app::Settings::instance().reset();
        app::GameDataCenter::instance().reset();
        app::TimeManager::reset();
        app::UserDefault::reset();
        engine::FileUtils::reset();
    }

    // The machine table the lobby reads from now on.
    void writeMachines(const std::vector<MachineRow>& rows) {
        std::filesystem::create_directories(tables / "config");
        std::ofstream out(tables / "config" / "dict_machine.csv");
        out << "machine_id,machine_name,icon,ad_icon,recommend,limitLevel,open\n"
            << "int,text,text,text,int,int,int\n";
        for (const auto& r : rows) {
            out << r.id << ',' << r.name << ",lobby/machine_" << r.id << ".png,lobby/new_game_" << r.id << ".png,"
                << r.recommend << ',' << (r.limitLevel ? std::to_string(*r.limitLevel) : "") << ',' << r.open
                << '\n';
        }
        out.close();
        app::ConfigDataCenter::clearAll();
    }

    void phone() { app::Settings::instance().set("platform", "android"); }

    // A package folder with (or without) its manifest in the writable folder.
    void installPackage(const std::string& name, bool withManifest = true) {
        const auto folder = writable.path() / "slots_games" / name;
        std::filesystem::create_directories(folder / "res");
        if (withManifest) std::ofstream(folder / "project.manifest") << R"({"version":"1.0"})";
    }

    std::shared_ptr<app::LobbyControl> openLobby() {
        auto control = std::dynamic_pointer_cast<app::LobbyControl>(app::Command::createModule("LobbyControl"));
        EXPECT_TRUE(control);
        frames(1);
        return control;
    }
    std::shared_ptr<app::LobbyContentPanel> content() const {
        auto control = app::Command::getModuleAs<app::LobbyControl>("LobbyControl");
        return control ? control->getContent() : nullptr;
    }
    std::shared_ptr<app::MachineCellNode> tile(std::int64_t id) const {
        return std::dynamic_pointer_cast<app::MachineCellNode>(stage.findByName("MachineCellNode_" + std::to_string(id)));
    }
    std::shared_ptr<app::NewGameCellNode> newGame() const {
        return std::dynamic_pointer_cast<app::NewGameCellNode>(stage.findByName("NewGameCellNode"));
    }
    static bool shown(const std::shared_ptr<app::BasePanel>& panel, const char* name) {
        auto n = panel ? panel->getNode(name) : nullptr;
        return n && n->isVisible();
    }
    static std::string textIn(const std::shared_ptr<app::BasePanel>& panel, const char* name) {
        auto n = panel ? panel->getNode(name) : nullptr;
        return n ? n->describeText().value_or("") : "<none>";
    }
    // The world centre of a node of a panel.
    static engine::Vec2 centreOf(const std::shared_ptr<app::BasePanel>& panel, const char* name) {
        auto n = panel->getNode(name);
        return n ? engine::Stage::worldCentre(*n) : engine::Vec2{};
    }

    static app::UserInfo& user() { return *app::GameDataCenter::instance().UserInfo; }
    std::size_t machineDataRequests() const { return link->named("user.machineData").size(); }

    void frames(int n) { stage.stepFrames(n); }
    void seconds(double s) { stage.stepSeconds(s); }

    testsupport::TempDir writable;
    testsupport::TempDir tables;
    engine::Stage stage;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<qz::FakePlatformService> fake;
    std::shared_ptr<testsupport::RecordingLink> link = std::make_shared<testsupport::RecordingLink>();
    std::unique_ptr<testsupport::SoundLog> sounds;
    apptest::LogCapture log;
    testsupport::TipLog tipLog;
};

} // namespace lobbytest

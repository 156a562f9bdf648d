#pragma once
// The top and bottom bars on a running lobby-like scene: fresh framework,
// bus, models and settings for every test, the game's built layouts and
// tables, the scriptable platform bridge (answers on later frames), a
// recording server link the tests answer, the sounds played, and stand-ins
// for the screens the bars open, which record the argument they got.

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
#include "app/game/ui/lobby/control/BottomBarControl.h"
#include "app/game/ui/lobby/control/TopBarControl.h"
#include "app/game/ui/lobby/view/BottomBarPanel.h"
#include "app/game/ui/lobby/view/TopBarPanel.h"
#include "app/game/util/Notify.h"
#include "app/game/util/TimeManager.h"
#include "config/Settings.h"
#include "core/Value.h"
#include "support/TempDir.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"
#include "qz/FakePlatformService.h"
#include "qz/NetImageView.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"
#include "support/GameReset.h"
#include "support/GameScene.h"
#include "support/RecordingLink.h"
#include "support/ScreenSetup.h"
#include "support/SceneLog.h"
#include "support/SoundLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace topbartest {

// The stand-in screens opened, in order, with the argument each got.
struct Opened {
    std::string name;
    core::Value argu;
};
inline std::vector<Opened>& opened() {
    static std::vector<Opened> list;
    return list;
}
inline std::vector<std::string> openedNames() {
    std::vector<std::string> names;
    for (const auto& o : opened()) names.push_back(o.name);
    return names;
}

class StandInScreen : public app::BaseControl {
public:
    void createView(const core::Value& argu) override { opened().push_back({getModuleName(), argu}); }
};

// The screens the bars open by name.
inline const std::vector<std::pair<std::string, std::string>>& openedScreens() {
    static const std::vector<std::pair<std::string, std::string>> screens = {
        {"vip", "VipControl"},       {"shop", "ShopControl"},   {"pigbank", "PigBankControl"},
        {"setting", "SettingControl"}, {"quest", "QuestControl"}, {"levelup", "LevelupControl"},
        {"gift", "GiftControl"},     {"gift", "GiftListControl"},
    };
    return screens;
}

class TopBarFixture : public ::testing::Test {
protected:
    testsupport::TempDir home;  // the test's own saved files

    void SetUp() override {
        testsupport::resetScreenServices();
        // Pictures are saved under a folder of this test's own: tests run
        // side by side, and a run empties the folder it starts with.
        engine::FileUtils::instance().setWritablePath(home.path().string());
        for (const auto& dir : searchPaths()) engine::FileUtils::instance().addSearchPath(dir);
        testsupport::searchBuiltResources();
        sounds = std::make_unique<testsupport::SoundLog>();
        qz::NetImageView::clearCache();

        fake = testsupport::installFakePlatform();
        scene = testsupport::runGameScene("LobbyScene");

        app::ResourceManager::loadAllModules();
        app::FrameworkModules::registerAll();
        app::ModuleRegistry::add<app::TopBarControl>();
        app::ModuleRegistry::add<app::BottomBarControl>();
        opened().clear();
        for (const auto& [folder, name] : openedScreens()) {
            app::ControlFactory::registerControl<StandInScreen>(app::ResourceManager::controlPath(folder, name));
        }
        app::ServerLink::set(link);

        // A guest of level 5 with 1,000 coins, as after a login.
        user().set("gold", 1000);
        user().set("level", 5);
        user().set("exp", expOf(5));
        user().set("vipLevel", 0);
        user().set("starStep", 1);
        user().set("starNum", 0);
        login().zruid = "guest-uid-1";
        login().zrsso = "guest-sso";
        login().zrperson = "guest-person";
        login().guest = true;
        login().token = "guest-token";
    }

    void TearDown() override {
        app::Command::destroyModuleAll();
        for (const auto& [folder, name] : openedScreens()) {
            app::ControlFactory::unregisterControl(app::ResourceManager::controlPath(folder, name));
        }
        sounds.reset();
        testsupport::resetScreenServices();
    }

    // Folders searched before the built resources (a test's own tables).
    virtual std::vector<std::string> searchPaths() const { return {}; }

    static app::UserInfo& user() { return *app::GameDataCenter::instance().UserInfo; }
    static app::LoginInfo& login() { return *app::GameDataCenter::instance().LoginInfo; }
    static std::int64_t expOf(std::int64_t level) { return app::TopBarPanel::getLevelExpByLevel(level).value_or(0); }

    std::shared_ptr<app::TopBarControl> openTopBar(bool isLobby = true) {
        auto control = std::dynamic_pointer_cast<app::TopBarControl>(app::Command::createModule("TopBarControl", isLobby));
        EXPECT_TRUE(control);
        return control;
    }
    std::shared_ptr<app::TopBarPanel> panel() const {
        auto control = app::Command::getModuleAs<app::TopBarControl>("TopBarControl");
        return control ? control->getPanel() : nullptr;
    }
    std::string goldText() const { return stage.textOf("goldLabel").value_or("<none>"); }
    double barPercent() const { return panel()->getExpBar()->getPercentage(); }

    void frames(int n) { stage.stepFrames(n); }
    void seconds(double s) { stage.stepSeconds(s); }

    // Every "Notify_UserLevelUp" type, in order.
    void recordLevelUps() {
        levelUpWatch = app::Notify::subscribe(app::EventNames::Notify_UserLevelUp,
                                              [this](const std::string&, const core::Value& data) {
                                                  levelUps.push_back(data.getInt("type"));
                                              });
    }

    engine::Stage stage;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<qz::FakePlatformService> fake;
    std::shared_ptr<testsupport::RecordingLink> link = std::make_shared<testsupport::RecordingLink>();
    std::unique_ptr<testsupport::SoundLog> sounds;
    std::vector<std::int64_t> levelUps;
    app::Subscription levelUpWatch;
    apptest::LogCapture log;
};

} // namespace topbartest

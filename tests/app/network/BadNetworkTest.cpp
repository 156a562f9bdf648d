// The bad-network dialog as the server link opens it: on a failed request,
// once however many requests fail, with the waiting lock gone; its OK button
// ends the session and asks for the login scene.
#include "app/framework/FrameworkFixture.h"

#include "app/data/parser/ModelAccess.h"
#include "app/framework/manager/MvcEngine.h"
#include "app/game/ui/badnetwork/control/BadNetworkControl.h"
#include "app/game/ui/waiting/control/WaitingControl.h"
#include "app/network/HttpNetService.h"
#include "app/network/NetworkDelegate.h"
#include "app/framework/manager/FrameworkModules.h"
#include "app/game/ui/login/LoginModules.h"
#include "config/Settings.h"
#include "qz/FakePlatformService.h"
#include "support/SceneLog.h"
#include "app/network/UserInterface.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutReader.h"
#include "engine/platform/HttpClient.h"
#include "engine/testing/Stage.h"

using core::Value;

namespace {

class BadNetworkTest : public apptest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::FileUtils::reset();
        engine::FileUtils::instance().addSearchPath(SLOTS_RUNTIME_RES_DIR);
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui");
        app::NetworkDelegate::reset();
        app::HttpNetService::reset();
        app::ModelAccess::clearSession();
        app::FrameworkModules::registerAll();
        app::LoginModules::registerAll();

        // The real lock, tips and dialog; the scene switch and the native
        // log-out are recorded. No server address: every request fails.
        app::Settings::instance().reset();
        app::Settings::instance().set("GAME_CONFIG_URL", "");
        platform = std::make_shared<qz::FakePlatformService>();
        qz::PlatformService::setInstance(platform);
        sceneLog = std::make_unique<testsupport::SceneLog>();
        app::NetworkDelegate::init();
        engine::Director::getInstance().addFramePoller("engine.HttpClient",
                                                       [] { engine::HttpClient::shared().poll(); });
    }
    void TearDown() override {
        app::NetworkDelegate::reset();
        app::HttpNetService::reset();
        engine::HttpClient::shared().cancelAll();
        sceneLog.reset();
        qz::PlatformService::reset();
        app::Settings::instance().reset();
        app::ModelAccess::clearSession();
        engine::LayoutReader::reset();
        FrameworkTest::TearDown();
        engine::FileUtils::reset();
    }
    bool pumpUntilIdle() {
        for (int i = 0; i < 2000 && app::NetworkDelegate::pendingRequests() != 0; ++i) {
            frames(1);
        }
        return app::NetworkDelegate::pendingRequests() == 0;
    }

    engine::Stage stage;
    std::shared_ptr<qz::FakePlatformService> platform;
    std::unique_ptr<testsupport::SceneLog> sceneLog;
};

TEST_F(BadNetworkTest, FailuresOpenOneDialogWithTheLockClosed) {
    app::UserInterface::userSign();
    app::UserInterface::taskDaily();
    EXPECT_TRUE(app::Command::getModule("WaitingControl"));
    ASSERT_TRUE(pumpUntilIdle());

    EXPECT_FALSE(app::Command::getModule("WaitingControl"));
    auto dialogs = app::Command::MvcEngine().getModuleArr(app::BadNetworkControl::kModuleName);
    ASSERT_EQ(dialogs.size(), 1u);
    auto control = std::dynamic_pointer_cast<app::BaseControl>(dialogs.front());
    // The popup frame first, then the panel with its layout.
    auto views = control->getViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->getName(), "BackGroundPanel");
    EXPECT_TRUE(views[1]->getChildByName("BadNetworkLayer"));
}

TEST_F(BadNetworkTest, OkLogsOutEndsTheSessionAndAsksForTheLoginScene) {
    app::ModelAccess::setLoginSecrets("tok-9", "seed-9");
    app::ModelAccess::userData().set("gold", 100);
    app::UserInterface::userSign();
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_TRUE(app::Command::getModule(app::BadNetworkControl::kModuleName));
    frames(60);  // the entrance is over

    // A request still out when the player leaves never reaches the new session.
    app::UserInterface::taskDaily();
    ASSERT_TRUE(stage.tap("okBtn"));
    ASSERT_TRUE(stage.tap("okBtn"));
    EXPECT_EQ(platform->count("logout"), 1u);
    EXPECT_EQ(sceneLog->scenes, std::vector<std::string>{"LoginScene"});
    EXPECT_TRUE(app::ModelAccess::token().empty());
    EXPECT_TRUE(app::ModelAccess::userData().empty());
    EXPECT_EQ(app::NetworkDelegate::pendingRequests(), 0u);
    EXPECT_FALSE(app::Command::getModule("WaitingControl"));
    frames(5);
    EXPECT_EQ(app::Command::MvcEngine().getModuleArr(app::BadNetworkControl::kModuleName).size(), 1u);
}

} // namespace

/*
 * Puts a test on a fresh game whose outer edges it controls. A tap on the stage reaches the open
 * module, which calls the fake platform; the fake's answers arrive as frames are stepped, and what
 * the game then sends lands in the recording link. SetUp has to finish before a screen is opened,
 * because it registers the modules and puts the link in place. The journal ties the openings of
 * the waiting lock to the native calls made so far, which lets a test check their order.
 */
#pragma once
// The login screen and the purchase flow on a running scene with the game's
// layers, the scriptable platform bridge (answers on later frames), fresh
// models and settings, a recording server link that the tests answer, and
// the real waiting lock and tips, observed.

#include "app/base/EventNames.h"
#include "app/base/UITag.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/framework/manager/FrameworkModules.h"
#include "app/game/PayManager.h"
#include "app/game/ui/login/LoginModules.h"
#include "app/game/ui/login/control/AnimationTestControl.h"
#include "app/game/ui/login/control/LoginControl.h"
#include "app/game/util/Notify.h"
#include "app/game/util/TimeManager.h"
#include "app/game/util/UserDefault.h"
#include "config/Settings.h"
#include "core/Log.h"
#include "core/Value.h"
#include "engine/asset/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "qz/FakePlatformService.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"
#include "support/GameReset.h"
#include "support/GameScene.h"
#include "support/RecordingLink.h"
#include "support/ScreenSetup.h"
#include "support/TempDir.h"
#include "support/TipLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace logintest {

using Sent = testsupport::RecordingLink::Sent;

class LoginFixture : public ::testing::Test {
protected:
    testsupport::TempDir home;  // the test's own saved settings

    void SetUp() override {
        // Clears what an earlier test may have left in the shared services before this one
        // installs its own.
        testsupport::resetScreenServices();
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_FIXTURES_DIR) + "/login/");
        testsupport::searchBuiltResources();
        app::UserDefault::init((home / "UserDefault.json").string());

        fake = testsupport::installFakePlatform();
        scene = testsupport::runGameScene("LoginScene");

        app::FrameworkModules::registerAll();
        app::LoginModules::registerAll();
        app::ServerLink::set(link);
        // Every opening of the waiting lock, with the native calls made by then.
        lockWatch = app::Notify::subscribe(app::EventNames::MsgEvent_EnterModule,
                                           [this](const std::string&, const core::Value& data) {
                                               // The event is not the lock's own but names the
                                               // module entered; without this filter another module
                                               // would add lines to the journal and raise the
                                               // count.
                                               if (data.getString("moduleName") != app::WaitingControl::kModuleName)
                                                   return;
                                               journal.push_back("lock after " +
                                                                 std::to_string(fake->calls().size()) + " calls");
                                               ++locks;
                                           });
    }

    // The modules go while the link and the fake still exist, and the subscription is dropped
    // before the fixture is, since its handler captures this.
    void TearDown() override {
        app::PayManager::getInstance().reset();
        app::Command::destroyModuleAll();
        lockWatch.reset();
        testsupport::resetScreenServices();
    }

    static std::string saved(const std::string& key) { return app::UserDefault::getStringForKey(key); }

    void setPlatform(const std::string& platform) { app::Settings::instance().set("platform", platform); }
    void frames(int n) { stage.stepFrames(n); }

    // Null when no module was created or it has another type.
    std::shared_ptr<app::LoginControl> openLogin() {
        return std::dynamic_pointer_cast<app::LoginControl>(app::Command::createModule("LoginControl"));
    }
    app::LoginInfo& loginInfo() { return *app::GameDataCenter::instance().LoginInfo; }

    // Gives copies in sending order. A position in the result is not a position in sent, which is
    // what the link's reply takes.
    std::vector<Sent> sentNamed(const std::string& action) const {
        std::vector<Sent> out;
        for (const auto& s : sent) {
            if (s.action == action)
                out.push_back(s);
        }
        return out;
    }

    std::shared_ptr<qz::FakePlatformService> fake;
    std::shared_ptr<engine::Scene> scene;
    engine::Stage stage;
    std::vector<std::string> journal;
    testsupport::TipLog tipLog;
    std::vector<std::string>& tips = tipLog.tips;
    std::shared_ptr<testsupport::RecordingLink> link = std::make_shared<testsupport::RecordingLink>();
    // Refers into the link, so link has to be declared above it and must not be pointed at another
    // object later.
    std::vector<Sent>& sent = link->sent;
    app::Subscription lockWatch;
    // Counts openings and does not go down when the lock closes; lockOpen tells whether it is up
    // now.
    int locks = 0;
    static bool lockOpen() { return testsupport::waitingLockOpen(); }
};

} // namespace logintest

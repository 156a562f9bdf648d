#pragma once
// A fresh process for every test of the start: settings, files, the engine,
// the module framework, the event bus, the native bridge and the app object
// all rebuilt; the game's resources are the built ones. Game modules that
// other parts of the game supply are stood in for by JournalControls.

#include "app/LogCapture.h"
#include "support/GameReset.h"

#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/MvcEngine.h"
#include "app/framework/manager/ControlFactory.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/GameApp.h"
#include "app/game/GameManager.h"
#include "app/game/ResourceManager.h"
#include "app/game/util/TimeManager.h"
#include "app/base/Localize.h"
#include "config/Settings.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"
#include "init/Entry.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"
#include "qz/ResLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace entrytest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes "create:<name>[=<argument>]" and "destroy:<name>".
class JournalControl : public app::BaseControl {
public:
    void createView(const core::Value& argu) override {
        journal().push_back("create:" + getModuleName() + (argu.isAbsent() ? "" : "=" + argu.toString()));
    }
    void destroyModule() override {
        journal().push_back("destroy:" + getModuleName());
        BaseControl::destroyModule();
    }
};

inline void standIn(const std::string& folder, const std::string& name) {
    app::ControlFactory::registerControl<JournalControl>(app::ResourceManager::controlPath(folder, name));
}

inline void resetAll() { testsupport::resetGameServices(); }

class EntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        journal().clear();
        // The built resources: runtime/res holds config/, pb/ and ui/.
        app::Settings::instance().set("RES_ROOT", std::string(SLOTS_RUNTIME_RES_DIR) + "/..");
    }
    void TearDown() override {
        resetAll();
        journal().clear();
    }

    // The desktop start, then the stand-ins for the login, lobby and top-bar
    // modules (registered after the start's own registrations).
    void startGame() {
        ASSERT_TRUE(app::Entry::start());
        standIn("login", "LoginControl");
        for (const char* name : {"LobbyControl", "TopBarControl", "BottomBarControl", "CollectBonusControl"}) {
            standIn("lobby", name);
        }
        standIn("daily_bonus", "DailyBonusControl");
        // The start opened the real login screen; its stand-in takes its place.
        if (app::Command::getModule("LoginControl")) {
            app::Command::destroyModule("LoginControl");
            app::Command::createModule("LoginControl");
        }
    }

    static std::string sceneName() { return app::Command::getCurScene().name; }
    static std::string runningName() {
        auto s = engine::Director::getInstance().getRunningScene();
        return s ? s->getName() : std::string();
    }
    static bool isOpen(const std::string& name) { return app::Command::getModule(name) != nullptr; }

    engine::Stage stage;
};

} // namespace entrytest

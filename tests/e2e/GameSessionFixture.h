#pragma once
// The game started headless as the desktop entry starts it, against the
// in-process fake server: the game's own scenes run (the lobby's entries
// recorded), the phones enter the game at once without the resource update,
// and helpers wait for the login screen and for a scene to be the running one.

#include "e2e/LoginE2EFixture.h"

#include "app/base/Localize.h"
#include "app/game/GameApp.h"
#include "app/game/GameManager.h"
#include "app/game/ResourceManager.h"
#include "app/game/scenes/LobbyScene.h"
#include "engine/asset/SpriteFrameCache.h"
#include "init/Entry.h"
#include "qz/ResLoad.h"

#include <functional>
#include <string>

namespace logine2e {

class GameSessionFixture : public LoginE2EFixture {
protected:
    GameSessionFixture() { withTestScene = false; }

    void SetUp() override {
        resetGame();
        LoginE2EFixture::SetUp();
        app::Settings::instance().set("RES_ROOT", std::string(SLOTS_RUNTIME_RES_DIR) + "/..");
    }
    void TearDown() override {
        LoginE2EFixture::TearDown();
        resetGame();
    }
    static void resetGame() {
        app::GameApp::reset();
        app::GameManager::reset();
        app::ResourceManager::reset();
        app::Entry::reset();
        app::Localize::reset();
        engine::SpriteFrameCache::reset();
        qz::ResLoad::reset();
    }

    // The start as the executable does it, up to the login screen's buttons.
    void startGame(const std::string& platform) {
        app::Settings::instance().set("platform", platform);
        // The resource update is not these sessions' subject: the phones
        // enter the game at once.
        app::Entry::setPhoneStart([](std::function<void()> enterGame) {
            app::Notify::init([](app::Notify::NativeHandler handler) {
                qz::QzNotificationCenter::getInstance().setCallBackHandler(std::move(handler));
            });
            enterGame();
        });
        ASSERT_TRUE(app::Entry::start()) << app::Entry::lastError();
        // The lobby as the game builds it, each entry recorded.
        app::GameManager::registerScene("LobbyScene", [this](const core::Value& args) {
            scenes.push_back("LobbyScene");
            return std::static_pointer_cast<engine::Scene>(std::make_shared<app::LobbyScene>(args));
        });
        ASSERT_TRUE(pump([] { return app::Command::getModule("LoginControl") != nullptr; }));
        stage.stepFrames(2);
        ASSERT_EQ(app::Command::getCurScene().name, "LoginScene");
    }
    // Frames until the named scene is the game's current and running one.
    bool reachScene(const std::string& name) {
        return pump([&name] {
            auto running = engine::Director::getInstance().getRunningScene();
            return app::Command::getCurScene().name == name && running &&
                   running == app::Command::getCurScene().scene;
        });
    }
    bool reachLobby() { return reachScene("LobbyScene"); }
};

} // namespace logine2e

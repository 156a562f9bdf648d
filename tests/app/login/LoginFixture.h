#pragma once
// The login screen and the purchase flow on a running scene with the game's
// layers, the scriptable platform bridge (answers on later frames), fresh
// models and settings, and recorders in place of the services that are not
// theirs: the waiting lock, the server link and the tips.

#include "app/base/UITag.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/command/FrameworkHooks.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/PayManager.h"
#include "app/game/PayManagerHooks.h"
#include "app/game/ui/login/LoginModules.h"
#include "app/game/ui/login/control/AnimationTestControl.h"
#include "app/game/ui/login/control/LoginControl.h"
#include "app/game/ui/login/control/LoginHooks.h"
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

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace logintest {

struct Sent {
    std::string action;
    core::Value fields;
};

class LoginFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        app::Command::reset();
        app::NotificationCenter::getInstance().reset();
        qz::QzNotificationCenter::reset();
        engine::FileUtils::reset();
        engine::FileUtils::instance().setPopupNotify(false);
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_FIXTURES_DIR) + "/login/");
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/");
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui/");
        app::ConfigDataCenter::clearAll();
        app::Settings::instance().reset();
        app::GameDataCenter::instance().reset();

        savedFile = std::filesystem::temp_directory_path() /
                    ("login_saved_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        std::filesystem::remove(savedFile);
        app::UserDefault::init(savedFile.string());
        app::TimeManager::reset();

        fake = std::make_shared<qz::FakePlatformService>();
        qz::PlatformService::setInstance(fake);
        app::Notify::init([](app::Notify::NativeHandler handler) {
            qz::QzNotificationCenter::getInstance().setCallBackHandler(std::move(handler));
        });

        scene = engine::Scene::create();
        auto main = engine::Layer::create();
        scene->addChild(main, 0, app::Command::mainLayerTag);
        for (int tag : {app::UITag::Common::uiTag, app::UITag::dialogTag, app::UITag::tipTag, app::UITag::topTag,
                        app::UITag::loadingTag}) {
            main->addChild(engine::Layer::create(), tag, tag);
        }
        engine::Director::getInstance().runWithScene(scene);
        app::Command::setCurScene(scene, "LoginScene");

        app::LoginModules::registerControls();
        app::Command::loadModule(app::LoginControl::kModuleName, app::LoginControl::kControlPath);
        app::Command::loadModule(app::AnimationTestControl::kModuleName, app::AnimationTestControl::kControlPath);

        app::FrameworkHooks::setTipsPresenter(
            [this](const engine::Node::Ptr&, const std::string& text) { tips.push_back(text); });

        app::LoginHooks login;
        login.lock = [this] { journal.push_back("lock after " + std::to_string(fake->calls().size()) + " calls"); ++locks; lockOpen = true; };
        login.unlock = [this] { journal.push_back("unlock"); lockOpen = false; };
        login.sendMessage = [this](const std::string& action, const core::Value& fields) {
            journal.push_back("send " + action);
            sent.push_back({action, fields});
            lockOpen = true; // a locked action takes the lock as it goes out
        };
        app::LoginHooks::install(login);

        app::PayManagerHooks pay;
        pay.lock = login.lock;
        pay.unlock = login.unlock;
        pay.sendMessage = login.sendMessage;
        app::PayManagerHooks::install(pay);
    }

    void TearDown() override {
        app::PayManager::getInstance().reset();
        app::Command::destroyModuleAll();
        app::Command::reset();
        app::NotificationCenter::getInstance().reset();
        qz::QzNotificationCenter::reset();
        qz::PlatformService::reset();
        app::LoginHooks::install(app::LoginHooks::defaults());
        app::PayManagerHooks::install(app::PayManagerHooks::defaults());
        engine::Director::reset();
        app::ConfigDataCenter::clearAll();
        app::Settings::instance().reset();
        app::GameDataCenter::instance().reset();
        engine::FileUtils::reset();
        app::TimeManager::reset();
        app::UserDefault::reset();
        std::filesystem::remove(savedFile);
    }

    static std::string saved(const std::string& key) { return app::UserDefault::getStringForKey(key); }

    void setPlatform(const std::string& platform) { app::Settings::instance().set("platform", platform); }
    void frames(int n) { stage.stepFrames(n); }

    std::shared_ptr<app::LoginControl> openLogin() {
        return std::dynamic_pointer_cast<app::LoginControl>(app::Command::createModule("LoginControl"));
    }
    app::LoginInfo& loginInfo() { return *app::GameDataCenter::instance().LoginInfo; }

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
    std::vector<Sent> sent;
    std::vector<std::string> tips;
    std::filesystem::path savedFile;
    int locks = 0;
    bool lockOpen = false;
};

} // namespace logintest

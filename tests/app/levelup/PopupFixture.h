#pragma once
// The level-up, machine-unlock, rate-us and settings popups as the game
// opens them: by module name, on a running lobby scene with the game's
// layers, the game's own screen registrations, the built layouts and
// tables, fresh models and settings, the scriptable platform bridge (its
// answers come on later frames), a recording server link and the real
// waiting lock. A table of the test's own can be put in front of the built
// ones (useTable).

#include "app/LogCapture.h"

#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/manager/ControlFactory.h"
#include "app/framework/manager/FrameworkModules.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/ScreenModules.h"
#include "app/game/util/Notify.h"
#include "app/network/NetworkDelegate.h"
#include "config/Settings.h"
#include "engine/asset/FileUtils.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Widget.h"
#include "qz/FakePlatformService.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"
#include "support/GameReset.h"
#include "support/GameScene.h"
#include "support/RecordingLink.h"
#include "support/ScreenSetup.h"
#include "support/SoundLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace popuptest {

class PopupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetScreenServices();
        app::NetworkDelegate::reset();
        engine::FileUtils::instance().addSearchPath(tables.path().string() + "/");
        testsupport::searchBuiltResources();
        sounds.emplace();

        fake = testsupport::installFakePlatform();
        scene = testsupport::runGameScene("LobbyScene");
        app::FrameworkModules::registerAll();
        app::ResourceManager::loadAllModules();
        app::ScreenModules::registerAll();
        app::ServerLink::set(link);

        user().set("level", 1);
        user().set("vipLevel", 0);
    }

    void TearDown() override {
        app::Command::destroyModuleAll();
        sounds.reset();
        testsupport::resetScreenServices();
        app::NetworkDelegate::reset();
    }

    // A table of the test's own, found before the built one of that name.
    void useTable(const std::string& name, const std::string& csv) {
        std::filesystem::create_directories(tables / "config");
        std::ofstream(tables / "config" / (name + ".csv")) << csv;
        app::ConfigDataCenter::clearAll();
    }

    static app::UserInfo& user() { return *app::GameDataCenter::instance().UserInfo; }
    static app::LoginInfo& login() { return *app::GameDataCenter::instance().LoginInfo; }
    static app::MachineInfo& machine() { return *app::GameDataCenter::instance().MachineInfo; }

    static bool isOpen(const std::string& name) { return app::Command::getModule(name) != nullptr; }
    template <typename T> static std::shared_ptr<T> module(const std::string& name) {
        return app::Command::getModuleAs<T>(name);
    }
    // The live modules that hold a panel layer, lowest first: the order in
    // which they cover one another.
    std::vector<std::string> stacking() const {
        std::vector<std::string> names;
        auto ui = app::Command::getUILayerWithTag("", app::UITag::Common::uiTag);
        if (!ui) return names;
        std::vector<std::pair<int, std::string>> layers;
        int order = 0;
        for (const auto& layer : ui->getChildren()) {
            for (const char* name : {"LevelupControl", "MachineUnlockControl", "RateUsControl", "SettingControl"}) {
                auto control = app::Command::getModule(name);
                if (control && control->getPanelLayer() == layer) layers.emplace_back(order, name);
            }
            ++order;
        }
        for (const auto& [o, name] : layers) names.push_back(name);
        return names;
    }

    void frames(int n) { stage.stepFrames(n); }
    void seconds(double s) { stage.stepSeconds(s); }

    // Taps a node of the running scene by name, after the popup entrance.
    bool tap(const std::string& name) { return stage.tap(name); }
    std::string text(const std::string& name) const { return stage.textOf(name).value_or("<none>"); }
    bool visible(const std::string& name) const {
        auto node = stage.find(name);
        return node && node->isVisible();
    }
    bool enabled(const std::string& name) const {
        auto widget = std::dynamic_pointer_cast<engine::Widget>(stage.find(name));
        return widget && widget->isEnabled();
    }

    // Draws the running scene over a stand-in for the lobby and keeps the
    // picture under build/test_artifacts/popups/.
    std::filesystem::path screenshot(engine::OffscreenRenderer& renderer, const std::string& file) {
        renderer.draw(*scene);
        const auto dir = std::filesystem::path(SLOTS_RUNTIME_RES_DIR).parent_path().parent_path() /
                         "test_artifacts" / "popups";
        std::filesystem::create_directories(dir);
        const auto path = dir / file;
        EXPECT_TRUE(renderer.savePng(path.string())) << path;
        return path;
    }
    // A backdrop in place of the lobby, so the dimming of the popup frame shows.
    void addBackdrop() {
        scene->addChild(engine::LayerColor::create(engine::Color3(40, 110, 150), 255, {1136, 640}), -1);
    }

    testsupport::TempDir tables;
    std::optional<testsupport::SoundLog> sounds;
    std::shared_ptr<qz::FakePlatformService> fake;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<testsupport::RecordingLink> link = std::make_shared<testsupport::RecordingLink>();
    engine::Stage stage;
};

} // namespace popuptest

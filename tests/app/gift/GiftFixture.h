#pragma once
// The gift window and the friend pickers on a running scene with the game's
// layers: the game's module names and screens registered, the scriptable
// platform bridge (answers on later frames, through the native event road),
// fresh models, saved settings and server clock, a recording server link
// that the tests answer, and the real waiting lock and tips, observed.

#include "app/base/EventNames.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/manager/FrameworkModules.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/FaceBookManager.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/ScreenModules.h"
#include "app/game/ui/gift/control/GiftCollectListControl.h"
#include "app/game/ui/gift/control/GiftControl.h"
#include "app/game/ui/gift/control/GiftListControl.h"
#include "app/game/ui/gift/control/InviteFriendControl.h"
#include "app/game/ui/gift/control/SendFriendControl.h"
#include "app/game/ui/gift/view/CollectGiftCellLayer.h"
#include "app/game/ui/gift/view/FriendCellNode.h"
#include "app/game/ui/gift/view/GiftCollectListPanel.h"
#include "app/game/ui/gift/view/GiftFriendsPanel.h"
#include "app/game/ui/gift/view/InviteFriendPanel.h"
#include "app/game/util/Notify.h"
#include "app/game/util/TimeManager.h"
#include "app/game/util/UserDefault.h"
#include "config/Settings.h"
#include "core/Value.h"
#include "support/TempDir.h"
#include "engine/asset/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageScript.h"
#include "engine/ui/Text.h"
#include "qz/FakePlatformService.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"
#include "support/GameReset.h"
#include "support/GameScene.h"
#include "support/RecordingLink.h"
#include "support/ScreenSetup.h"
#include "support/TipLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gifttest {

using core::Value;
using Sent = testsupport::RecordingLink::Sent;

// 2027-01-01 12:00 UTC.
constexpr std::int64_t kNoon = 1798804800;

class GiftFixture : public ::testing::Test {
protected:
    testsupport::TempDir home;  // the test's own saved files

    void SetUp() override {
        app::FaceBookManager::getInstance().reset();
        testsupport::resetScreenServices();
        // Pictures are saved under a folder of this test's own: tests run
        // side by side, and a run empties the folder it starts with.
        engine::FileUtils::instance().setWritablePath(home.path().string());
        testsupport::searchBuiltResources();
        app::UserDefault::init((home / "UserDefault.json").string());
        app::TimeManager::syncServerTime(static_cast<double>(kNoon));

        fake = testsupport::installFakePlatform();
        scene = testsupport::runGameScene("LobbyScene");
        app::FrameworkModules::registerAll();
        app::ResourceManager::loadAllModules();
        app::ScreenModules::registerAll();
        app::ServerLink::set(link);

        auto& login = loginInfo();
        login.guest = false;
        login.zruid = "100002";
        login.fb_id = "900000000000001";
        login.name = "Local Player";
        login.avatarUrl = "http://127.0.0.1:1/me.png";
    }

    void TearDown() override {
        app::FaceBookManager::getInstance().reset();
        app::Command::destroyModuleAll();
        testsupport::resetScreenServices();
    }

    void frames(int n = 1) { stage.stepFrames(n); }
    // Enough frames for a scroll view to build or refresh a page of rows.
    void settleRows() { frames(14); }

    static app::LoginInfo& loginInfo() { return *app::GameDataCenter::instance().LoginInfo; }
    static std::string saved(const std::string& key) { return app::UserDefault::getStringForKey(key); }
    static bool lockOpen() { return testsupport::waitingLockOpen(); }
    static bool isOpen(const char* module) { return app::Command::getModule(module) != nullptr; }

    template <typename T> static std::shared_ptr<T> module(const char* name) {
        return app::Command::getModuleAs<T>(name);
    }

    // A friend page's friends, ids and names from the numbers given.
    static std::vector<qz::FakePlatformService::Friend> friends(int from, int count, bool withPictures = false) {
        std::vector<qz::FakePlatformService::Friend> out;
        for (int i = from; i < from + count; ++i) {
            const std::string id = std::to_string(900000000000100 + i);
            out.push_back({id, "Friend " + std::to_string(i),
                           withPictures ? "http://127.0.0.1:1/avatar" + std::to_string(i) + ".png" : ""});
        }
        return out;
    }
    static std::string idOf(int i) { return std::to_string(900000000000100 + i); }

    // The gift records of a "user.giftList" reply.
    static Value giftRecords(int count, std::int64_t giftKind = 1) {
        Value list = Value::list();
        for (int i = 1; i <= count; ++i) {
            list.push(Value::record({{"id", 500 + i},
                                     {"userId", 70 + i},
                                     {"giftId", giftKind},
                                     {"sendname", "Sender " + std::to_string(i)},
                                     {"sendicon", "icon.png"}}));
        }
        return list;
    }

    std::vector<const Sent*> sentNamed(const std::string& action) const { return link->named(action); }
    std::size_t lastIndexOf(const std::string& action) const {
        for (std::size_t i = link->sent.size(); i-- > 0;) {
            if (link->sent[i].action == action) return i;
        }
        ADD_FAILURE() << "no " << action << " was sent";
        return 0;
    }
    // Answers the last request of that action with a successful reply.
    void reply(const std::string& action, const Value& payload = Value::record()) {
        link->reply(lastIndexOf(action), payload);
    }

    // Taps the first visible widget whose layout names that callback.
    bool tapHandler(const std::string& callback) {
        auto node = engine::StageScript::findTarget(stage, "@" + callback);
        return node && stage.tap(*node);
    }

    static std::string textOf(const engine::Node::Ptr& node) {
        auto t = std::dynamic_pointer_cast<engine::Text>(node);
        return t ? t->getString() : std::string();
    }
    static bool visible(const app::BasePanel& panel, const char* name) {
        auto n = panel.getNode(name);
        return n && n->isVisible();
    }

    std::shared_ptr<qz::FakePlatformService> fake;
    std::shared_ptr<engine::Scene> scene;
    engine::Stage stage;
    testsupport::TipLog tipLog;
    std::vector<std::string>& tips = tipLog.tips;
    std::shared_ptr<testsupport::RecordingLink> link = std::make_shared<testsupport::RecordingLink>();
};

} // namespace gifttest

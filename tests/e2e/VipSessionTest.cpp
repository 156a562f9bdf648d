// A VIP player's lobby on a phone, the game started as the executable
// starts it against the in-process local game server: the VIP screen from
// the top bar with both its pages, a rewarded video watched from the hourly
// bonus and its reward claimed, and the piggy bank broken through the
// scripted store. Each step is drawn off screen; the pictures stay in the
// build tree under test_artifacts/vip (missing art shows as labelled
// boxes).

#include "e2e/GameSessionFixture.h"

#include "app/ext/number.h"
#include "app/game/ui/pigbank/control/PigBankControl.h"
#include "app/game/ui/pigbank/view/PigBankUIPanel.h"
#include "app/game/ui/unityads/control/UnityAdsControl.h"
#include "app/game/ui/unityads/view/UnityAdsPanel.h"
#include "app/game/ui/vip/control/VipControl.h"
#include "app/game/ui/vip/view/VipPanel.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/testing/StageScript.h"

#include <filesystem>

namespace logine2e {
namespace {

using core::Value;

constexpr std::int64_t kGold = 120000;
constexpr std::int64_t kSaved = 24680;

class VipSessionTest : public GameSessionFixture {
protected:
    void SetUp() override {
        GameSessionFixture::SetUp();
        artifacts = std::filesystem::path(SLOTS_RUNTIME_RES_DIR).parent_path().parent_path() /
                    "test_artifacts" / "vip";
        std::filesystem::create_directories(artifacts);
    }

    // The guest of the scripted bridge as an earlier session left it: VIP 2,
    // coins in the piggy bank, the hourly bonus counting down (so the video
    // slot shows) and a video ready.
    void preparePlayer() {
        ASSERT_TRUE(server->withGame([this](fakeserver::FakeGame& g) {
            const std::string token = g.handle("user.login", "",
                                               Value::record({{"guest", 1},
                                                              {"sso", fake->account().guest.sso},
                                                              {"person", fake->account().guest.person},
                                                              {"deviceType", 2}}),
                                               kNoon)
                                          .payload.getString("token");
            return g.patchPlayer(token, Value::record({{"gold", kGold},
                                                       {"pigBank", kSaved},
                                                       {"vipLevel", 2},
                                                       {"vipExp", 1234},
                                                       {"hourRewardStep", 3},
                                                       {"hourRewardNextTime", kNoon + 1800},
                                                       {"unityAdsStep", 2},
                                                       {"unityAdsNextTime", kNoon}}));
        }));
    }
    Value serverRecord() {
        const std::string token = app::GameDataCenter::instance().LoginInfo->token;
        return server->withGame([&token](fakeserver::FakeGame& g) { return g.playerRecord(token); });
    }
    bool tapHandler(const std::string& callback) {
        auto node = engine::StageScript::findTarget(stage, "@" + callback);
        return node && stage.tap(*node);
    }
    bool idle() {
        return pump(
            [] { return app::NetworkDelegate::pendingRequests() == 0 && !testsupport::waitingLockOpen(); });
    }
    void shoot(const std::string& name) {
        renderer.draw(*engine::Director::getInstance().getRunningScene());
        EXPECT_TRUE(renderer.savePng((artifacts / name).string())) << name;
    }
    std::string goldText() const { return stage.textOf("goldLabel").value_or("<none>"); }
    static app::UserInfo& user() { return *app::GameDataCenter::instance().UserInfo; }

    engine::OffscreenRenderer renderer; // first, so the labels measure with its fonts
    std::filesystem::path artifacts;
};

TEST_F(VipSessionTest, TheVipScreenAVideoRewardAndABrokenPiggyBank) {
    ASSERT_TRUE(renderer.ok());
    preparePlayer();
    startGame("android");
    ASSERT_TRUE(stage.tap("btn_guest"));
    ASSERT_TRUE(reachLobby());
    stage.stepFrames(2);
    app::Command::destroyModule("DailyBonusControl");
    stage.stepSeconds(1.5);
    ASSERT_EQ(user().vipLevel(), 2);
    ASSERT_EQ(user().pigBank(), kSaved);
    EXPECT_EQ(goldText(), "120,000");

    // The VIP screen from the top bar: the status, then the level table.
    ASSERT_TRUE(tapHandler("onClickVipCallback"));
    stage.stepSeconds(0.5);
    auto vip = app::Command::getModuleAs<app::VipControl>(app::VipControl::kModuleName);
    ASSERT_TRUE(vip);
    EXPECT_EQ(stage.textOf("vipPointsLabel"), "1234/2000");
    EXPECT_EQ(stage.textOf("nextVipPointsLabel"), "766");
    shoot("01_vip_status.png");
    auto pages = vip->getPanel()->getPageView();
    const engine::Vec2 centre = engine::Stage::worldCentre(*pages);
    stage.drag(centre, {centre.x - 320, centre.y});
    stage.stepSeconds(0.6);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    shoot("02_vip_levels.png");
    ASSERT_TRUE(tapHandler("onClickCloseCallback"));
    stage.stepFrames(2);
    ASSERT_FALSE(app::Command::getModule(app::VipControl::kModuleName));

    // A video from the hourly bonus's slot, watched to its end, opens the
    // reward: 5 % of the level's coins per dollar.
    shoot("03_lobby_video_slot.png");
    ASSERT_TRUE(tapHandler("onUnityAdsCallback"));
    ASSERT_TRUE(pump([] { return app::Command::getModule(app::UnityAdsControl::kModuleName) != nullptr; }));
    stage.stepSeconds(1);
    auto popup = app::Command::getModuleAs<app::UnityAdsControl>(app::UnityAdsControl::kModuleName);
    const std::int64_t reward = app::UnityAdsPanel::rewardAt(user().level());
    EXPECT_EQ(popup->getPanel()->getNode("goldLabel")->describeText(), app::number::commaSeperate(reward));
    shoot("04_video_reward.png");
    ASSERT_TRUE(tapHandler("onClickOkCallback"));
    ASSERT_TRUE(idle());
    ASSERT_EQ(requestsOf("user.unityAdsReward").size(), 1u);
    const std::int64_t afterVideo = serverRecord().getInt("gold");
    EXPECT_EQ(afterVideo, kGold + reward) << "the server pays what the popup showed";
    EXPECT_EQ(user().gold(), afterVideo);
    EXPECT_EQ(user().unityAdsStep(), 3);
    stage.stepSeconds(0.6);
    shoot("05_video_reward_flight.png");
    stage.stepSeconds(3);
    EXPECT_FALSE(app::Command::getModule(app::UnityAdsControl::kModuleName));
    EXPECT_EQ(goldText(), app::number::commaSeperate(afterVideo));
    shoot("06_lobby_after_video.png");

    // The piggy bank: broken through the store, its coins fly to the top
    // bar, which lands on the server's balance.
    ASSERT_TRUE(tapHandler("onClickPigCallback"));
    stage.stepSeconds(0.5);
    auto bank = app::Command::getModuleAs<app::PigBankControl>(app::PigBankControl::kModuleName);
    ASSERT_TRUE(bank);
    EXPECT_EQ(stage.textOf("txt_save_coins"), std::to_string(kSaved));
    shoot("07_pig_bank.png");
    ASSERT_TRUE(tapHandler("onBreakPigClick"));
    ASSERT_TRUE(pump([this] { return !requestsOf("user.orderQuery").empty(); }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(requestsOf("user.orderQuery")[0].request.getString("goodsId"), "slots.piggy.android.299");
    EXPECT_EQ(stage.textOf("txt_save_coins"), "0");
    stage.stepSeconds(0.6);
    shoot("08_pig_bank_flight.png");
    stage.stepSeconds(3.5);
    EXPECT_FALSE(app::Command::getModule(app::PigBankControl::kModuleName));
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_EQ(serverRecord().getInt("gold"), afterVideo + kSaved);
    EXPECT_EQ(goldText(), app::number::commaSeperate(afterVideo + kSaved));
    EXPECT_FALSE(app::Command::getModule("ExtraCoinControl"));
    shoot("09_lobby_after_pig_bank.png");
}

} // namespace
} // namespace logine2e

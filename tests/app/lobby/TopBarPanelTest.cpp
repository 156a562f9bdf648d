// The top bar's panel: the gold label and its counts, the experience bar
// and its shine, the VIP badge, the lock of the spin, the quest sign, the
// avatar, and where the bar stands on the screen.

#include "app/lobby/TopBarFixture.h"

#include "app/ext/number.h"
#include "app/game/util/GoldLabel.h"
#include "engine/ui/Button.h"

#include <cmath>
#include <functional>

namespace topbartest {
namespace {

using core::Value;

// Drives a live top bar from outside and reads back what the stage shows. A test typically puts
// values in the user or login model, opens the bar, then dispatches a notification or calls the
// control or panel. The model has to change before the dispatch, because the redraw takes its
// values from there. Time moves only when a test steps frames or seconds, so a check made straight
// after a dispatch tells an immediate jump from an animation. The gold, quest and avatar tables
// destroy the bar after each row, so that no row inherits the labels or running counts of the one
// before.
class TopBarPanelTest : public TopBarFixture {};

TEST_F(TopBarPanelTest, CreationShowsTheGroupedBalanceAndPublishesTheGoldLabel) {
    user().set("gold", 666666);
    openTopBar();
    EXPECT_EQ(goldText(), "666,666");
    ASSERT_TRUE(panel()->getGoldLabel());
    EXPECT_EQ(app::GoldLabel::get(), panel()->getGoldLabel());
    EXPECT_EQ(stage.textOf("levelLabel"), "5");
    EXPECT_EQ(stage.textOf("vipLevelLabel"), "0");

    // The label goes with its bar; the slot never keeps it alive.
    app::Command::destroyModuleAll();
    // The slot is checked only after a frame has passed since the destroy, so the test does not
    // demand that it empties within the call itself.
    frames(1);
    EXPECT_FALSE(app::GoldLabel::get());
}

// From a shown 1,000: what each trigger counts to, how long it takes, and
// that the count shows whole numbers on its way.
TEST_F(TopBarPanelTest, GoldCountTable) {
    // The end texts show where each count starts from. In the cascade row the model holds 9,999
    // but the label must reach 1,250, which is the shown 1,000 plus 250. The purchase row leaves
    // the model at 1,000 and still ends at 1,500.
    struct Case {
        const char* what;
        std::function<void(TopBarFixture&)> trigger;
        double seconds;     // 0: at once
        const char* end;
    };
    const Case cases[] = {
        {"a reply's redraw counts to the balance in 1 s",
         [](TopBarFixture&) {
             user().set("gold", 5000);
             app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
         },
         1.0, "5,000"},
        {"a cascade step adds its win to the shown value in 1 s",
         [](TopBarFixture&) {
             user().set("gold", 9999);
             app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update, Value::record({{"dropWinGold", 250}}));
         },
         1.0, "1,250"},
        {"the hourly bonus counts to the balance in 3 s",
         [](TopBarFixture&) {
             user().set("gold", 4000);
             app::Notify::dispatch(app::EventNames::Notify_GoldChange);
         },
         3.0, "4,000"},
        {"a purchase adds the coins bought in 1 s",
         [](TopBarFixture&) { app::Notify::dispatch(app::EventNames::Notify_Fly_Coins, Value::record({{"gold", 500}})); },
         1.0, "1,500"},
        {"a spin's bet is taken off at once",
         [](TopBarFixture& f) {
             app::Command::getModuleAs<app::TopBarControl>("TopBarControl")->spinSubAccount(500);
             (void)f;
         },
         0.0, "500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The trigger of the row before may have left another balance in the model, and creation
        // shows the model's balance, so it is put back before the bar opens.
        user().set("gold", 1000);
        openTopBar();
        ASSERT_EQ(goldText(), "1,000");
        c.trigger(*this);
        if (c.seconds > 0) {
            // Halfway through, the text must be neither the start nor the end, which rules out a
            // jump as well as a count that has not begun. The extra 0.05 s below carries the clock
            // just past the end of the count.
            seconds(c.seconds / 2);
            const std::string mid = goldText();
            EXPECT_NE(mid, "1,000");
            EXPECT_NE(mid, c.end);
            EXPECT_EQ(mid.find('.'), std::string::npos) << mid;
            seconds(c.seconds / 2 + 0.05);
        }
        EXPECT_EQ(goldText(), c.end);
        // The model is never touched by the label.
        app::Command::destroyModuleAll();
        frames(1);
    }
}

// The bet comes off the value on show, not off the balance, and it ends the running count. If
// about 3,000 is shown halfway from 1,000 to 5,000, a bet of 100 leaves 2,900, and the label must
// not climb on to 5,000.
TEST_F(TopBarPanelTest, ABetDeductedDuringACountStaysDeducted) {
    openTopBar();
    user().set("gold", 5000);
    app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
    seconds(0.5);
    // The label's text is grouped with commas, so they are removed before it is read as a number.
    const double shown = app::number::deleteCommaSepeate(Value(goldText())).asDouble();
    // Both bounds make sure the count is really under way; with a finished count, the later checks
    // would say nothing about interrupting one.
    ASSERT_GT(shown, 1000);
    ASSERT_LT(shown, 5000);
    app::Command::getModuleAs<app::TopBarControl>("TopBarControl")->spinSubAccount(100);
    const std::string deducted = app::number::commaSeperate(static_cast<std::int64_t>(shown) - 100);
    EXPECT_EQ(goldText(), deducted);
    // Two seconds outlast the half second left of the old count, so a count that was still alive
    // would have changed the text by now.
    seconds(2);
    EXPECT_EQ(goldText(), deducted);
}

// getLevelExpByLevel gives the total experience at which a level starts, and getNeedExpByLevel the
// span from the level before it: for level 6 that is 1608 - 951 = 657. Level 1 has no level before
// it and needs 0. Past the table the first gives no value and the second 0.
TEST_F(TopBarPanelTest, LevelTableRoutines) {
    using P = app::TopBarPanel;
    ASSERT_EQ(P::getLevelExpByLevel(5), 951);
    EXPECT_EQ(P::getNeedExpByLevel(6), 1608 - 951);
    EXPECT_EQ(P::getNeedExpByLevel(1), 0);
    EXPECT_FALSE(P::getLevelExpByLevel(101));
    EXPECT_EQ(P::getNeedExpByLevel(101), 0);
    // Below the level's start (an account switch before the level caught up).
    EXPECT_EQ(P::getCurrentLvExp(5, 900), 0);
    EXPECT_DOUBLE_EQ(P::getProgress(5, 900), 0.0);
    // Integer division makes half of 657 into 328, so the progress is 328 / 657, about 0.4992; the
    // tolerance covers that.
    EXPECT_NEAR(P::getProgress(5, 951 + (1608 - 951) / 2), 0.5, 0.001);
    // The highest level has no next level: a full bar.
    EXPECT_DOUBLE_EQ(P::getProgress(100, *P::getLevelExpByLevel(100) + 12345), 1.0);
    // Counts the levels crossed and the percentage the bar ends on. From 99 the walk crosses into
    // 100 and stops there, since no further row exists, so even a large surplus gives one level
    // and a full bar.
    const auto atTop = P::getTwoPercentage(99, *P::getLevelExpByLevel(100) + 999999);
    EXPECT_EQ(atTop.levels, 1);
    EXPECT_DOUBLE_EQ(atTop.target, 100.0);
}

// Only the experience moves here, while the model's level stays at 5. The bar runs through the
// levels by experience alone; the level label and the level-up notice follow the model's level, so
// neither changes.
TEST_F(TopBarPanelTest, ExperienceOverSeveralLevelsStepsTheBarEveryHalfSecond) {
    openTopBar();
    recordLevelUps();
    ASSERT_DOUBLE_EQ(barPercent(), 0.0);
    // The model still says level 5 but the experience covers all of levels 6
    // and 7 and half of level 8.
    user().set("exp", expOf(7) + (expOf(8) - expOf(7)) / 2);
    app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
    // The half span is divided as integers before the conversion, just as in the experience set
    // above, so the exact comparison at the end holds for an odd span too.
    const double target = 100.0 * static_cast<double>((expOf(8) - expOf(7)) / 2) / double(expOf(8) - expOf(7));
    // Sampled between the step boundaries: 0 to 100, 0 to 100, 0 to the target.
    seconds(0.25);
    // Each step lasts 0.5 s, so the samples fall at 0.25, 0.45, 0.75 and 1.25 s, well away from
    // the restarts, where the value would depend on how the frames fall. The last sample, at 1.55
    // s, comes after the third step has ended at 1.5 s.
    EXPECT_NEAR(barPercent(), 50, 3);
    seconds(0.2);
    EXPECT_NEAR(barPercent(), 90, 3);
    seconds(0.3);
    EXPECT_NEAR(barPercent(), 50, 3);  // restarted from 0 at 0.5 s
    seconds(0.5);
    EXPECT_NEAR(barPercent(), target / 2, 3);  // restarted once more at 1 s
    seconds(0.3);
    EXPECT_DOUBLE_EQ(barPercent(), target);
    EXPECT_TRUE(levelUps.empty());
    EXPECT_EQ(stage.textOf("levelLabel"), "5");
}

// Going from level 5 to 7 in one reply must give a single notice of type 1, not one for each
// level. The bar starts at 80 % so that the new 25 % is a drop, which is set at once rather than
// animated.
TEST_F(TopBarPanelTest, TwoLevelsAtOnceAnnounceOneLevelUpAndJumpTheShine) {
    user().set("exp", expOf(5) + (expOf(6) - expOf(5)) * 8 / 10);
    openTopBar();
    recordLevelUps();
    ASSERT_NEAR(barPercent(), 80, 0.5);
    user().set("level", 7);
    user().set("exp", expOf(7) + (expOf(8) - expOf(7)) / 4);
    app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
    // Lower than before: at once.
    EXPECT_NEAR(barPercent(), 25, 0.5);
    EXPECT_EQ(levelUps, std::vector<std::int64_t>{1});
    EXPECT_EQ(stage.textOf("levelLabel"), "7");
    auto shine = panel()->getShine();
    ASSERT_TRUE(shine);
    // With no frame stepped since the dispatch, a missing action means the shine was placed
    // directly and is not still on its way.
    EXPECT_FALSE(shine->getActionByTag(app::TopBarPanel::kShineMoveTag));

    // A rise within the level moves the shine in 0.5 s instead.
    user().set("exp", expOf(7) + (expOf(8) - expOf(7)) * 3 / 4);
    app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
    // The same check now finds the action, because 75 % is above the 25 % on show. The 0.55 s
    // below lets the 0.5 s move finish.
    EXPECT_TRUE(shine->getActionByTag(app::TopBarPanel::kShineMoveTag));
    EXPECT_EQ(levelUps.size(), 1u);
    seconds(0.55);
    EXPECT_NEAR(barPercent(), 75, 0.5);
}

// Level 100 has no next row to measure a span against, so the bar stays at 100 % however much
// experience is added, and the larger total announces nothing.
TEST_F(TopBarPanelTest, TheHighestLevelShowsAFullBarWithoutAFault) {
    user().set("level", 100);
    user().set("exp", expOf(100) + 5000);
    openTopBar();
    recordLevelUps();
    EXPECT_DOUBLE_EQ(barPercent(), 100.0);
    user().set("exp", expOf(100) + 900000);
    app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
    seconds(0.6);
    EXPECT_DOUBLE_EQ(barPercent(), 100.0);
    EXPECT_TRUE(levelUps.empty());
}

// One point into a span of 657 is about 0.15 %, far below the floor of a tenth, so the shine must
// stand at 0.1 of the bar's width.
TEST_F(TopBarPanelTest, TheShineNeverSitsLessThanATenthIn) {
    user().set("exp", expOf(5) + 1);
    openTopBar();
    auto bar = panel()->getExpBar();
    auto shine = panel()->getShine();
    ASSERT_TRUE(bar && shine);
    const auto box = bar->getBoundingBox();
    const double w = box.size.width;
    // The shine's zero lies 4 units left of the bar's left edge, because half of the extra 8 falls
    // on each side. With a bar 200 wide, the floor puts it at the centre - 104 + 20.
    EXPECT_NEAR(shine->getPositionX(), box.centre().x - (w + 8) / 2 + 0.1 * w, 1e-6);

    user().set("exp", expOf(5) + (expOf(6) - expOf(5)) / 2);
    app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
    seconds(0.6);
    EXPECT_NEAR(shine->getPositionX(), box.centre().x - (w + 8) / 2 + 0.5 * w, 0.5);
}

// The badge pictures stop at 5, so VIP 7 shows picture 5 while the label still reads 7. The
// disabled face uses the pressed picture.
TEST_F(TopBarPanelTest, VipBadgeTable) {
    struct Case {
        std::int64_t vip;
        const char* normal;
        const char* pressed;
    };
    const Case cases[] = {
        {0, "lobby/dating_vip0_n.png", "lobby/dating_vip0_s.png"},
        {3, "lobby/dating_vip3_n.png", "lobby/dating_vip3_s.png"},
        {5, "lobby/dating_vip5_n.png", "lobby/dating_vip5_s.png"},
        {7, "lobby/dating_vip5_n.png", "lobby/dating_vip5_s.png"},
    };
    openTopBar();
    auto badge = std::dynamic_pointer_cast<engine::Button>(stage.find("vipBtn"));
    ASSERT_TRUE(badge);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vip);
        // One bar serves all the rows, so the badge is redrawn by a direct call after each change
        // to the model.
        user().set("vipLevel", c.vip);
        panel()->updateVip();
        EXPECT_EQ(stage.textOf("vipLevelLabel"), std::to_string(c.vip));
        EXPECT_EQ(badge->getNormalFace().name, c.normal);
        EXPECT_EQ(badge->getPressedFace().name, c.pressed);
        EXPECT_EQ(badge->getDisabledFace().name, c.pressed);
    }
}

TEST_F(TopBarPanelTest, AVipRiseIsAnnouncedUnlessAnAccountSwitchIsMarked) {
    openTopBar();
    recordLevelUps();
    user().set("vipLevel", 2);
    // The coins notification also makes the bar look at the VIP level again. Type 2 marks a VIP
    // rise, where a level rise gives type 1.
    app::Notify::dispatch(app::EventNames::Notify_Fly_Coins, Value::record({{"gold", 10}}));
    EXPECT_EQ(levelUps, std::vector<std::int64_t>{2});

    // After a switch to an account of lower levels: both labels follow, no
    // popup; nor for a higher one while the switch is marked.
    panel()->setSwitchAccount(true);
    user().set("vipLevel", 1);
    user().set("level", 3);
    user().set("exp", expOf(3));
    panel()->updateExp();
    panel()->updateVip();
    // The redraws above do not clear the switch mark, so this rise from 1 to 4 stays silent too.
    // The single notice counted below is the one from before the switch.
    user().set("vipLevel", 4);
    panel()->updateVip();
    EXPECT_EQ(stage.textOf("vipLevelLabel"), "4");
    EXPECT_EQ(stage.textOf("levelLabel"), "3");
    EXPECT_EQ(levelUps.size(), 1u);
}

TEST_F(TopBarPanelTest, TheSpinLocksSixButtonsAndTheAnimationsButNotTheQuestSign) {
    auto control = openTopBar(false);
    const char* buttons[] = {"fbBtn", "lobbyBtn", "vipBtn", "shopBtn", "piggyBtn", "optionBtn"};
    // The loops over the animations would pass on an empty list, so the number is pinned first.
    ASSERT_EQ(panel()->getButtonAnimations().size(), 3u);
    control->lockUI();
    for (const char* name : buttons) {
        auto w = std::dynamic_pointer_cast<engine::Widget>(stage.find(name));
        ASSERT_TRUE(w) << name;
        EXPECT_FALSE(w->isEnabled()) << name;
    }
    for (const auto& anim : panel()->getButtonAnimations()) EXPECT_FALSE(anim->isVisible());
    auto quest = std::dynamic_pointer_cast<engine::Widget>(stage.find("questSignBtn"));
    ASSERT_TRUE(quest);
    EXPECT_TRUE(quest->isEnabled());

    control->unLockUI();
    for (const char* name : buttons) {
        EXPECT_TRUE(std::dynamic_pointer_cast<engine::Widget>(stage.find(name))->isEnabled()) << name;
    }
    for (const auto& anim : panel()->getButtonAnimations()) EXPECT_TRUE(anim->isVisible());
}

TEST_F(TopBarPanelTest, LobbyAndMachineVariants) {
    openTopBar(true);
    EXPECT_TRUE(stage.find("fbBtn")->isVisible());
    EXPECT_FALSE(stage.find("lobbyBtn")->isVisible());
    EXPECT_FALSE(stage.find("questSprite")->isVisible());
    EXPECT_FALSE(panel()->getQuestRing());
    // Stage lookups go by node name, so the lobby bar is taken down and a frame stepped before the
    // machine's bar opens with nodes of the same names.
    app::Command::destroyModuleAll();
    frames(1);

    openTopBar(false);
    EXPECT_FALSE(stage.find("fbBtn")->isVisible());
    EXPECT_TRUE(stage.find("lobbyBtn")->isVisible());
    EXPECT_FALSE(stage.find("fbImage")->isVisible());
    EXPECT_TRUE(panel()->getQuestRing());
}

// The sign of the quests' state; it opens nothing by itself.
TEST_F(TopBarPanelTest, QuestSignTable) {
    // Sign 0 means nothing to report, 1 a finished daily quest not yet collected or a full chest,
    // and 2 a finished game quest of the current machine. The ring and its label appear only
    // outside the lobby, for a quest whose machine id matches.
    struct Case {
        const char* what;
        bool lobby;
        Value task;
        std::int64_t starNum;
        int sign;
        bool indicator;
        const char* label;  // the indicator's text when shown
    };
    const Case cases[] = {
        {"nothing finished", false,
         Value::record({{"gameQuest1", 101}, {"gameQuest1MId", 5}, {"gameQuest1CurStep", 10}}), 0, 0, false, ""},
        {"a finished daily quest not yet collected", true,
         Value::record({{"dailyQuest1", 201}, {"dailyQuest1NeedNum", 3}, {"dailyQuest1CurStep", 3}}), 0, 1, false,
         ""},
        {"a finished daily quest already collected", true,
         Value::record({{"dailyQuest1", 201}, {"dailyQuest1NeedNum", 3}, {"dailyQuest1CurStep", 3},
                        {"dailyQuest1State", 1}}),
         0, 0, false, ""},
        {"this machine's game quest at 130 %", false,
         Value::record({{"gameQuest2", 101}, {"gameQuest2NeedNum", 100}, {"gameQuest2CurStep", 130},
                        {"gameQuest2MId", 3}}),
         0, 2, true, "100%"},
        {"this machine's game quest under way, need from the task table", false,
         Value::record({{"gameQuest1", 101}, {"gameQuest1CurStep", 2000}, {"gameQuest1MId", 3}}), 0, 0, true,
         "40%"},
        {"a full chest and a finished game quest in the lobby", true,
         Value::record({{"gameQuest1", 101}, {"gameQuest1NeedNum", 5}, {"gameQuest1CurStep", 5},
                        {"gameQuest1MId", 3}}),
         5, 1, false, ""},
        {"a slot without a task is skipped", false, Value::record({{"dailyQuest2CurStep", 99}}), 0, 0, false, ""},
    };
    // The game quest rows depend on this id: quests with machine id 3 belong to the current
    // machine, while the first row's 5 does not. Of the rows without a need of their own, the one
    // at 2,000 steps shows 40 %, so the task table gives 5,000.
    ASSERT_TRUE(app::GameDataCenter::instance().MachineInfo->fillData(Value::record({{"machineID", 3}})));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The model gets its own deep copy, so nothing done to the task there can reach the row in
        // the table.
        user().set("task", c.task.deepCopy());
        user().set("starStep", 1);
        user().set("starNum", c.starNum);
        openTopBar(c.lobby);
        EXPECT_EQ(panel()->getQuestSign(), c.sign);
        EXPECT_EQ(stage.find("questSprite")->isVisible(), c.indicator);
        if (c.indicator) {
            EXPECT_EQ(stage.textOf("questLabel"), c.label);
            // stod reads the leading digits and stops at the percent sign, so "40%" gives 40 and
            // one text serves both the label and the ring. A quest at 130 % is capped at 100 on
            // both.
            EXPECT_DOUBLE_EQ(panel()->getQuestRing()->getPercentage(), std::stod(c.label));
        }
        // Redrawn on a reply's task changes, still without opening anything.
        app::Notify::dispatch(app::EventNames::Notify_UserInfo_GameQuest);
        frames(1);
        EXPECT_TRUE(opened().empty());
        EXPECT_FALSE(app::Command::getModule("QuestControl"));
        app::Command::destroyModuleAll();
        frames(1);
    }
}

TEST_F(TopBarPanelTest, AvatarTable) {
    struct Case {
        const char* what;
        bool guest;
        const char* name;
        const char* url;
        bool connect;    // the connect button shows
        bool picture;    // a picture is fetched
        bool fbImage;    // the default picture shows
    };
    const Case cases[] = {
        {"a guest", true, "", "", true, false, false},
        {"a Facebook player with a web picture", false, "Ann", "http://127.0.0.1:9/ann.png", false, true, false},
        {"a Facebook player with a local file for a picture", false, "Ann", "file:///etc/passwd", false, false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The login must be filled in before the bar opens, because the choice between connect
        // button, fetched picture and default picture is checked straight after creation.
        login().guest = c.guest;
        login().name = c.name;
        login().avatarUrl = c.url;
        openTopBar(true);
        EXPECT_EQ(stage.find("fbBtn")->isVisible(), c.connect);
        EXPECT_EQ(stage.find("fbImage")->isVisible(), c.fbImage);
        auto avatar = panel()->getAvatar();
        EXPECT_EQ(static_cast<bool>(avatar), c.picture);
        if (avatar) {
            auto fbBtn = stage.find("fbBtn");
            // The fetched picture takes the place of the connect button, which is hidden for a
            // signed-in player.
            EXPECT_EQ(avatar->getPosition(), fbBtn->getPosition());
            EXPECT_DOUBLE_EQ(avatar->getScale(), 0.8);
        }
        // None of these rows needs a profile query: the guest has no profile to ask for, and the
        // other two already have a name and a picture address.
        EXPECT_EQ(fake->count("queryUserInfo"), 0u);
        app::Command::destroyModuleAll();
        frames(1);
    }
}

TEST_F(TopBarPanelTest, AMissingProfileIsAskedForOnceUnderTheLock) {
    login().guest = false;
    login().name = "";
    login().avatarUrl = "";
    openTopBar(true);
    // The request goes out while the bar is being created, so count and lock are checked before
    // any frame. The answer arrives on a later frame, which is why two are stepped below.
    EXPECT_EQ(fake->count("queryUserInfo"), 1u);
    EXPECT_TRUE(testsupport::waitingLockOpen());
    EXPECT_TRUE(stage.find("fbImage")->isVisible());
    EXPECT_FALSE(stage.find("fbBtn")->isVisible());

    // The fake profile has no picture: the default one stays, the lock
    // closes, and the bar does not ask again.
    frames(2);
    EXPECT_FALSE(testsupport::waitingLockOpen());
    EXPECT_EQ(login().name, fake->account().name);
    EXPECT_EQ(fake->count("queryUserInfo"), 1u);
    EXPECT_TRUE(stage.find("fbImage")->isVisible());
    // The profile comes through the platform bridge alone; nothing may be sent to the game server
    // for it.
    EXPECT_TRUE(link->sent.empty());
}

TEST_F(TopBarPanelTest, ADesktopThatCannotAnswerTheProfileClosesTheLock) {
    // SetUp has already installed the fake bridge, so it must be replaced before the bar opens and
    // asks for the profile.
    qz::PlatformService::reset();  // the desktop bridge: profiles fail
    login().guest = false;
    login().name = "";
    openTopBar(true);
    // Without this check the test would also pass if the lock had never opened. A failed answer
    // has to close it just as a good one does, or the player would be left waiting behind it.
    ASSERT_TRUE(testsupport::waitingLockOpen());
    frames(2);
    EXPECT_FALSE(testsupport::waitingLockOpen());
}

TEST_F(TopBarPanelTest, TheBarsStandAcrossTheTopAndTheBottomOfTheDesign) {
    openTopBar(true);
    ASSERT_TRUE(app::Command::createModule("BottomBarControl"));
    auto top = panel();
    auto bottom = stage.find("BottomBarPanel");
    ASSERT_TRUE(top && bottom);
    const auto t = top->getWorldBoundingBox();
    const auto b = bottom->getWorldBoundingBox();
    // The design is 1136 by 640 with the origin at the bottom left, so the top bar's upper edge is
    // at 640, the bottom bar's lower edge at 0, and both are centred on 568.
    EXPECT_NEAR(t.maxY(), 640, 1e-6);
    EXPECT_NEAR(t.centre().x, 568, 1e-6);
    EXPECT_NEAR(t.size.width, 1136, 1e-6);
    EXPECT_NEAR(b.minY(), 0, 1e-6);
    EXPECT_NEAR(b.centre().x, 568, 1e-6);

    // No two of the bar's buttons share a point.
    std::vector<engine::Rect> boxes;
    // lobbyBtn is left out because it is hidden in the lobby variant opened here. The list also
    // holds the backgrounds of the gold, experience and level displays, so buttons may not run
    // into those either.
    for (const char* name : {"fbBtn", "vipBtn", "shopBtn", "piggyBtn", "optionBtn", "goldBg", "expSprite", "levelBg"}) {
        auto node = stage.find(name);
        ASSERT_TRUE(node) << name;
        boxes.push_back(node->getWorldBoundingBox());
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].minX(), 0);
        EXPECT_LE(boxes[i].maxX(), 1136);
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            // Only the horizontal ranges are compared, which is stricter than not overlapping: two
            // boxes one above the other would fail as well. Touching edges are allowed.
            const bool apart = boxes[i].maxX() <= boxes[j].minX() || boxes[j].maxX() <= boxes[i].minX();
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

} // namespace
} // namespace topbartest

namespace topbartest {
namespace {

// A level table of four rows whose level 3 costs nothing.
class TopBarOddTableTest : public TopBarFixture {
protected:
    // SetUp adds this folder ahead of the built resources and before the modules load, so the
    // table found here takes the place of the game's own.
    std::vector<std::string> searchPaths() const override { return {std::string(SLOTS_FIXTURES_DIR) + "/lobby/"}; }
};

TEST_F(TopBarOddTableTest, AZeroSpanFillsTheBarAndTheLoopStopsAtTheLastRow) {
    using P = app::TopBarPanel;
    ASSERT_EQ(P::getLevelExpByLevel(4), 300);
    // A span of zero cannot be divided by, so the level counts as complete and progress is 1.
    EXPECT_DOUBLE_EQ(P::getProgress(2, 100), 1.0);  // span(3) = 0
    EXPECT_DOUBLE_EQ(P::getProgress(3, 50), 0.0);   // below the level's start
    EXPECT_DOUBLE_EQ(P::getProgress(4, 5000), 1.0); // the last row
    // From level 1 the walk crosses one level, meets the zero span and stops with a full target.
    // From level 3, below, it stops in the same way on reaching the last row.
    const auto throughZero = P::getTwoPercentage(1, 150);
    EXPECT_EQ(throughZero.levels, 1);
    EXPECT_DOUBLE_EQ(throughZero.target, 100.0);
    const auto pastTheEnd = P::getTwoPercentage(3, 100000);
    EXPECT_EQ(pastTheEnd.levels, 1);
    EXPECT_DOUBLE_EQ(pastTheEnd.target, 100.0);

    user().set("level", 2);
    user().set("exp", 100);
    openTopBar();
    EXPECT_DOUBLE_EQ(barPercent(), 100.0);
    user().set("level", 3);
    user().set("exp", 50);
    // Experience 50 lies below the start of level 3, so progress is 0. That is lower than the full
    // bar on show, so it is set at once and can be checked without stepping time.
    app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
    EXPECT_DOUBLE_EQ(barPercent(), 0.0);
}

} // namespace
} // namespace topbartest

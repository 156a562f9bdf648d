// The reply parsers, the change merge, the action catalogue and the request
// URL, without a server: replies are handed to the parsers as the link
// would hand them.
#include "app/base/Debug.h"
#include "app/data/parser/MachineParser.h"
#include "app/data/parser/ModelAccess.h"
#include "app/data/parser/OnlineData.h"
#include "app/base/EventNames.h"
#include "app/data/parser/UserParser.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/util/Notify.h"
#include "app/network/HttpNetService.h"
#include "app/network/NetworkDelegate.h"
#include "app/base/EventNames.h"
#include "app/data/parser/UserParser.h"
#include "app/game/util/UserDefault.h"
#include "config/Settings.h"
#include "engine/scene/Director.h"
#include "support/SceneLog.h"
#include "support/RecordingLink.h"
#include "app/network/UserInterface.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Random.h"

#include "app/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <regex>

using core::Value;

namespace {

// Feeds hand-built reply records to OnlineData and reads the outcome back from shared state:
// ModelAccess for the player and session, UserDefault for the friend cursors, the scene log for
// scene changes and the events list for notifications. These are process-wide, so SetUp and
// TearDown reset them around each test. The tests near the end leave replies aside and check the
// request URL, the action catalogue and the waiting lock through NetworkDelegate and
// UserInterface.
class ReplyParsersTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::NotificationCenter::getInstance().reset();
        app::NetworkDelegate::reset();
        app::ModelAccess::clearSession();
        app::Debug::installMaskingSink();
        engine::Director::reset();
        app::Settings::instance().reset();
        // A loopback address, so requests can be built and counted as pending without leaving the
        // machine. The URL test matches this exact prefix.
        app::Settings::instance().set("GAME_CONFIG_URL", "http://127.0.0.1:9/game");
        // The process id keeps test processes that run side by side from sharing one saved file.
        // The remove below clears what an earlier run with the same id may have left.
        savedFile = std::filesystem::temp_directory_path() /
                    ("parsers_saved_" + std::to_string(::getpid()) + ".json");
        std::filesystem::remove(savedFile);
        app::UserDefault::init(savedFile.string());
        sceneLog = std::make_unique<testsupport::SceneLog>();
        for (const char* name : {"Notify_UserInfo_Update", "Notify_UserInfo_GameQuest", "Notify_FBInfo_Update"}) {
            // Names are kept in order of delivery, so a test can compare the whole sequence. The
            // lambda holds this fixture, so the listeners must not outlive it.
            app::Notify::addListener(name, [this](const std::string& n, const Value&) { events.push_back(n); });
        }
    }
    void TearDown() override {
        app::NetworkDelegate::reset();
        engine::HttpClient::shared().cancelAll();
        sceneLog.reset();
        app::UserDefault::reset();
        std::filesystem::remove(savedFile);
        app::Settings::instance().reset();
        engine::Director::reset();
        app::NotificationCenter::getInstance().reset();
        app::ModelAccess::clearSession();
    }

    // Nests the player as the login parser expects it, under userData.user, with the token and
    // seed beside userData. The refusal test starts from this accepted shape and takes one part
    // away.
    static Value loginReply(Value user) {
        return Value::record({{"token", "tok-1"},
                              {"encryptSeed", "seed-1"},
                              {"userData", Value::record({{"user", user}})}});
    }

    // Built with the fixture, so it is already there when SetUp installs the masking sink.
    apptest::LogCapture capture;
    // Held by pointer so that SetUp can create it after the Director reset and TearDown can drop
    // it before the next one.
    std::unique_ptr<testsupport::SceneLog> sceneLog;
    const std::vector<std::string>& scenes() const { return sceneLog->scenes; }
    std::filesystem::path savedFile;
    // The friend cursors the last reply emptied (each was "x" before).
    static std::size_t emptiedCursors() {
        std::size_t n = 0;
        // Each empty string adds 1, so a cursor that was never written counts as emptied too. A
        // test that wants to see a reply clear them must call fillCursors first.
        for (const char* key : app::UserParser::kCursorKeys) n += app::UserDefault::getStringForKey(key).empty();
        return n;
    }
    static void fillCursors() {
        for (const char* key : app::UserParser::kCursorKeys) app::UserDefault::setStringForKey(key, "x");
    }
    std::vector<std::string> events;
};

TEST_F(ReplyParsersTest, LoginReplyFillsThePlayerWithDefaultsAndLeavesForTheLobby) {
    Value task = Value::record({{"gameQuest1", 5}, {"gameQuest1CurStep", 3}});
    ASSERT_TRUE(app::OnlineData::recieveOnlineData(
        "user.loginResp", loginReply(Value::record({{"gold", 5000}, {"level", 4}, {"vipExp", 70}, {"task", task}}))));

    EXPECT_EQ(app::ModelAccess::token(), "tok-1");
    EXPECT_EQ(app::ModelAccess::encryptSeed(), "seed-1");
    Value user = app::ModelAccess::userData();
    EXPECT_EQ(user.getInt("gold"), 5000);
    EXPECT_EQ(user.getInt("vipExp"), 70);
    // The reply carries none of these four, so each 0 was filled in by the parser.
    for (const char* key : {"exp", "vipLevel", "pigBank", "starNum"}) {
        EXPECT_TRUE(user.get(key) == Value(0)) << key;
    }
    EXPECT_EQ(user.get("task").getInt("gameQuest1CurStep"), 3);
    EXPECT_TRUE(user.get("task").get("dailyQuest2CurStep") == Value(0));
    EXPECT_TRUE(user.get("actData").get("firstBuyAds") == Value(0));
    // The fallback is true, so a missing todaySign would fail here: the parser has to store a
    // false.
    EXPECT_FALSE(user.getBool("todaySign", true));
    // The model holds its own quest record, not the reply's.
    EXPECT_FALSE(user.get("task").sameAs(task));
    EXPECT_EQ(emptiedCursors(), 6u); // never filled
    EXPECT_EQ(scenes(), std::vector<std::string>{"LobbyScene"});
    // A plain login changes the scene and announces nothing. The relogin after a refused binding
    // does the reverse.
    EXPECT_TRUE(events.empty());
}

TEST_F(ReplyParsersTest, SignedDayEmptiesTheFriendCursors) {
    struct Case {
        Value todaySign;
        bool signedToday;
    };
    // The flag may come as a number or a boolean; null and 0 both count as not signed.
    for (const Case& c : {Case{Value(), false}, Case{Value(0), false}, Case{Value(1), true}, Case{Value(true), true}}) {
        SCOPED_TRACE(c.todaySign.toString());
        // Filled again for each case: the third one empties the cursors, and without this the
        // fourth would count 6 even if its reply cleared nothing.
        fillCursors();
        Value user = Value::record({{"gold", 1}});
        user.set("todaySign", c.todaySign);
        ASSERT_TRUE(app::OnlineData::recieveOnlineData("user.loginResp", loginReply(user)));
        EXPECT_EQ(app::ModelAccess::userData().getBool("todaySign"), c.signedToday);
        EXPECT_EQ(emptiedCursors(), c.signedToday ? 6u : 0u);
    }
}

TEST_F(ReplyParsersTest, ReloginAfterARefusedBindingStaysAndAnnouncesThePlayer) {
    app::ModelAccess::setGuestBindFBLogin(true);
    ASSERT_TRUE(app::OnlineData::recieveOnlineData("user.loginResp", loginReply(Value::record({{"gold", 1}}))));
    EXPECT_TRUE(scenes().empty());
    // Compared as one list, so the order counts: the player first, then the FB notification.
    EXPECT_EQ(events, (std::vector<std::string>{"Notify_UserInfo_Update", "Notify_FBInfo_Update"}));
}

TEST_F(ReplyParsersTest, LoginReplyWithoutTokenOrPlayerIsRefused) {
    Value noToken = loginReply(Value::record({{"gold", 1}}));
    noToken.erase("token");
    EXPECT_FALSE(app::OnlineData::recieveOnlineData("user.loginResp", noToken));
    Value noPlayer = loginReply(Value::record());
    // The token stays and userData is present but empty, so the refusal can only come from the
    // missing user record.
    noPlayer.set("userData", Value::record());
    EXPECT_FALSE(app::OnlineData::recieveOnlineData("user.loginResp", noPlayer));
    EXPECT_TRUE(scenes().empty());
}

TEST_F(ReplyParsersTest, MergeFollowsTheStarAndQuestRulesAndTheWhiteList) {
    // This Value shares the model's own record: the first case below reads the 9 set here back
    // through ModelAccess.
    Value user = app::ModelAccess::userData();
    user.set("starNum", 9);
    user.set("gold", 10);
    struct Case {
        const char* name;
        const char* reply;
        Value updates;
        std::int64_t starNum;
        std::vector<std::string> events;
    };
    // The cases run in order on one player, each starting from the stars the last one left: 9
    // stays 9, then 0, 2, 2 and 2. Moving or dropping a case changes what the next must expect.
    // The third and fifth replies belong to white actions, so Notify_UserInfo_Update is absent
    // from their lists, while a quest change is still announced.
    const std::vector<Case> cases = {
        {"starStep 2 keeps the stars", "user.userSpendResp",
         Value::record({{"user", Value::record({{"starStep", 2}})}}), 9, {"Notify_UserInfo_Update"}},
        {"starStep 1 without stars starts over", "user.userSpendResp",
         Value::record({{"user", Value::record({{"starStep", 1}})}}), 0, {"Notify_UserInfo_Update"}},
        {"starStep 1 with stars", "user.taskStarRewardResp",
         Value::record({{"user", Value::record({{"starStep", 1}, {"starNum", 2}})}}), 2, {}},
        {"quests only", "user.giftListResp",
         Value::record({{"task", Value::record({{"dailyQuest2", 31}})}}), 2,
         {"Notify_UserInfo_GameQuest", "Notify_UserInfo_Update"}},
        {"white-listed quests", "user.spinStartResp",
         Value::record({{"task", Value::record({{"gameQuest1", 4}, {"gameQuest1CurStep", 6}})}}), 2,
         {"Notify_UserInfo_GameQuest"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        app::OnlineData::updateChange(c.reply, Value::record({{"updates", c.updates}}));
        EXPECT_EQ(app::ModelAccess::userData().getInt("starNum"), c.starNum);
        EXPECT_EQ(events, c.events);
    }
    // The 31 came with the fourth case and outlives the fifth, which brings only gameQuest1. A
    // quest sent without its step reads step 0; one sent with it keeps the value, here 6.
    Value task = app::ModelAccess::userData().get("task");
    EXPECT_EQ(task.getInt("dailyQuest2"), 31);
    EXPECT_TRUE(task.get("dailyQuest2CurStep") == Value(0));
    EXPECT_EQ(task.getInt("gameQuest1CurStep"), 6);

    events.clear();
    // The same action announced the player in the first case. Without an updates field there is
    // nothing to merge, so it stays silent and the gold keeps its 10.
    app::OnlineData::updateChange("user.userSpendResp", Value::record({{"other", 1}}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(app::ModelAccess::userData().getInt("gold"), 10);
}

TEST_F(ReplyParsersTest, RewardRecordsKeepFieldsALaterReplyLacks) {
    ASSERT_TRUE(app::OnlineData::recieveOnlineData(
        "user.hoursRewardResp",
        Value::record({{"wheelID", 3}, {"spendData", Value::record({{"iap_id", "wheel.pack"}})}})));
    // Only wheelID comes this time: 3 becomes 5, while spendData stays from the first reply. The
    // record is merged field by field, not replaced.
    ASSERT_TRUE(app::OnlineData::recieveOnlineData("user.hoursRewardResp", Value::record({{"wheelID", 5}})));
    Value hours = app::ModelAccess::hoursRewardData();
    EXPECT_EQ(hours.getInt("wheelID"), 5);
    EXPECT_EQ(hours.get("spendData").getString("iap_id"), "wheel.pack");
    // Neither reply carries messageType; the parser adds the name of the message.
    EXPECT_EQ(hours.getString("messageType"), "user.hoursRewardResp");

    ASSERT_TRUE(app::OnlineData::recieveOnlineData("user.bonusRewardResp", Value::record({{"winGold", 70}})));
    EXPECT_EQ(app::ModelAccess::bonusData().getInt("winGold"), 70);
    // A reply no parser knows passes them all.
    EXPECT_TRUE(app::OnlineData::recieveOnlineData("user.sendGiftResp", Value::record({{"ok", true}})));
}

TEST_F(ReplyParsersTest, MachineScenesByIdAndNoSceneOutsideTheSix) {
    // Both ends of the range 1 to 6, then the ids just outside it, which give an empty name.
    EXPECT_EQ(app::MachineParser::sceneNameOf(1), "MagicWildScene");
    EXPECT_EQ(app::MachineParser::sceneNameOf(6), "FloatWildScene");
    EXPECT_EQ(app::MachineParser::sceneNameOf(0), "");
    EXPECT_EQ(app::MachineParser::sceneNameOf(7), "");
    // An id without a scene is accepted and opens nothing, while a reply without any machineID is
    // refused.
    EXPECT_TRUE(app::OnlineData::recieveOnlineData("user.machineDataResp", Value::record({{"machineID", 9}})));
    EXPECT_TRUE(scenes().empty());
    EXPECT_FALSE(app::OnlineData::recieveOnlineData("user.machineDataResp", Value::record()));
}

TEST_F(ReplyParsersTest, RegistrationClashWithBadErrDataSendsNoLogin) {
    // A value easy to recognise, searched for in the captured log at the end.
    app::Settings::instance().set("REGISTER_LOGIN_PASSWD", "482913");
    // Text that is not JSON, an object without a name, and an array in place of an object. Each
    // reply still counts as handled, but no request goes out.
    for (const char* errData : {"not json", "{\"other\":1}", "[1,2]"}) {
        SCOPED_TRACE(errData);
        EXPECT_TRUE(app::OnlineData::recieveOnlineData("user.nameExist", Value::record({{"errData", errData}})));
        EXPECT_EQ(app::NetworkDelegate::pendingRequests(), 0u);
    }
    EXPECT_TRUE(app::OnlineData::recieveOnlineData("user.nameExist",
                                                   Value::record({{"errData", "{\"name\":\"dora\"}"}})));
    // No frame runs in this test, so the login stays pending and can be counted.
    EXPECT_EQ(app::NetworkDelegate::pendingRequests(), 1u);
    EXPECT_FALSE(capture.contains("482913"));
}

TEST_F(ReplyParsersTest, RequestUrlEncodesTheTokenAndPrintsThePlainFraction) {
    // No token is set yet, so the URL has no token field at all. The fraction must be 0 or 0. with
    // digits after it, which rules out a form such as 1e-05.
    const std::regex plain(R"(^http://127\.0\.0\.1:9/game\?code=pb&action=user\.spinStart&random=0(\.[0-9]+)?$)");
    EXPECT_TRUE(std::regex_match(app::NetworkDelegate::buildUrl("user.spinStart"), plain));

    app::ModelAccess::setLoginSecrets("a&b=c#d%e+f g/", "");
    const std::string url = app::NetworkDelegate::buildUrl("user.spinStart");
    // A bare & or # in the token would end the field early. The plus becomes %2B and the space
    // %20, so the two cannot be mixed up.
    EXPECT_NE(url.find("&token=a%26b%3Dc%23d%25e%2Bf%20g%2F&random="), std::string::npos) << url;
    // Action and token are the same in both calls, so only the random fraction can make the URLs
    // differ.
    EXPECT_NE(url, app::NetworkDelegate::buildUrl("user.spinStart"));

    // Tiny fractions never print with an exponent.
    engine::Random::shared().seed(1);
    for (int i = 0; i < 2000; ++i) {
        const std::string u = app::NetworkDelegate::buildUrl("user.login");
        // The search starts at the random field because the URL has an e of its own before it, as
        // in game and code.
        ASSERT_EQ(u.find_first_of("eE", u.find("random=")), std::string::npos) << u;
    }
}

TEST_F(ReplyParsersTest, CatalogueLocksEveryActionButTheSpinAndThePackageActions) {
    const auto& actions = app::UserInterface::catalogue();
    EXPECT_EQ(actions.size(), 24u);
    std::vector<std::string> unlocked;
    std::vector<std::string> white;
    for (const auto& a : actions) {
        if (!a.lock) {
            unlocked.emplace_back(a.name);
        }
        if (a.white) {
            white.emplace_back(a.name);
        }
    }
    // Both lists are compared in catalogue order, so moving an action can fail this test even when
    // its flags are unchanged.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"user.spinStart", "user.fiveRoundBox", "user.queenDesertReward",
                                                  "user.queenDesertBox", "user.openMatchThree", "user.magicFight",
                                                  "user.magicFightReward"}));
    // White and unlocked are separate flags: user.spinStart is in both lists, while
    // user.hoursReward is white and still takes the lock.
    EXPECT_EQ(white, (std::vector<std::string>{"user.spinStart", "user.hoursReward", "user.userSign",
                                               "user.unityAdsReward", "user.taskReward", "user.taskStarReward"}));

    // An action expects its own name with Resp added, and registration also accepts the name
    // clash. The empty action is refused although adding Resp to it would give a match.
    EXPECT_TRUE(app::UserInterface::isExpectedReply("user.register", "user.nameExist"));
    EXPECT_TRUE(app::UserInterface::isExpectedReply("user.register", "user.registerResp"));
    EXPECT_FALSE(app::UserInterface::isExpectedReply("user.login", "user.nameExist"));
    EXPECT_FALSE(app::UserInterface::isExpectedReply("user.userSign", "user.loginResp"));
    EXPECT_FALSE(app::UserInterface::isExpectedReply("", "Resp"));
    EXPECT_EQ(app::HttpNetService::timeoutMs(), 5000);
}

TEST_F(ReplyParsersTest, TheLockIsTakenForEveryActionButTheWhiteOnes) {
    int opens = 0;
    // Other modules may enter as well; only the waiting module adds to the count.
    auto watch = app::Notify::subscribe(app::EventNames::MsgEvent_EnterModule, [&](const std::string&, const Value& d) {
        opens += d.getString("moduleName") == app::WaitingControl::kModuleName;
    });
    auto scene = engine::Scene::create();
    app::Command::setCurScene(scene, "Test");
    for (const auto& a : app::UserInterface::catalogue()) {
        SCOPED_TRACE(std::string(a.name));
        const int before = opens;
        app::NetworkDelegate::sendMessage(a.name, Value::record());
        // The expectation follows the lock flag, not the white one.
        EXPECT_EQ(opens - before, a.lock ? 1 : 0);
        // Released after each action, so the next one is measured from an unlocked state.
        app::NetworkDelegate::unlock();
    }
    // TearDown does not reset Command, so the scene set above is dropped here.
    app::Command::reset();
}

} // namespace

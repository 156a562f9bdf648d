/*
 * Pins down how two platform services answer: a fake one that records calls and replies from
 * scripts, handlers or a canned account, and a desktop one that replies to awaited calls with
 * failures or absent data. Answers come back as events through the notification centre, so a test
 * makes its calls, runs frames and then reads delivered. Events keep the order of the calls behind
 * them, which lets the tests pick them by index. The fake is installed after the base set-up,
 * because that resets the current service.
 */
#include "QzFixture.h"

#include "engine/platform/KeyValueStore.h"
#include "qz/DesktopPlatformService.h"
#include "qz/FakePlatformService.h"

namespace qztest {

using qz::FakePlatformService;
using qz::PlatformService;

class FakePlatformTest : public QzTest {
protected:
    void SetUp() override {
        QzTest::SetUp();
        PlatformService::setInstance(fake);
    }
    // The test keeps this pointer beside the installed instance, so it can script and inspect the
    // same object that PlatformService::getInstance() hands out.
    std::shared_ptr<FakePlatformService> fake = std::make_shared<FakePlatformService>();
};

TEST_F(FakePlatformTest, RecordsEveryCallAndAnswersOnALaterFrame) {
    auto& ps = PlatformService::getInstance();
    ps.letUserLogin(1);
    ps.recharge("100001-coins.1-1700000000-3", "coins.1", 4.99, 1);
    // This call is recorded like the others but raises no event, so three calls lead to two events
    // below.
    ps.inviteFriends("Hello...", {"11", "12"});
    EXPECT_TRUE(delivered.empty()) << "answered inside the call";

    ASSERT_EQ(fake->calls().size(), 3u);
    EXPECT_EQ(fake->calls()[0].name, "letUserLogin");
    // Arguments are kept as one list in parameter order; the friend ids of the third call become a
    // list inside that list.
    EXPECT_EQ(fake->calls()[0].args, core::Value::list({1}));
    EXPECT_EQ(fake->calls()[1].args, core::Value::list({"100001-coins.1-1700000000-3", "coins.1", 4.99, 1}));
    EXPECT_EQ(fake->calls()[2].args, core::Value::list({"Hello...", core::Value::list({"11", "12"})}));

    frames(1);
    ASSERT_EQ(names(), (std::vector<std::string>{"Notify_Login_Platform", "Notify_Recharge_Success"}));
    const core::Value& login = delivered[0].data;
    EXPECT_EQ(login.getString("zrsso"), fake->account().guest.sso);
    EXPECT_EQ(login.getString("zrperson"), fake->account().guest.person);
    EXPECT_EQ(login.getString("uid"), fake->account().guest.uid);
    // The answer repeats the type that was asked for: 1 brings the guest account here, while 0
    // brings the social one in the next test.
    EXPECT_EQ(login.get("type"), core::Value(1));
}

TEST_F(FakePlatformTest, CannedAccountCoversSocialLoginProfileFriendsAndVideos) {
    auto& ps = PlatformService::getInstance();
    ps.letUserLogin(0);
    ps.queryUserInfo();
    // The third argument says which page is wanted. An empty one gets the first page, whose answer
    // names "2" as the next; "2" gets the last page, whose next is empty; and "3" lies past the
    // end and gets an absent value.
    ps.queryFriendList(2, "", "", 0);
    ps.queryFriendList(2, "", "2", 0);
    ps.queryAppFriendList(10, "", "", 0);
    ps.queryFriendList(2, "", "3", 0);  // past the end: no friends
    EXPECT_TRUE(ps.UnityAdsIsReady("rewardedVideo"));
    ps.UnityAdsShow("rewardedVideo");
    frames(1);

    // UnityAdsIsReady answers through its return value, so the seven events belong to the other
    // seven calls, in call order.
    ASSERT_EQ(delivered.size(), 7u);
    EXPECT_EQ(delivered[0].data.get("type"), core::Value(0));
    EXPECT_EQ(delivered[0].data.getString("uid"), fake->account().social.uid);
    EXPECT_EQ(delivered[1].name, "Notify_Fetch_Self_FbInfo");
    EXPECT_EQ(delivered[1].data.getString("fb_id"), fake->account().fbId);
    EXPECT_EQ(delivered[1].data.getString("name"), "Local Player");

    const core::Value first = delivered[2].data;
    // A page is a list of two: the friends at index 0 and, at index 1, a record whose "next" is
    // the value to pass for the following page.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first.at(0).size(), 2u);
    EXPECT_EQ(first.at(0).at(0).getString("name"), "Alice Local");
    EXPECT_EQ(first.at(1).getString("next"), "2");
    const core::Value last = delivered[3].data;
    EXPECT_EQ(last.at(0).size(), 1u);
    EXPECT_EQ(last.at(0).at(0).getString("name"), "Carol Local");
    EXPECT_EQ(last.at(1).getString("next"), "");
    EXPECT_EQ(delivered[4].data.at(0).size(), 1u);
    EXPECT_TRUE(delivered[5].data.isAbsent());
    EXPECT_EQ(delivered[6].name, "Notify_Unity_Ads");
}

// A marked friend query gets its mark back, so that its asker can tell its
// page from another's; unmarked queries are answered as before.
TEST_F(FakePlatformTest, MarkedFriendQueriesCarryTheirMarkBack) {
    auto& ps = PlatformService::getInstance();
    // The fourth argument is the mark, and 0 means unmarked. An unmarked page has two items; a
    // marked one has a third, so the 7 comes back at index 2.
    ps.queryFriendList(2, "", "", 7);
    ps.queryFriendList(2, "", "3", 8);  // past the end
    frames(1);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].data.size(), 3u);
    EXPECT_EQ(delivered[0].data.at(0).size(), 2u);
    EXPECT_EQ(delivered[0].data.at(2), core::Value(7));
    // An empty answer must carry its mark too. Two absent values stand in front of it, so the mark
    // is found at index 2 whether or not there are friends.
    EXPECT_EQ(delivered[1].data, core::Value::list({core::Value(), core::Value(), 8}));
    EXPECT_EQ(fake->callsNamed("queryFriendList")[0].args, core::Value::list({2, "", "", 7}));

    // The desktop service is called directly but posts to the same centre. Its answer has the same
    // shape, so an asker needs no separate case for it.
    qz::DesktopPlatformService desktop(std::make_shared<engine::KeyValueStore>((writableDir() / "kv.json").string()));
    desktop.queryAppFriendList(10, "", "", 9);
    frames(1);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[2].data, core::Value::list({core::Value(), core::Value(), 9}));
}

TEST_F(FakePlatformTest, ScriptedAnswersComeBeforeTheHandlerWhichComesBeforeTheCannedOne) {
    // One queued answer serves one call. Here o1 takes the failure, o2 takes the empty answer and
    // raises nothing, and o3 finds the queue used up and gets the canned success. letUserLogin has
    // no queue, so its handler answers.
    fake->queueAnswer("recharge", {{"Notify_Recharge_Failed", {}}});
    fake->queueAnswer("recharge", {});  // a purchase that never answers
    fake->setHandler("letUserLogin", [](const FakePlatformService::Call& call) -> FakePlatformService::Answer {
        return {{"Notify_FBLogin_Failed", call.args.at(0)}};
    });
    auto& ps = PlatformService::getInstance();
    ps.recharge("o1", "p", 1.0, 1);
    ps.recharge("o2", "p", 1.0, 1);
    ps.recharge("o3", "p", 1.0, 1);
    ps.letUserLogin(0);
    frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Notify_Recharge_Failed", "Notify_Recharge_Success",
                                                 "Notify_FBLogin_Failed"}));

    delivered.clear();
    fake->setCannedAnswers(false);
    // An empty function takes the handler away. With canned answers off as well, nothing is left
    // to reply, yet calls are still recorded: the count of 2 below includes the letUserLogin(0)
    // made before delivered was cleared.
    fake->setHandler("letUserLogin", {});
    ps.letUserLogin(1);
    ps.queryUserInfo();
    frames(2);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(fake->count("letUserLogin"), 2u);
}

TEST_F(FakePlatformTest, AScriptCannotRaiseANonNativeEvent) {
    // One answer may hold several events. The centre refuses the first name and logs it, and that
    // must not hold up the second.
    fake->queueAnswer("recharge", {{"user.orderQueryResp", core::Value::record({{"errcode", 0}})},
                                   {"Notify_Recharge_Success", {}}});
    PlatformService::getInstance().recharge("o", "p", 1.0, 1);
    frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Notify_Recharge_Success"}));
    EXPECT_TRUE(logged("user.orderQueryResp"));
}

TEST_F(FakePlatformTest, OpensNothingAndTheBridgeSettingSelectsAnImplementation) {
    PlatformService::getInstance().openUrlWithBrower("https://example.com/fans");
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(fake->callsNamed("openUrlWithBrower").at(0).args, core::Value::list({"https://example.com/fans"}));

    EXPECT_TRUE(PlatformService::selectByName("desktop"));
    EXPECT_NE(dynamic_cast<qz::DesktopPlatformService*>(&PlatformService::getInstance()), nullptr);
    EXPECT_TRUE(PlatformService::selectByName("fake"));
    EXPECT_NE(dynamic_cast<FakePlatformService*>(&PlatformService::getInstance()), nullptr);
    // An unknown name returns false and leaves the earlier choice in place, which the next cast
    // confirms.
    EXPECT_FALSE(PlatformService::selectByName("phone"));
    EXPECT_NE(dynamic_cast<FakePlatformService*>(&PlatformService::getInstance()), nullptr);
}

// These tests build their own desktop services and call them directly, without installing one as
// the current instance.
class DesktopPlatformTest : public QzTest {};

TEST_F(DesktopPlatformTest, AwaitedCallsAnswerWithTheFailureEventOnALaterFrame) {
    qz::DesktopPlatformService ps(std::make_shared<engine::KeyValueStore>((writableDir() / "kv.json").string()));
    ps.letUserLogin(1);
    ps.letUserLogin(0);
    ps.queryUserInfo();
    ps.recharge("o", "p", 0.99, 1);
    ps.queryFriendList(20, "", "", 0);
    ps.queryAppFriendList(20, "", "", 0);
    ps.inviteFriends("Hello...", {"1"});
    ps.UnityAdsShow("rewardedVideo");
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(ps.UnityAdsIsReady("rewardedVideo"));
    EXPECT_FALSE(ps.getNotificationSettingType());
    frames(1);
    // Eight calls, six events: inviteFriends and UnityAdsShow raise none. A failed queryUserInfo
    // shares the event of a failed login, and the two friend queries answer with their usual event
    // but absent data.
    EXPECT_EQ(names(), (std::vector<std::string>{"Notify_FBLogin_Failed", "Notify_FBLogin_Failed",
                                                 "Notify_FBLogin_Failed", "Notify_Recharge_Failed",
                                                 "Notify_Fetch_Friend_List", "Notify_Fetch_Friend_List"}));
    EXPECT_TRUE(delivered[4].data.isAbsent());

    ps.openAppLaunch("http://127.0.0.1:8080/");
    EXPECT_EQ(ps.launchAddress(), "http://127.0.0.1:8080/");
}

TEST_F(DesktopPlatformTest, DeviceIdIsMadeOnceAndKeptBetweenRuns) {
    const std::string file = (writableDir() / "kv.json").string();
    std::string first;
    {
        // The inner scope destroys this service and its store, so the next one has to read the id
        // back from the file, as a new run would.
        qz::DesktopPlatformService ps(std::make_shared<engine::KeyValueStore>(file));
        first = ps.getDeviceId();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(ps.getDeviceId(), first);
    }
    qz::DesktopPlatformService again(std::make_shared<engine::KeyValueStore>(file));
    EXPECT_EQ(again.getDeviceId(), first);
    // Without a store of its own it keeps the id in the writable folder.
    qz::DesktopPlatformService defaulted;
    const std::string id = defaulted.getDeviceId();
    // The first service is still alive when this temporary one asks, so the id must be available
    // to others as soon as it is made and not just when its maker is destroyed.
    EXPECT_EQ(qz::DesktopPlatformService().getDeviceId(), id);
    EXPECT_TRUE(std::filesystem::exists(writableDir() / "native.json"));
}

TEST_F(DesktopPlatformTest, OnlyHttpAndHttpsAddressesReachTheOpener) {
    qz::DesktopPlatformService ps;
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/app?id=1", true},
        {"http://127.0.0.1:8080/fans", true},
        {"HTTPS://Example.com/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"https://exa mple.com/", false},
        {"https://example.com/\nrm", false},
        {"ftp://example.com/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Emptied for each address, so that the launch count and the last log line belong to this
        // case alone.
        launched.clear();
        logs.clear();
        ps.openUrlWithBrower(c.url);
        EXPECT_EQ(launched.size(), c.opened ? 1u : 0u) << c.url;
        if (!c.opened) {
            EXPECT_TRUE(logged("refused")) << c.url;
            // A refusal is logged as a single line. The address with a line break in it is the
            // case that matters here, since printing it raw would split the message in two.
            EXPECT_EQ(logs.back().find('\n'), std::string::npos) << "a forged log line from " << c.url;
        }
    }
    // Downloads pass through the same check. The last case above was refused and left launched
    // empty, so the one entry expected below comes from the https address and the market one adds
    // nothing.
    ps.downloadNewApp("https://store.example.com/app");
    ps.downloadNewApp("market://details?id=x");
    EXPECT_EQ(launched, (std::vector<std::string>{"https://store.example.com/app"}));
}

}  // namespace qztest

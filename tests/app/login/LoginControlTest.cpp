// The login screen: native logins on the phones (answers on later frames,
// the waiting lock taken after each native call), the desktop test login
// with the typed number, the screen's parts and the preview screen.

#include "app/login/LoginFixture.h"

#include "app/base/UITag.h"
#include "app/game/ui/login/view/AnimationTestPanel.h"
#include "app/game/ui/login/view/LoginPanel.h"
#include "engine/ui/TextField.h"

#include <algorithm>
#include <set>

namespace logintest {
namespace {

using core::Value;

// Exactly these fields, with these values.
void expectFields(const Value& actual, const Value& expected) {
    // The key sets are compared first because the value loop below walks the expected keys alone;
    // a field sent in excess would otherwise go unnoticed. Sets also make the order of the fields
    // irrelevant.
    std::set<std::string> a, e;
    for (const auto& k : actual.keys())
        a.insert(k);
    for (const auto& k : expected.keys())
        e.insert(k);
    EXPECT_EQ(a, e);
    // EXPECT rather than ASSERT lets the loop go on, so one run lists all the fields that differ.
    for (const auto& k : expected.keys())
        EXPECT_EQ(actual.get(k), expected.get(k)) << k << ": " << actual.get(k).toString();
}

class LoginControlTest : public LoginFixture {};

TEST_F(LoginControlTest, GuestLoginOnAndroidSendsTheNativeAccountAfterItsAnswer) {
    setPlatform("android");
    fake->setDeviceId("android-7");
    ASSERT_TRUE(openLogin());
    frames(1);
    ASSERT_TRUE(stage.tap("btn_guest"));

    ASSERT_EQ(fake->count("letUserLogin"), 1u);
    EXPECT_EQ(fake->callsNamed("letUserLogin")[0].args.at(0), Value(1));
    // The lock follows the native call; nothing goes out until the answer.
    ASSERT_FALSE(journal.empty());
    // The number counts the native calls recorded when the lock opened. A lock taken before the
    // login call would read "lock after 0 calls".
    EXPECT_EQ(journal[0], "lock after 1 calls");
    EXPECT_TRUE(sent.empty());

    frames(2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].action, "user.login");
    const auto& guest = fake->account().guest;
    // The exact match also proves what is absent: a guest login carries no facebookId. The id
    // stays 0, and deviceType is 2 here against 1 on iOS and 3 on the desktop.
    expectFields(sent[0].fields, Value::record({{"id", 0},
                                                {"lang", "en"},
                                                {"sso", guest.sso},
                                                {"person", guest.person},
                                                {"deviceType", 2},
                                                {"deviceId", "android-7"},
                                                {"guest", 1}}));
    EXPECT_EQ(loginInfo().zrsso, guest.sso);
    EXPECT_EQ(loginInfo().zrperson, guest.person);
    EXPECT_EQ(loginInfo().zruid, guest.uid);
    EXPECT_TRUE(loginInfo().guest);
    EXPECT_EQ(fake->count("queryUserInfo"), 0u);
}

// Two answers are needed here, the login and then the profile, so the frames are stepped one at a
// time to see the state between them.
TEST_F(LoginControlTest, SocialLoginOnIosAsksForTheProfileThenSendsItsId) {
    setPlatform("ios");
    auto control = openLogin();
    frames(1);
    ASSERT_TRUE(stage.tap("btn_facebook"));
    ASSERT_EQ(fake->count("letUserLogin"), 1u);
    EXPECT_EQ(fake->callsNamed("letUserLogin")[0].args.at(0), Value(0));

    frames(1); // the platform answer: the profile is asked for under the lock
    ASSERT_EQ(fake->count("queryUserInfo"), 1u);
    // The first answer must not release the lock, or the player could press a button again while
    // the profile is still on its way.
    EXPECT_TRUE(lockOpen());
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(loginInfo().guest);

    frames(1); // the profile
    ASSERT_EQ(sent.size(), 1u);
    const auto& account = fake->account();
    // Unlike the guest login, this one has a facebookId, which is known only from the profile;
    // that is why nothing may be sent a frame earlier.
    expectFields(sent[0].fields, Value::record({{"id", 0},
                                                {"lang", "en"},
                                                {"sso", account.social.sso},
                                                {"person", account.social.person},
                                                {"deviceType", 1},
                                                {"deviceId", "1111"},
                                                {"guest", 0},
                                                {"facebookId", account.fbId}}));
    EXPECT_EQ(loginInfo().fb_id, account.fbId);
    EXPECT_EQ(loginInfo().name, account.name);
    EXPECT_EQ(loginInfo().avatarUrl, account.url);
    EXPECT_EQ(loginInfo().zruid, account.social.uid);
}

TEST_F(LoginControlTest, FailedSocialLoginReleasesTheLockAndSendsNothing) {
    setPlatform("android");
    // Queued before the tap, since the tap makes the native call that this answer belongs to.
    fake->queueAnswer("letUserLogin", {{"Notify_FBLogin_Failed", {}}});
    openLogin();
    frames(1);
    ASSERT_TRUE(stage.tap("btn_facebook"));
    // Checked before the frames are stepped, so that the closed lock afterwards means it was
    // released and not that it was never taken.
    EXPECT_TRUE(lockOpen());
    frames(2);
    EXPECT_FALSE(lockOpen());
    EXPECT_TRUE(sent.empty());
    // The failure is silent: no tip is shown and the screen stays open.
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(app::Command::getModule("LoginControl"));
    // The player can press again.
    ASSERT_TRUE(stage.tap("btn_facebook"));
    // The count runs over the whole test, so 2 means that the second press reached the platform as
    // well.
    EXPECT_EQ(fake->count("letUserLogin"), 2u);
}

TEST_F(LoginControlTest, DesktopButtonsSendTheTestLoginWithTheTypedNumber) {
    // hasNumber tells whether the login must carry the typed number; number has no meaning when it
    // is false.
    struct Case {
        const char* typed;
        bool hasNumber;
        std::int64_t number;
    };
    for (const char* button : {"btn_guest", "btn_facebook"}) {
        // Blanks around the digits are dropped, so " 77 " gives 77. Letters, a sign, a fraction
        // and an empty field give no number, and neither does the last case, which is larger than
        // the 9223372036854775807 a 64-bit integer can hold.
        for (Case c : {Case{"12345", true, 12345}, Case{" 77 ", true, 77}, Case{"", false, 0},
                       Case{"12a", false, 0}, Case{"-5", false, 0}, Case{"1.5", false, 0},
                       Case{"99999999999999999999", false, 0}}) {
            SCOPED_TRACE(std::string(button) + " typed '" + c.typed + "'");
            // Emptied in each round so that the size of 1 below counts this round's login alone.
            sent.clear();
            app::NetworkDelegate::unlock(); // the last login's lock: no answer comes
            openLogin();
            frames(1);
            auto field = std::dynamic_pointer_cast<engine::TextField>(stage.find("username"));
            ASSERT_TRUE(field);
            field->setString(c.typed);
            ASSERT_TRUE(stage.tap(button));
            EXPECT_EQ(fake->count("letUserLogin"), 0u);
            ASSERT_EQ(sent.size(), 1u);
            // Both buttons must send the same record, with guest 0 even for btn_guest. Without a
            // valid number the id is left out altogether, not sent as 0 as on the phones.
            Value expected = Value::record(
                {{"lang", "en"}, {"sso", ""}, {"person", ""}, {"deviceType", 3}, {"deviceId", "1111"}, {"guest", 0}});
            if (c.hasNumber) {
                // The number goes out twice, as an integer id and as a text facebookId: " 77 "
                // gives 77 and "77".
                expected.set("id", c.number);
                expected.set("facebookId", std::to_string(c.number));
            }
            expectFields(sent[0].fields, expected);
            EXPECT_FALSE(loginInfo().guest);
            EXPECT_EQ(loginInfo().name, "hhh");
            EXPECT_EQ(loginInfo().avatarUrl, "avatar");
            // The login info lives on between rounds, so the empty text expected after a rejected
            // input also shows that the number of an earlier round, such as 77, was overwritten.
            EXPECT_EQ(loginInfo().fb_id, c.hasNumber ? std::to_string(c.number) : std::string());
            // The next round needs a newly built screen with its own text field.
            app::Command::destroyModule("LoginControl");
        }
    }
}

TEST_F(LoginControlTest, ScreenHasItsBackgroundPanelAndVersionAndResetsTheBindMark) {
    // Set by hand first, so that finding it false right after opening proves that opening the
    // screen clears it.
    loginInfo().isGuestBindFBLogin = true;
    auto control = openLogin();
    ASSERT_TRUE(control);
    EXPECT_FALSE(loginInfo().isGuestBindFBLogin);
    frames(1);

    auto bg = app::Command::getUILayerWithTag("LoginControl", app::UITag::bgTag);
    ASSERT_TRUE(bg);
    ASSERT_EQ(bg->getChildrenCount(), 1u);
    EXPECT_TRUE(stage.find("login_pg"));

    auto version = stage.find("VersionNode");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->getParent(), app::Command::getUILayerWithTag("LoginControl", app::UITag::decorateLayerTag).get());
    // A missing label yields an empty text and a failed comparison instead of a read from an empty
    // optional.
    EXPECT_EQ(stage.textOf("txt_version").value_or(""), "Version：1.0");
    // Pinned to the bottom-right corner.
    auto win = engine::Director::getInstance().getWinSize();
    // The point (width, 0) in the node's own space is its bottom-right corner; in world space it
    // has to fall on (window width, 0).
    auto where = version->convertToWorldSpace({version->getContentSize().width, 0});
    EXPECT_NEAR(where.x, win.width, 1e-6);
    EXPECT_NEAR(where.y, 0, 1e-6);

    auto panel = control->getPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getParent(), app::Command::getUILayerWithTag("LoginControl", app::UITag::Module::uiTag).get());
    for (const char* name : {"btn_guest", "btn_facebook", "username", "btn_test"}) {
        auto node = stage.find(name);
        ASSERT_TRUE(node) << name;
        EXPECT_TRUE(node->isVisible()) << name;
    }
}

TEST_F(LoginControlTest, PhonesHideTheTestField) {
    for (const char* platform : {"ios", "android"}) {
        // The platform is set before the screen opens, and the screen is destroyed at the end of
        // the round, so neither round sees the nodes of the other.
        setPlatform(platform);
        openLogin();
        frames(1);
        EXPECT_FALSE(stage.find("username")->isVisible()) << platform;
        EXPECT_FALSE(stage.find("btn_test")->isVisible()) << platform;
        EXPECT_TRUE(stage.find("btn_guest")->isVisible()) << platform;
        app::Command::destroyModule("LoginControl");
    }
}

TEST_F(LoginControlTest, ListenersLeaveWithTheScreen) {
    setPlatform("android");
    openLogin();
    frames(1);
    ASSERT_TRUE(stage.tap("btn_guest"));
    // Destroyed while the native answer is still pending. The frames after it let that answer
    // arrive, and it must find no listener that would send a login.
    app::Command::destroyModule("LoginControl");
    frames(2);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(app::NotificationCenter::getInstance().hasEventListener("Notify_Login_Platform"));
}

TEST_F(LoginControlTest, PreviewButtonOpensTheAnimationScreenWhichAddsOneNodePerPlay) {
    // The animation table and layouts of the animation fixtures: 8830000
    // is the one animation there.
    engine::FileUtils::instance().insertSearchPathAtFront(std::string(SLOTS_FIXTURES_DIR) + "/anim/");
    // Inserted second, so this folder is searched before the one above.
    engine::FileUtils::instance().insertSearchPathAtFront(std::string(SLOTS_RUNTIME_RES_DIR) + "/../fixtures/ui/anim/");
    // Tables loaded earlier are dropped, so the animation table is read again through the new
    // paths; this has to come before the preview screen uses it.
    app::ConfigDataCenter::clearAll();

    openLogin();
    frames(1);
    ASSERT_TRUE(stage.tap("btn_test"));
    auto control = app::Command::getModuleAs<app::AnimationTestControl>("AnimationTestControl");
    ASSERT_TRUE(control);
    auto panel = control->getPanel();
    ASSERT_TRUE(panel);
    frames(1);

    // The login screen also has a node named "username", so the search starts at this panel's root
    // and not at the whole stage.
    auto field = std::dynamic_pointer_cast<engine::TextField>(
        engine::Stage::seekByName(panel->getResourceNode(), "username"));
    ASSERT_TRUE(field);
    auto root = panel->getResourceNode();
    // The layout brings children of its own, so the plays are counted as a difference from this
    // number.
    const auto before = root->getChildrenCount();

    field->setString("abc");
    ASSERT_TRUE(stage.tap("btn_play"));
    EXPECT_EQ(root->getChildrenCount(), before); // not a number: nothing is played
    field->setString("8830000");
    ASSERT_TRUE(stage.tap("btn_play"));
    ASSERT_TRUE(stage.tap("btn_play"));
    // Two plays of the same id give two nodes: a new play does not replace the one before it.
    ASSERT_EQ(root->getChildrenCount(), before + 2);
    auto ani = root->getChildren().back();
    // The newest node is the last child, and it stands at half the root's width and height.
    EXPECT_DOUBLE_EQ(ani->getPositionX(), root->getContentSize().width / 2);
    EXPECT_DOUBLE_EQ(ani->getPositionY(), root->getContentSize().height / 2);

    field->setString("42"); // an id without an animation adds nothing
    ASSERT_TRUE(stage.tap("btn_play"));
    EXPECT_EQ(root->getChildrenCount(), before + 2);
}

} // namespace
} // namespace logintest

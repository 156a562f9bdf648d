// The top bar's control and the lobby's bottom bar: the screens their
// buttons open by name, the level-up popup, and the binding of a guest to
// Facebook against the scriptable bridge and a recording server link.

#include "app/lobby/TopBarFixture.h"

#include "app/game/CommonDefine.h"

#include <algorithm>
#include <set>

namespace topbartest {
namespace {

using core::Value;

// These helpers serve the binding tests. The steps are the same in most of them: a tap starts the
// sign-in, frames deliver the platform's answers, and the test then looks at the recorded requests
// and answers or fails one by its index in link->sent.
class TopBarControlTest : public TopBarFixture {
protected:
    // Exactly these fields, with these values.
    static void expectFields(const Value& actual, const Value& expected) {
        // The key sets are compared before the values, so an extra field fails as surely as a
        // missing one. The value loop alone would overlook extra fields, as it walks only the
        // expected keys.
        std::set<std::string> a, e;
        for (const auto& k : actual.keys()) a.insert(k);
        for (const auto& k : expected.keys()) e.insert(k);
        EXPECT_EQ(a, e);
        for (const auto& k : expected.keys()) EXPECT_EQ(actual.get(k), expected.get(k)) << k;
    }
    std::vector<const testsupport::RecordingLink::Sent*> binds() const {
        return link->named("user.guestBindFaceBook");
    }
    // The cast keeps the result unsigned, so it can be compared with literals such as 2u without a
    // signed/unsigned mismatch.
    std::size_t count(const std::vector<std::int64_t>& ids, std::int64_t id) const {
        return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), id));
    }
    // The guest taps connect; the platform answers the sign-in, then the
    // profile, each on a later frame.
    void signInWithFacebook() {
        // A failed ASSERT here leaves only this helper and the calling test runs on. Callers
        // therefore assert the number of bindings next, before they index into the list.
        ASSERT_TRUE(stage.tap("fbBtn"));
        frames(3);
    }
    void SetUp() override {
        TopBarFixture::SetUp();
        fbInfoWatch = app::Notify::subscribe(app::EventNames::Notify_FBInfo_Update,
                                             [this](const std::string&, const Value&) { ++fbInfoUpdates; });
    }
    int fbInfoUpdates = 0;
    // Declared after the counter on purpose: members are destroyed in reverse order, so the
    // subscription goes before the int its callback increments.
    app::Subscription fbInfoWatch;
};

TEST_F(TopBarControlTest, EachButtonOpensItsScreenByName) {
    struct Case {
        const char* button;
        bool lobby;
        std::vector<std::string> modules;
        Value argu;  // of the last module opened
    };
    // The quest button is tried in a machine, so the current machine (2) and a quest tied to that
    // same machine are in place before the first bar opens.
    ASSERT_TRUE(app::GameDataCenter::instance().MachineInfo->fillData(Value::record({{"machineID", 2}})));
    user().set("task", Value::record({{"gameQuest1", 101}, {"gameQuest1CurStep", 1}, {"gameQuest1MId", 2}}));
    const Case cases[] = {
        {"vipBtn", true, {"VipControl"}, {}},
        {"shopBtn", true, {"ShopControl"}, {}},
        {"piggyBtn", false, {"PigBankControl"}, {}},
        {"optionBtn", true, {"SettingControl"}, {}},
        {"questSignBtn", false, {"QuestControl"}, Value(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        opened().clear();
        openTopBar(c.lobby);
        // Cleared after the bar has opened, so the check below sees the tap alone: exactly one
        // effect, the common button sound.
        sounds->clear();
        ASSERT_TRUE(stage.tap(c.button));
        EXPECT_EQ(openedNames(), c.modules);
        // The EXPECT above does not stop the test, and back() on an empty list would be undefined
        // behaviour.
        if (!opened().empty()) {
            EXPECT_EQ(opened().back().argu, c.argu);
        }
        EXPECT_EQ(sounds->effectIds(), std::vector<std::int64_t>{app::CommonDefine::AudioID::Effect_Common_Button});
        // The opened screen and the bar both go, so the next case starts with a bar of its own in
        // the lobby or machine form it asks for.
        app::Command::destroyModuleAll();
        frames(1);
    }
}

TEST_F(TopBarControlTest, TheBottomBarOpensTheDailyQuestsAndTheGiftWindowWithItsSendTab) {
    ASSERT_TRUE(app::Command::createModule("BottomBarControl"));
    ASSERT_TRUE(stage.tap("questBtn"));
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].name, "QuestControl");
    EXPECT_EQ(opened()[0].argu, Value(1));

    opened().clear();
    ASSERT_TRUE(stage.tap("giftBtn"));
    // One tap opens two modules and the order counts: the gift window first, then its list, which
    // alone is checked for the isShowAni flag.
    EXPECT_EQ(openedNames(), (std::vector<std::string>{"GiftControl", "GiftListControl"}));
    ASSERT_EQ(opened().size(), 2u);
    EXPECT_EQ(opened()[1].argu.get("isShowAni"), Value(true));
}

TEST_F(TopBarControlTest, AScreenNotBuiltYetIsLoggedAsMissing) {
    // With its registration gone the name can no longer be turned into a control. The tap must
    // then leave no module behind, put the name in the log and keep the bar alive.
    app::ControlFactory::unregisterControl(app::ResourceManager::controlPath("shop", "ShopControl"));
    openTopBar();
    ASSERT_TRUE(stage.tap("shopBtn"));
    EXPECT_FALSE(app::Command::getModule("ShopControl"));
    EXPECT_TRUE(log.contains("ShopControl"));
    EXPECT_TRUE(app::Command::getModule("TopBarControl"));
}

TEST_F(TopBarControlTest, TheLobbyButtonOfAMachineGoesBackToTheLobby) {
    // Created before the tap so that the scene change is recorded. The comparison with a
    // one-element list also rules out a second change.
    testsupport::SceneLog sceneLog;
    openTopBar(false);
    ASSERT_TRUE(stage.tap("lobbyBtn"));
    frames(2);
    EXPECT_EQ(sceneLog.scenes, std::vector<std::string>{"LobbyScene"});
}

TEST_F(TopBarControlTest, ConnectStartsTheFacebookSignInForAGuestOnly) {
    openTopBar();
    ASSERT_TRUE(stage.tap("fbBtn"));
    ASSERT_EQ(fake->count("letUserLogin"), 1u);
    EXPECT_EQ(fake->callsNamed("letUserLogin")[0].args.at(0), Value(0));
    EXPECT_FALSE(testsupport::waitingLockOpen());
    app::Command::destroyModuleAll();
    // The sign-in started above is answered on a later frame. These frames let that answer arrive
    // while no bar exists, before the second half changes the account.
    frames(3);

    login().guest = false;
    login().name = "Ann";
    login().avatarUrl = "http://127.0.0.1:9/ann.png";
    auto control = openTopBar();
    fake->clearCalls();
    // Called directly instead of through the button, so it is the control's own guest check that
    // has to stop the sign-in.
    control->connectFBAccount();
    EXPECT_EQ(fake->count("letUserLogin"), 0u);
}

TEST_F(TopBarControlTest, ALevelUpPlaysItsSoundAndOpensThePopupOnce) {
    openTopBar();
    sounds->clear();
    app::Notify::dispatch(app::EventNames::Notify_UserLevelUp, Value::record({{"type", 2}}));
    // The first popup is still open when this second event comes. The sound plays again, giving
    // two in all, but the popup count stays at one and its argument is still the 2 of the first
    // event.
    app::Notify::dispatch(app::EventNames::Notify_UserLevelUp, Value::record({{"type", 1}}));
    EXPECT_EQ(count(sounds->effectIds(), app::CommonDefine::AudioID::Effect_Level_Up), 2u);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].name, "LevelupControl");
    EXPECT_EQ(opened()[0].argu, Value(2));

    // A rise seen on a redraw comes the same way.
    app::Command::destroyModule("LevelupControl");
    opened().clear();
    // Level and experience are raised together, so the model is consistent when the update event
    // makes the bar redraw and notice the rise. On this path the popup's argument is a record, not
    // the bare number seen above.
    user().set("level", 6);
    user().set("exp", expOf(6));
    app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
    ASSERT_EQ(opened().size(), 1u);
    // The popup learns the level the rise started from.
    EXPECT_EQ(opened()[0].argu.get("type"), Value(1));
    EXPECT_TRUE(opened()[0].argu.get("fromLevel").isInt());
}

TEST_F(TopBarControlTest, FlyCoinsWithoutGoldRedrawsOnlyTheVipBadge) {
    openTopBar();
    user().set("gold", 7000);
    user().set("vipLevel", 3);
    app::Notify::dispatch(app::EventNames::Notify_Fly_Coins, Value::record());
    // Long enough for a running gold count to show up in the label. The model holds 7000 by now,
    // so a label still at 1,000 proves that the gold was left alone.
    seconds(1.2);
    EXPECT_EQ(goldText(), "1,000");
    EXPECT_EQ(stage.textOf("vipLevelLabel"), "3");
}

// The settings (or a friend picker) hears the same sign-in, writes the new
// account into the login model and asks for the profile too; whichever
// listener runs first, one binding goes out with the guest's own id.
TEST_F(TopBarControlTest, OneBindingWithTheGuestsIdWhateverTheListenerOrder) {
    for (bool settingsFirst : {true, false}) {
        SCOPED_TRACE(settingsFirst ? "settings listener added first" : "top bar added first");
        // Link, platform and login model are shared by both passes, and the first pass ends with
        // the Facebook account in the model. All of it is put back so that the second pass starts
        // as a guest again.
        link->sent.clear();
        fake->clearCalls();
        login().zruid = "guest-uid-1";
        login().zrsso = "guest-sso";
        login().zrperson = "guest-person";
        login().guest = true;
        auto settingsListener = [](const std::string&, const Value& data) {
            // This overwrites the guest's id in the shared model. When this listener runs before
            // the bar's, the bar can no longer read the old id there, yet the binding must still
            // carry guest-uid-1.
            login().zruid = data.get("uid").toString();
            login().guest = data.getInt("type") == 1;
            qz::PlatformService::getInstance().queryUserInfo();
        };
        // Lives for one pass only, so the listener of the first order is gone before the second
        // order is set up.
        app::Subscription settings;
        if (settingsFirst) settings = app::Notify::subscribe(app::EventNames::Notify_Login_Platform, settingsListener);
        openTopBar();
        if (!settingsFirst) settings = app::Notify::subscribe(app::EventNames::Notify_Login_Platform, settingsListener);

        signInWithFacebook();
        // One query comes from the bar and one from the settings listener, so two profile answers
        // arrive. Only one of them may lead to a binding.
        EXPECT_EQ(fake->count("queryUserInfo"), 2u);
        ASSERT_EQ(binds().size(), 1u);
        const auto& social = fake->account().social;
        expectFields(binds()[0]->fields, Value::record({{"guestUserId", "guest-uid-1"},
                                                        {"sso", social.sso},
                                                        {"person", social.person},
                                                        {"facebookId", fake->account().fbId}}));
        EXPECT_EQ(login().zruid, social.uid);
        EXPECT_FALSE(login().guest);
        EXPECT_EQ(login().name, fake->account().name);

        // A later profile answer only refreshes the profile.
        fake->account().name = "Renamed";
        qz::PlatformService::getInstance().queryUserInfo();
        frames(2);
        EXPECT_EQ(binds().size(), 1u);
        EXPECT_EQ(login().name, "Renamed");
        // The login model still says Renamed after this. With the account's name changed back, the
        // name check of the next pass can succeed only if a new profile was really written.
        fake->account().name = "Local Player";

        app::Command::destroyModuleAll();
        frames(1);
    }
}

TEST_F(TopBarControlTest, AProfileAnswerBeforeTheSignInDoesNotCancelTheBinding) {
    openTopBar();
    // A profile arriving with no sign-in under way must neither send a binding nor use up the one
    // that the later sign-in is due to send.
    app::Notify::dispatch(app::EventNames::Notify_Fetch_Self_FbInfo,
                          Value::record({{"fb_id", "1"}, {"name", "Early"}, {"url", ""}}));
    EXPECT_TRUE(binds().empty());
    signInWithFacebook();
    EXPECT_EQ(binds().size(), 1u);
}

TEST_F(TopBarControlTest, NoBindingForAnAccountThatWasNoGuest) {
    login().guest = false;
    login().name = "Ann";
    login().avatarUrl = "http://127.0.0.1:9/ann.png";
    auto control = openTopBar();
    // The platform is asked directly because connectFBAccount starts no sign-in for an account
    // that is not a guest. The answer still reaches the bar, which must send nothing and open no
    // waiting lock.
    qz::PlatformService::getInstance().letUserLogin(0);
    frames(3);
    EXPECT_TRUE(binds().empty());
    EXPECT_FALSE(testsupport::waitingLockOpen());
}

TEST_F(TopBarControlTest, ABindingAcceptedMakesTheGuestTheFacebookAccount) {
    openTopBar();
    signInWithFacebook();
    ASSERT_EQ(binds().size(), 1u);
    EXPECT_TRUE(testsupport::waitingLockOpen());
    // Index 0 is the binding itself. The user id comes as the number 777 and is stored as the text
    // "777"; the token and seed come with the same reply, so no separate login follows.
    link->reply(0, Value::record({{"errorcode", 0}, {"token", "fb-token"}, {"encryptSeed", "fb-seed"}, {"userId", 777}}));
    EXPECT_FALSE(testsupport::waitingLockOpen());
    EXPECT_EQ(login().token, "fb-token");
    EXPECT_EQ(login().encryptSeed, "fb-seed");
    EXPECT_EQ(login().zruid, "777");
    EXPECT_FALSE(login().guest);
    EXPECT_EQ(fbInfoUpdates, 1);
    EXPECT_TRUE(link->named("user.login").empty());
    // The connect button has gone.
    EXPECT_FALSE(stage.find("fbBtn")->isVisible());
}

TEST_F(TopBarControlTest, ABindingRefusedLogsInToTheFacebookAccountWithoutALevelUpPopup) {
    testsupport::SceneLog sceneLog;
    openTopBar();
    signInWithFacebook();
    ASSERT_EQ(binds().size(), 1u);
    // A non-zero errorcode is a refusal, not a failed request: the control goes on to log in with
    // the Facebook credentials, as a non-guest with id 0.
    link->reply(0, Value::record({{"errorcode", 3}}));
    const auto logins = link->named("user.login");
    ASSERT_EQ(logins.size(), 1u);
    expectFields(logins[0]->fields, Value::record({{"id", 0},
                                                   {"lang", "en"},
                                                   {"sso", fake->account().social.sso},
                                                   {"person", fake->account().social.person},
                                                   {"deviceType", 3},
                                                   {"deviceId", "1111"},
                                                   {"guest", 0},
                                                   {"facebookId", fake->account().fbId}}));
    EXPECT_TRUE(login().isGuestBindFBLogin);
    EXPECT_EQ(fbInfoUpdates, 0);

    // The login reply's redraw (the Facebook account is further on) is the
    // first after the sign-in: silent; the next rise is announced again.
    link->reply(1);
    user().set("level", 9);
    user().set("exp", expOf(9));
    user().set("gold", 88000);
    app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
    // The gold label needs time to reach the new amount, so it is read only after the wait.
    seconds(1.1);
    EXPECT_EQ(goldText(), "88,000");
    EXPECT_EQ(stage.textOf("levelLabel"), "9");
    EXPECT_TRUE(opened().empty());
    // One level up from 9, with the silent redraw already used up, so this rise opens the popup.
    user().set("level", 10);
    user().set("exp", expOf(10));
    app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
    EXPECT_EQ(openedNames(), std::vector<std::string>{"LevelupControl"});
    EXPECT_TRUE(sceneLog.scenes.empty());
}

TEST_F(TopBarControlTest, AFailedBindingOrReloginGivesTheGuestItsAccountBack) {
    for (bool bindFails : {true, false}) {
        SCOPED_TRACE(bindFails ? "the binding fails" : "the re-login fails");
        link->sent.clear();
        openTopBar();
        signInWithFacebook();
        ASSERT_EQ(binds().size(), 1u);
        // The model already holds the Facebook credentials at this point. Without this check the
        // guest values below could pass simply because nothing had ever replaced them.
        ASSERT_EQ(login().zrsso, fake->account().social.sso);
        if (bindFails) {
            link->failWith(0, app::NetworkDelegate::kReasonError);
        } else {
            // The refusal makes the control send the login as a second request, at index 1, and
            // that is the one that fails here.
            link->reply(0, Value::record({{"errorcode", 1}}));
            ASSERT_EQ(link->sent.size(), 2u);
            link->failWith(1, app::NetworkDelegate::kReasonError);
        }
        EXPECT_EQ(login().zruid, "guest-uid-1");
        EXPECT_EQ(login().zrsso, "guest-sso");
        EXPECT_EQ(login().zrperson, "guest-person");
        EXPECT_TRUE(login().guest);
        EXPECT_EQ(login().token, "guest-token");
        EXPECT_FALSE(login().isGuestBindFBLogin);
        EXPECT_TRUE(stage.find("fbBtn")->isVisible());
        // Nothing in the loop resets the login model, so the second pass also depends on the guest
        // account that the first failure gave back.
        app::Command::destroyModuleAll();
        frames(1);
    }
}

TEST_F(TopBarControlTest, TheReplyIsHandledAfterTheBarHasGone) {
    openTopBar();
    signInWithFacebook();
    ASSERT_EQ(binds().size(), 1u);
    // The bar is destroyed while its request is still open. The reply must still write the token
    // and id into the login model, so its handling cannot rely on the control or its view being
    // there.
    app::Command::destroyModuleAll();
    frames(1);
    link->reply(0, Value::record({{"errorcode", 0}, {"token", "fb-token"}, {"userId", "777"}}));
    EXPECT_EQ(login().token, "fb-token");
    EXPECT_EQ(login().zruid, "777");
}

} // namespace
} // namespace topbartest

// The server link end to end: real HTTP, the real codec and the fake game
// server; the screens are recording hooks.
#include "NetFixture.h"

#include "app/data/parser/ModelAccess.h"
#include "app/network/NetworkDelegate.h"
#include "app/network/UserInterface.h"
#include "engine/asset/LayoutReader.h"
#include "engine/platform/ProtoCodec.h"
#include "support/LoopbackServer.h"

#include <algorithm>

using core::Value;
using fakeserver::ScriptedAnswer;

namespace nettest {
namespace {

// The names the tests below subscribe to through record(). A count of 0 says something only about
// a name that was recorded, so a test that expects silence on a further name has to add it here.
const std::vector<std::string> kWatched{
    "user.loginResp",        "user.machineDataResp",   "user.spinStartResp",     "user.userSignResp",
    "user.userSpendResp",    "user.taskRewardResp",    "user.hoursRewardResp",   "Notify_UserInfo_Update",
    "Notify_UserInfo_GameQuest", app::NetworkDelegate::Notify_Request_Failed,
};

using ServerLinkTest = NetFixture;

TEST_F(ServerLinkTest, GuestLoginFillsTheLoginAndPlayerModelsAndAsksForTheLobby) {
    // Recording starts before the login because the login's own reply is counted further down.
    // Tests that care about later traffic log in first and record afterwards.
    record(kWatched);
    const std::string token = loginAsGuest();

    ASSERT_FALSE(token.empty());
    EXPECT_FALSE(app::ModelAccess::encryptSeed().empty());
    Value user = app::ModelAccess::userData();
    // The balance is compared with the fake server's own record, read through withGame, so the
    // test holds whatever amount a new guest starts with.
    EXPECT_EQ(user.getInt("gold"), server->withGame([&](fakeserver::FakeGame& g) {
        return g.playerRecord(token).getInt("gold");
    }));
    EXPECT_TRUE(user.get("level").isNumber());
    // Defaults the login fills in where the record is silent.
    EXPECT_TRUE(user.get("task").get("dailyQuest3CurStep").isNumber());
    EXPECT_TRUE(user.get("actData").get("shopRebateLastTimestamp").isNumber());
    EXPECT_TRUE(user.get("todaySign").isBool());

    EXPECT_EQ(scenes(), std::vector<std::string>{"LobbyScene"});
    // One opening and a closed lock afterwards mean that the login took the waiting lock once and
    // gave it back.
    EXPECT_EQ(lockOpens, 1);
    EXPECT_FALSE(lockOpen());
    // The client's clock may be up to 5 seconds off while the test runs, whereas the stamp inside
    // the reply, checked below, has to be exactly kNoon.
    EXPECT_NEAR(app::TimeManager::getServerTime(), static_cast<double>(kNoon), 5.0);
    ASSERT_EQ(count("user.loginResp"), 1u);
    const Value reply = last("user.loginResp")->data;
    EXPECT_EQ(reply.getString("messageType"), "user.loginResp");
    EXPECT_EQ(reply.getInt("serverTime"), kNoon);

    // The first request went without a token, the next one carries it.
    app::UserInterface::userSign();
    ASSERT_TRUE(settle());
    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2u);
    // The raw query is searched instead of the parsed token, so a parameter sent with nothing
    // after the equals sign would fail here too.
    EXPECT_EQ(requests[0].query.find("token="), std::string::npos);
    EXPECT_EQ(requests[1].token, token);
    EXPECT_TRUE(requests[0].decoded);
    EXPECT_EQ(requests[0].request.getInt("guest"), 1);
}

TEST_F(ServerLinkTest, MachineEntryFillsTheMachineAndSpinModelsAndOpensTheMachineScene) {
    loginAsGuest();
    record(kWatched);
    app::UserInterface::enterMachine(1);
    ASSERT_TRUE(settle());

    EXPECT_EQ(app::ModelAccess::machineID(), 1);
    EXPECT_EQ(app::ModelAccess::spinData().getString("messageType"), "user.machineDataResp");
    // The lobby scene of the login comes first and the machine's scene second. The lock count
    // below adds up the same way: one opening for the login, one for the entry.
    ASSERT_EQ(scenes().size(), 2u);
    EXPECT_EQ(scenes().back(), "MagicWildScene");
    EXPECT_TRUE(sceneArgs().back().getBool("isResLoading"));
    EXPECT_EQ(lockOpens, 2);
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(count("user.machineDataResp"), 1u);
}

TEST_F(ServerLinkTest, SpinReplyIsPublishedAfterTheModelsAreFilledWithoutTheLockOrAPlayerUpdate) {
    const std::string token = loginAsGuest();
    app::UserInterface::enterMachine(1);
    ASSERT_TRUE(settle());
    // The login and the machine entry have already used the lock, so the spin is measured against
    // this count and not against zero.
    const int locksBefore = lockOpens;

    Value seenSpin;
    // No balance is expected to be negative, so -1 shows a listener that did not run.
    std::int64_t seenGold = -1;
    // The models are read inside the listener because the order is what matters: once settle() has
    // returned, they would look the same whether they were filled before or after the publication.
    app::Notify::addListener(
        "user.spinStartResp",
        [&](const std::string&, const Value&) {
            seenSpin = app::ModelAccess::spinData();
            seenGold = app::ModelAccess::userData().getInt("gold");
        },
        "NetTest");
    record(kWatched);
    app::UserInterface::spin(1, lowestTotalBet(1));
    EXPECT_FALSE(lockOpen());  // the spin never takes the lock
    ASSERT_TRUE(settle());

    EXPECT_EQ(lockOpens, locksBefore);
    ASSERT_EQ(count("user.spinStartResp"), 1u);
    EXPECT_EQ(seenSpin.getString("messageType"), "user.spinStartResp");
    EXPECT_TRUE(seenSpin.get("curMatrixList").isList());
    // The merged balance is the server's, already when the reply is published.
    const std::int64_t serverGold =
        server->withGame([&](fakeserver::FakeGame& g) { return g.playerRecord(token).getInt("gold"); });
    EXPECT_EQ(seenGold, serverGold);
    EXPECT_EQ(count("Notify_UserInfo_Update"), 0u);
}

// Every case sends the same kind of change, a new balance and a quest value. The white list holds
// back Notify_UserInfo_Update only; the quest notice and the reply itself are published for both
// kinds.
TEST_F(ServerLinkTest, ChangesRaiseThePlayerUpdateExceptForWhiteListedReplies) {
    loginAsGuest();
    struct Case {
        const char* action;
        bool white;
    };
    const Case cases[] = {{"user.userSign", true},     {"user.taskReward", true}, {"user.userSpend", false},
                          {"user.giftList", false},    {"user.unityAdsReward", true}};
    std::int64_t gold = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        events.clear();
        // The listeners of the previous pass go before new ones are added. Otherwise one event
        // would be recorded twice and the exact counts below would fail.
        app::Notify::removeListenerWithTag("NetTest");
        record({"Notify_UserInfo_Update", "Notify_UserInfo_GameQuest", std::string(c.action) + "Resp"});
        // The amount differs in each pass, 1001 for the first case up to 1005 for the fifth, so a
        // merge that did not happen leaves the old balance and is noticed.
        ++gold;
        Value changes = Value::record(
            {{"updates", Value::record({{"user", Value::record({{"gold", gold}})},
                                        {"task", Value::record({{"dailyQuest2", 7}})}})}});
        // The reply's own payload is empty and the changes travel beside it, so whatever reaches
        // the models here comes from the updates record.
        server->script(c.action, ScriptedAnswer::reply(Value::record(), changes));
        app::NetworkDelegate::sendMessage(c.action, Value::record());
        ASSERT_TRUE(settle());

        EXPECT_EQ(app::ModelAccess::userData().getInt("gold"), gold);
        // The fallback of -1 tells an absent step from a step of 0: the changed quest must end up
        // with a step that is present and zero.
        EXPECT_EQ(app::ModelAccess::userData().get("task").getInt("dailyQuest2CurStep", -1), 0);
        EXPECT_EQ(count("Notify_UserInfo_GameQuest"), 1u);
        EXPECT_EQ(count("Notify_UserInfo_Update"), c.white ? 0u : 1u);
        // A white-listed action leaves two events, the quest notice and the reply. The others add
        // the player update, which makes three.
        ASSERT_EQ(events.size(), c.white ? 2u : 3u);
        EXPECT_EQ(events.back().name, std::string(c.action) + "Resp");  // published last
    }
}

TEST_F(ServerLinkTest, ErrorReplyShowsTheTipReleasesTheLockAndPublishesNoReply) {
    loginAsGuest();
    record(kWatched);
    bool hookRan = false;
    // The hook is tied to the action that is about to fail. It must be dropped with that request,
    // or the successful reply to the same action further down would run it.
    app::NetworkDelegate::setResponsCallback("user.taskReward", [&] { hookRan = true; });
    server->script("user.taskReward", ScriptedAnswer::error(7, "already collected"));
    app::UserInterface::taskReward(3);
    ASSERT_TRUE(settle());

    // The tip is the fixed prefix followed by the server's description; the code 7 does not appear
    // in it and travels in the failure notice instead.
    EXPECT_EQ(tips(), std::vector<std::string>{"未知错误：already collected"});
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(count("user.taskRewardResp"), 0u);
    EXPECT_EQ(count("Notify_UserInfo_Update"), 0u);
    ASSERT_EQ(count(app::NetworkDelegate::Notify_Request_Failed), 1u);
    const Value failed = last(app::NetworkDelegate::Notify_Request_Failed)->data;
    EXPECT_EQ(failed.getString("action"), "user.taskReward");
    EXPECT_EQ(failed.getString("reason"), "error");
    EXPECT_EQ(failed.getInt("errCode"), 7);
    // The hook of the failed request is gone; a later reply does not run it.
    EXPECT_FALSE(app::NetworkDelegate::hasResponsCallback());
    server->script("user.taskReward", ScriptedAnswer::reply(Value::record()));
    app::UserInterface::taskReward(3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(count("user.taskRewardResp"), 1u);
    EXPECT_FALSE(hookRan);
    // An error reply is still an answer from the server, so neither request above may count as a
    // lost connection.
    EXPECT_EQ(badNetwork, 0);

    // Without a description the tip still says something.
    server->script("user.userSign", ScriptedAnswer::reply(Value::record({{"errCode", 12}})));
    app::UserInterface::userSign();
    ASSERT_TRUE(settle());
    // With no text to show, the error code takes its place: errCode 12 gives the prefix followed
    // by 12.
    EXPECT_EQ(tips().back(), "未知错误：12");
}

// Two outcomes are told apart. Where no usable envelope arrives, the dialog opens and the reason
// is "connection". Where an envelope arrives but names a reply that does not fit the request, it
// is refused and logged without a dialog. In both, the lock is released, one failure notice goes
// out and the hook is dropped.
TEST_F(ServerLinkTest, EveryUnusableAnswerReleasesTheLockAndEndsInTheDialogOrARefusal) {
    loginAsGuest();
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        bool dialog;  // else a logged refusal
        const char* logged;
    };
    // A login reply sent in answer to a sign-in request, carrying a token of its own. If replies
    // were handled by their name alone, it would replace the session's token, which the last check
    // of the loop would catch.
    ScriptedAnswer wrongReply = ScriptedAnswer::reply(Value::record({{"token", "forged"}}));
    wrongReply.respName = "user.loginResp";
    // The delay has to outlast the client's request time-out. With a shorter one the answer would
    // arrive as an ordinary reply and the case would test nothing.
    ScriptedAnswer slow = ScriptedAnswer::delay(3);
    const Case cases[] = {
        {"time-out", slow, true, "xhr.status = 0"},
        {"empty body", ScriptedAnswer::emptyBody(), true, "responseData is nil."},
        {"garbage body", ScriptedAnswer::garbageBody(), true, "no reply envelope"},
        {"status 207", ScriptedAnswer::httpStatus(207), true, "xhr.status = 207"},
        {"status 500", ScriptedAnswer::httpStatus(500), true, "xhr.status = 500"},
        {"wrong respProto", wrongReply, false, "refused the reply user.loginResp to user.userSign"},
        {"unknown respProto", ScriptedAnswer::unknownType(), false, "refused the reply user.noSuchMessageResp"},
    };
    const std::string token = app::ModelAccess::token();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        log.clear();
        app::Notify::removeListenerWithTag("NetTest");
        record(kWatched);
        app::Command::destroyModule("BadNetworkControl"); // the last case's dialog
        // The counter runs on through the whole test, so each case looks at the difference: 1 if
        // its dialog opened, 0 if it was refused.
        const int dialogsBefore = badNetwork;
        bool hookRan = false;
        app::NetworkDelegate::setResponsCallback([&] { hookRan = true; });
        server->script("user.userSign", c.answer);
        app::UserInterface::userSign();
        // Checked before settle(), so the lock must be taken as the request is sent. This also
        // gives the later check for a closed lock its meaning.
        EXPECT_TRUE(lockOpen());
        ASSERT_TRUE(settle());

        EXPECT_FALSE(lockOpen());
        EXPECT_EQ(badNetwork - dialogsBefore, c.dialog ? 1 : 0);
        EXPECT_TRUE(logContains(c.logged));
        EXPECT_EQ(count("user.userSignResp"), 0u);
        EXPECT_EQ(count("user.loginResp"), 0u);
        ASSERT_EQ(count(app::NetworkDelegate::Notify_Request_Failed), 1u);
        EXPECT_EQ(last(app::NetworkDelegate::Notify_Request_Failed)->data.getString("reason"),
                  c.dialog ? "connection" : "refused");
        EXPECT_FALSE(hookRan);
        EXPECT_FALSE(app::NetworkDelegate::hasResponsCallback());
        EXPECT_EQ(app::ModelAccess::token(), token);  // a forged login changes nothing
    }
    EXPECT_EQ(std::count(scenes().begin(), scenes().end(), "LobbyScene"), 1);
}

// The upper edge of what counts as success: 206 is accepted and its reply published, while 207 in
// the table above ends in the dialog.
TEST_F(ServerLinkTest, Status206IsSuccess) {
    loginAsGuest();
    record(kWatched);
    server->script("user.userSign", ScriptedAnswer::httpStatus(206));
    app::UserInterface::userSign();
    ASSERT_TRUE(settle());
    EXPECT_EQ(count("user.userSignResp"), 1u);
    EXPECT_EQ(count(app::NetworkDelegate::Notify_Request_Failed), 0u);
    EXPECT_EQ(badNetwork, 0);
}

// Envelopes no game server should send, from a plain loopback server.
TEST_F(ServerLinkTest, BrokenPayloadsNeverLeaveTheLockUp) {
    testsupport::LoopbackServer raw;
    // Requests go to the address in this setting, so changing it sends the sign-in below to the
    // plain server instead of the fake game server.
    settings.set("GAME_CONFIG_URL", raw.url("/game"));
    const auto& codec = app::HttpNetService::codec();
    // The envelopes are built with the client's own codec, so the outer message is well formed and
    // a case fails only for the defect it names.
    auto envelope = [&](Value fields) { return codec.encode("common.response", fields).bytes; };
    struct Case {
        const char* name;
        std::string body;
        bool dialog;
        const char* logged;
    };
    // The dialog depends on how far reading gets. A payload that cannot be decoded, or an envelope
    // that names no reply, counts as a lost connection; a named reply without a payload is refused
    // without a dialog.
    const Case cases[] = {
        {"undecodable payload",
         envelope(Value::record({{"respProto", "user.userSignResp"}, {"respData", Value::bytes("\xff\xff\xff")}})),
         true, "does not decode"},
        {"no payload", envelope(Value::record({{"respProto", "user.userSignResp"}, {"serverTime", 5}})), false,
         "response is nil."},
        {"no respProto", envelope(Value::record({{"serverTime", 5}})), true, "no reply envelope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        log.clear();
        app::Notify::removeListenerWithTag("NetTest");
        record(kWatched);
        app::Command::destroyModule("BadNetworkControl"); // the last case's dialog
        const int dialogsBefore = badNetwork;
        // Closed after each answer, so stopping the server waits for no
        // idle connection.
        raw.post("/game", [body = c.body](const httplib::Request&, httplib::Response& res) {
            res.set_header("Connection", "close");
            res.set_content(body, "application/octet-stream");
        });
        app::UserInterface::userSign();
        ASSERT_TRUE(settle());
        EXPECT_FALSE(lockOpen());
        EXPECT_EQ(badNetwork - dialogsBefore, c.dialog ? 1 : 0);
        EXPECT_TRUE(logContains(c.logged));
        EXPECT_EQ(count("user.userSignResp"), 0u);
        EXPECT_EQ(count(app::NetworkDelegate::Notify_Request_Failed), 1u);
    }
}

TEST_F(ServerLinkTest, RefusedConnectionReleasesTheLockAndOpensTheDialog) {
    testsupport::ClosedPort closed;
    settings.set("GAME_CONFIG_URL", closed.url("/game"));
    record(kWatched);
    app::UserInterface::login(guestLoginFields());
    // The login takes the lock even though the connection cannot be made. The failure is handled
    // during settle(), and that is where the lock has to be released.
    EXPECT_TRUE(lockOpen());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(badNetwork, 1);
    EXPECT_EQ(count("user.loginResp"), 0u);
    EXPECT_TRUE(logContains("xhr.readyState = 1"));
}

// The spin does not hold the waiting lock, so the failure notice is what tells its sender that no
// result will come. Three spins fail in three ways, and each must name the action and its own
// reason.
TEST_F(ServerLinkTest, FailedOrRefusedSpinTellsItsSender) {
    loginAsGuest();
    app::UserInterface::enterMachine(1);
    ASSERT_TRUE(settle());
    record(kWatched);
    // The bet is one the machine accepts, so the failures below come from the scripted answers and
    // not from the amount.
    const std::int64_t bet = lowestTotalBet(1);

    server->script("user.spinStart", ScriptedAnswer::httpStatus(502));
    app::UserInterface::spin(1, bet);
    ASSERT_TRUE(settle());
    server->script("user.spinStart", ScriptedAnswer::error(5, "not enough coins for this bet"));
    app::UserInterface::spin(1, bet);
    ASSERT_TRUE(settle());
    // A result the reels cannot show (a matrix of the wrong size) is refused
    // by the spin model, and so by the link.
    server->script("user.spinStart", ScriptedAnswer::reply(Value::record({{"curMatrixList", Value::list({1, 2})}})));
    app::UserInterface::spin(1, bet);
    ASSERT_TRUE(settle());

    std::vector<std::string> reasons;
    for (const Event& e : events) {
        if (e.name == app::NetworkDelegate::Notify_Request_Failed) {
            EXPECT_EQ(e.data.getString("action"), "user.spinStart");
            reasons.push_back(e.data.getString("reason"));
        }
    }
    // Each spin is settled before the next is sent, so the reasons stand in sending order. The
    // extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(reasons, (std::vector<std::string>{"connection", "error", "refused"}));
    EXPECT_EQ(count("user.spinStartResp"), 0u);
}

TEST_F(ServerLinkTest, HookRunsOnlyOnTheReplyOfItsOwnRequest) {
    loginAsGuest();
    app::UserInterface::enterMachine(1);
    ASSERT_TRUE(settle());
    int runs = 0;
    bool modelsFilledFirst = false;
    app::NetworkDelegate::setResponsCallback("user.hoursReward", [&] {
        ++runs;
        // Sampled while the hook runs: the reward model must already hold the reply by then,
        // because a hook may read its result from there.
        modelsFilledFirst = app::ModelAccess::hoursRewardData().has("messageType");
        // The hook removes itself while it is still running, so the delegate has to cope with its
        // callback being replaced in the middle of the call.
        app::NetworkDelegate::setResponsCallback(nullptr);  // as its callers do
    });
    // An unrelated reply in between does not run it.
    app::UserInterface::spin(1, lowestTotalBet(1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 0);
    // The spin's reply has come and gone, and the hook must still be waiting for the hourly
    // reward.
    EXPECT_TRUE(app::NetworkDelegate::hasResponsCallback());

    server->script("user.hoursReward", ScriptedAnswer::reply(Value::record({{"wheelID", 4}})));
    app::UserInterface::hoursReward();
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(modelsFilledFirst);
    EXPECT_EQ(app::ModelAccess::hoursRewardData().getInt("wheelID"), 4);

    app::UserInterface::hoursReward();
    ASSERT_TRUE(settle());
    // The same action is answered again, but the hook cleared itself the first time, so the count
    // stays at 1.
    EXPECT_EQ(runs, 1);
}

TEST_F(ServerLinkTest, LeavingTheSessionDropsRepliesOfTheOldAccountAndItsToken) {
    loginAsGuest();
    record(kWatched);
    // The delay keeps the reply on its way while the session is left. Without it, the answer could
    // already be in and there would be nothing to drop.
    server->script("user.userSign", ScriptedAnswer::delay(0.2));
    app::UserInterface::userSign();
    app::NetworkDelegate::leaveSession();
    // There is no settle() in between: leaving must forget the open request and empty the models
    // at once, not when the late reply turns up.
    EXPECT_EQ(app::NetworkDelegate::pendingRequests(), 0u);
    EXPECT_TRUE(app::ModelAccess::token().empty());
    EXPECT_TRUE(app::ModelAccess::userData().empty());

    // The next login goes without the old token.
    app::UserInterface::login(guestLoginFields());
    ASSERT_TRUE(settle());
    // The new login is answered while the old account's sign-in stays unpublished, although it was
    // recorded from the start.
    EXPECT_EQ(count("user.userSignResp"), 0u);
    EXPECT_EQ(count("user.loginResp"), 1u);
    auto requests = server->requests();
    EXPECT_EQ(requests.back().action, "user.login");
    EXPECT_TRUE(requests.back().token.empty());
}

TEST_F(ServerLinkTest, RegistrationLogsInWithThePasswordSetting) {
    record(kWatched);
    // The trailing underscore is there because register is a reserved word in C++.
    app::UserInterface::register_(Value::record({{"name", "alice"}, {"passwd", kRegisterPasswd}}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(count("user.loginResp"), 1u);
    auto requests = server->requests();
    // A registration takes two requests, the registration itself and then the login it leads to,
    // which is why index 1 is checked for the name and the password.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].request.getString("name"), "alice");
    EXPECT_EQ(requests[1].request.getString("passwd"), kRegisterPasswd);

    // A second registration of the name is answered with user.nameExist,
    // which leads to the same login.
    app::UserInterface::register_(Value::record({{"name", "alice"}, {"passwd", kRegisterPasswd}}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(count("user.loginResp"), 2u);

    // Without the setting nothing is sent.
    settings.erase("REGISTER_LOGIN_PASSWD");
    app::UserInterface::register_(Value::record({{"name", "bob"}, {"passwd", kRegisterPasswd}}));
    ASSERT_TRUE(settle());
    // The first two registrations made two requests each, four in all. The fifth is bob's
    // registration, which does go out; it is the login after it that is held back while the
    // setting is absent.
    EXPECT_EQ(server->requests().size(), 5u);
    EXPECT_TRUE(logContains("the registration password is not set"));
}

// A whole session, secrets included, leaves none of them in the log.
TEST_F(ServerLinkTest, TheLogOfASessionShowsNoSecret) {
    // Distinctive strings, so that finding one in the log can only mean that the value itself was
    // written there.
    const std::string sso = "SSO-TICKET-5f2a9c";
    const std::string person = "PERSON-TOKEN-81d7e3";
    Value social = guestLoginFields();
    social.set("guest", 0);
    social.set("sso", sso);
    social.set("person", person);
    social.set("facebookId", "fb-4242");
    app::UserInterface::login(social);
    ASSERT_TRUE(settle());
    // The token and the seed are made by the server, so they can be read from the models only
    // after the login. The registration at the end logs in again, hence the second token.
    const std::string token = app::ModelAccess::token();
    const std::string seed = app::ModelAccess::encryptSeed();
    ASSERT_FALSE(token.empty());
    app::UserInterface::enterMachine(1);
    ASSERT_TRUE(settle());
    app::UserInterface::spin(1, lowestTotalBet(1));
    ASSERT_TRUE(settle());
    // Binding sends the sso and person values a second time, through a different request than the
    // login, so this path is searched for them as well.
    app::UserInterface::guestBindFaceBook("10001", sso, person, "fb-4343");
    ASSERT_TRUE(settle());
    server->script("user.userSign", ScriptedAnswer::httpStatus(500));  // the failure path logs the URL
    app::UserInterface::userSign();
    ASSERT_TRUE(settle());
    app::UserInterface::register_(Value::record({{"name", "carol"}, {"passwd", kRegisterPasswd}}));
    ASSERT_TRUE(settle());
    const std::string token2 = app::ModelAccess::token();

    // A log with nothing in it would pass the search below. This size check and the sendMessage
    // line expected at the end show that the session really was logged.
    ASSERT_GT(log.size(), 10u);
    for (const std::string& secret : {token, seed, sso, person, kRegisterPasswd, token2}) {
        EXPECT_FALSE(logContains(secret)) << "the log shows " << secret;
    }
    EXPECT_TRUE(logContains("NetworkDelegate --sendMessage"));
}

} // namespace
} // namespace nettest

namespace nettest {
namespace {

// A login answer the game cannot use, a reply of the wrong name or one
// without its token or player record, still tells the player.
TEST_F(ServerLinkTest, AnUnusableLoginAnswerTellsThePlayer) {
    // Each of the three answers has one defect: the first has the wrong reply name, the second a
    // player but no token, the third a token but no player record.
    ScriptedAnswer wrongName = ScriptedAnswer::reply(Value::record());
    wrongName.respName = "user.userSignResp";
    const ScriptedAnswer noToken = ScriptedAnswer::reply(
        Value::record({{"encryptSeed", "s"}, {"userData", Value::record({{"user", Value::record({{"gold", 1}})}})}}));
    const ScriptedAnswer noPlayer = ScriptedAnswer::reply(Value::record({{"token", "t"}, {"encryptSeed", "s"}}));
    for (const auto& answer : {wrongName, noToken, noPlayer}) {
        log.clear();
        server->script("user.login", answer);
        app::UserInterface::login(guestLoginFields());
        ASSERT_TRUE(settle());
        EXPECT_FALSE(lockOpen());
        EXPECT_EQ(tips(), std::vector<std::string>{app::NetworkDelegate::kRefusedTip});
        // No login has succeeded in this test, so a single scene here would mean that an unusable
        // answer had let the player into the lobby.
        EXPECT_TRUE(scenes().empty());
    }
}

TEST_F(ServerLinkTest, AFailureWhoseDialogCannotOpenStillTellsThePlayer) {
    // The dialog's layout is nowhere to be found.
    engine::FileUtils::instance().removeSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui");
    // Removing the search path is not enough by itself: a layout read earlier could still come
    // from the cache, and the dialog would open after all.
    engine::LayoutReader::instance().clearCache();
    server->script("user.userSign", ScriptedAnswer::httpStatus(500));
    app::UserInterface::userSign();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(lockOpen());
    EXPECT_FALSE(app::Command::getModule("BadNetworkControl"));
    const auto shown = tips();
    // The tip stands in for the dialog. It is searched for among the tips shown, so others beside
    // it do not matter.
    EXPECT_NE(std::find(shown.begin(), shown.end(), app::NetworkDelegate::kConnectionLostTip), shown.end());
}

} // namespace
} // namespace nettest

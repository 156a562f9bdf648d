// The fake server end to end: HTTP requests encoded with the codec, answers
// decoded from the envelope, and every test control.
#include "SpinCheck.h"
#include "engine/platform/Json.h"
#include "engine/platform/ProtoCodec.h"
#include "support/BuiltFakeServer.h"
#include "tools/fake_server/FakeServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using core::Value;
using fakeserver::FakeServer;
using fakeserver::ScriptedAnswer;

namespace {

// Divides to exactly 43200 seconds past a UTC midnight (1798718400 = 20818 * 86400 + 43200), so
// tests can move the clock by seconds or a few hours without starting close to a day change.
constexpr std::int64_t kNoon = 1798718400;

// One request's outcome, filled in stages by postBytes. A stage that fails leaves the later
// members at their defaults, so status 0 goes with completed being false, and an untouched payload
// can sit beside a filled envelope.
struct Exchange {
    bool completed = false;  // an HTTP answer arrived
    int status = 0;
    std::string body;
    bool enveloped = false;  // the body decoded as an envelope
    Value envelope;
    Value payload;           // respData decoded as respProto
};

// Gives every test its own running server and its own codec, so scripts, recorded requests,
// players and clock changes do not carry over from one test to the next.
class FakeServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        server = testsupport::startBuiltServer(error);
        ASSERT_TRUE(server) << error;
        // Sets the server's clock before any request, which is what lets tests compare serverTime
        // with exact numbers.
        server->setTime(kNoon);
        // The codec loads the descriptor file named in the server's own options, so both ends work
        // from the same message definitions. This has to come before the first post, which encodes
        // by message name.
        ASSERT_TRUE(codec.registerDescriptorSetFile(testsupport::builtServerOptions().descriptorSetPath));
    }
    // The delay test has already stopped its server when this runs, so stop() must accept a second
    // call.
    void TearDown() override { server->stop(); }

    // The request type is the action name plus "Req": "user.login" is encoded as "user.loginReq".
    // An action without such a message in the descriptors has to go through postBytes or a plain
    // client.
    Exchange post(const std::string& action, const Value& fields, const std::string& token = "",
                  double timeoutSeconds = 5) {
        return postBytes(action, codec.encode(action + "Req", fields).bytes, token, timeoutSeconds);
    }

    // Sends bytes as they are, so a test can post a body that the codec would not produce. It also
    // does the reply decoding for post.
    Exchange postBytes(const std::string& action, const std::string& bytes, const std::string& token = "",
                       double timeoutSeconds = 5) {
        httplib::Client client("127.0.0.1", server->port());
        // Fractions of a second are allowed. The delay test passes 0.3 to give up long before a 30
        // second answer is due.
        client.set_read_timeout(std::chrono::duration<double>(timeoutSeconds));
        // An empty token drops the whole parameter instead of sending "token=". The token is
        // joined without URL escaping, and random is a fixed text so that a test can find it again
        // in the recorded query.
        std::string path = "/game?code=pb&action=" + action + (token.empty() ? "" : "&token=" + token) +
                           "&random=0.4183920392";
        auto res = client.Post(path.c_str(), bytes, "application/octet-stream");
        Exchange ex;
        // No HTTP answer, for instance after a read timeout: the untouched Exchange reports
        // completed as false.
        if (!res) {
            return ex;
        }
        ex.completed = true;
        ex.status = res->status;
        ex.body = res->body;
        // Decoding takes two steps because the envelope itself names the type of its content:
        // respProto says which message respData holds. The check for respProto matters because
        // zero bytes can be a valid encoding of a protobuf message, so a successful decode alone
        // does not show that an envelope arrived.
        auto env = codec.decode("common.response", res->body);
        if (env.ok && env.value.has("respProto")) {
            ex.enveloped = true;
            ex.envelope = env.value;
            auto payload = codec.decode(env.value.getString("respProto"), env.value.get("respData").asString());
            // A respProto unknown to the codec ends here with the envelope kept and the payload
            // empty, which the unknown type test relies on.
            if (payload.ok) {
                ex.payload = payload.value;
            }
        }
        return ex;
    }

    // Logs in as a guest and hands back the token without checking the reply. It adds one entry to
    // the server's request list, which tests that count requests must include.
    std::string login() {
        Exchange ex = post("user.login", Value::record({{"id", 0}, {"lang", "en"}, {"deviceType", 3},
                                                       {"deviceId", "1111"}, {"guest", 1}}));
        return ex.payload.getString("token");
    }

    std::unique_ptr<FakeServer> server;
    engine::ProtoCodec codec;
};

}  // namespace

TEST_F(FakeServerTest, LoginThenSpinWithTheToken) {
    Exchange in = post("user.login", Value::record({{"id", 0}, {"lang", "en"}, {"sso", ""}, {"person", ""},
                                                    {"deviceType", 3}, {"deviceId", "1111"}, {"guest", 1}}));
    ASSERT_EQ(in.status, 200);
    ASSERT_TRUE(in.enveloped);
    EXPECT_EQ(in.envelope.getString("respProto"), "user.loginResp");
    EXPECT_EQ(in.envelope.getString("reqProto"), "user.loginReq");
    EXPECT_EQ(in.envelope.getInt("serverTime"), kNoon);
    std::string token = in.payload.getString("token");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(in.payload.get("userData").get("user").getInt("gold"), 50000);

    // Without the token, or with a wrong one, the server refuses.
    for (const std::string& bad : {std::string(), std::string("not-a-token")}) {
        // The empty string makes postBytes leave the token out, while the other value sends one
        // the server did not issue. Both must give the normal reply type with errCode 2 and no
        // changes.
        Exchange refused = post("user.spinStart", Value::record({{"machineID", 1}, {"totalPet", 60}}), bad);
        EXPECT_EQ(refused.envelope.getString("respProto"), "user.spinStartResp");
        EXPECT_EQ(refused.payload.getInt("errCode"), 2);
        EXPECT_FALSE(refused.envelope.has("changes"));
    }

    // Moves the clock after login, so the serverTime checks below show that replies follow the
    // controlled clock and not the time of login.
    server->setTime(kNoon + 5);
    post("user.machineData", Value::record({{"machineID", 2}}), token);
    for (int n = 0; n < 10; ++n) {
        Exchange spin = post("user.spinStart", Value::record({{"machineID", 2}, {"totalPet", 60}}), token);
        ASSERT_EQ(spin.envelope.getString("respProto"), "user.spinStartResp");
        EXPECT_EQ(spin.envelope.getInt("serverTime"), kNoon + 5);
        // The matrix is one flat list of 15 symbols positions, reel by reel: cell y of a reel is
        // at reel * 3 + y, so reel 2 occupies indexes 6 to 8.
        Value matrix = spin.payload.get("curMatrixList");
        ASSERT_EQ(matrix.size(), 15u);
        // Each reel shows its stop and the positions above it on its strip.
        Value machine = server->withGame([](fakeserver::FakeGame& g) { return g.tables().row("dict_machine", 2); });
        for (std::size_t reel = 0; reel < 5; ++reel) {
            // The strip length is read from the server's own tables through withGame, so the check
            // follows the data if a strip gets longer or shorter.
            std::int64_t len = static_cast<std::int64_t>(
                server->withGame([&](fakeserver::FakeGame& g) {
                    return g.tables().row("dict_reels", machine.get("reels").at(reel));
                }).get("symbol_ids").size());
            std::int64_t stop = matrix.at(reel * 3).asInt();
            for (std::int64_t y = 1; y < 3; ++y) {
                // Positions count from 1 and wrap at the strip's end. With len 30 and stop 30, y =
                // 1 gives (29 + 1) % 30 + 1 = 1 and y = 2 gives 2; taking the remainder without
                // the shift would yield 0 for position 30.
                EXPECT_EQ(matrix.at(reel * 3 + static_cast<std::size_t>(y)).asInt(), (stop - 1 + y) % len + 1);
            }
        }
        // The held wilds come from the reply and are handed to the reference together with the
        // matrix, since the matrix alone is not its full input.
        Value held = spin.payload.get("wildHoldList");
        // Works out the line wins a second time with the Reference class, using the server's
        // tables. The 60 must match the totalPet sent above, or the expected wins would be for
        // another bet.
        auto expected = server->withGame([&](fakeserver::FakeGame& g) {
            return spincheck::Reference(g.tables(), 2).lineWins(matrix, 60, held);
        });
        std::int64_t sum = 0;
        Value lines = Value::list();
        // Line ids are collected in the order the reference returns them, and that list is
        // compared with winLineList as a whole.
        for (const auto& [id, win] : expected) {
            sum += win;
            lines.push(id);
        }
        EXPECT_EQ(spin.payload.getInt("winGold"), sum);
        // A spin without winning lines may leave the list out of the reply, so an absent list
        // counts as an empty one.
        EXPECT_EQ(spin.payload.get("winLineList").isAbsent() ? Value::list() : spin.payload.get("winLineList"), lines);
        // Must hold for all ten spins, losing ones included, because the bet changes the balance
        // too.
        EXPECT_TRUE(spin.envelope.get("changes").get("updates").get("user").has("gold"));
    }

    // Fourteen requests were posted by now: the login, two refused spins, machineData and ten
    // spins. The list runs from oldest to newest, so index 0 is the login and back() is the last
    // spin.
    auto recorded = server->requests();
    ASSERT_GE(recorded.size(), 4u);
    EXPECT_EQ(recorded[0].action, "user.login");
    EXPECT_EQ(recorded[0].request.getInt("deviceType"), 3);
    EXPECT_FALSE(recorded[0].request.has("facebookId"));  // unset fields are not sent
    const auto& last = recorded.back();
    EXPECT_EQ(last.action, "user.spinStart");
    EXPECT_EQ(last.token, token);
    EXPECT_TRUE(last.decoded);
    // Compares the whole record, so a field added in encoding or decoding would fail here as
    // surely as a wrong value.
    EXPECT_EQ(last.request, Value::record({{"machineID", 2}, {"totalPet", 60}}));
    EXPECT_NE(last.query.find("random=0.4183920392"), std::string::npos);
}

TEST_F(FakeServerTest, ARefusedBetIsAnErrorReplyThatChangesNothing) {
    std::string token = login();
    // The bet is twenty times the 50000 gold a new player holds. The refusal is reported inside
    // the payload while the HTTP status stays 200.
    Exchange spin = post("user.spinStart", Value::record({{"machineID", 1}, {"totalPet", 1000000}}), token);
    EXPECT_EQ(spin.status, 200);
    EXPECT_EQ(spin.envelope.getString("respProto"), "user.spinStartResp");
    EXPECT_EQ(spin.payload.getInt("errCode"), 4);
    EXPECT_FALSE(spin.payload.get("errInfo").getString("desc").empty());
    EXPECT_FALSE(spin.envelope.has("changes"));
    // The reply carries no changes to read a balance from, so the stored player record is checked
    // directly.
    EXPECT_EQ(server->withGame([&](fakeserver::FakeGame& g) { return g.playerRecord(token); }).getInt("gold"), 50000);
}

TEST_F(FakeServerTest, AnOrderIsCreditedOnce) {
    std::string token = login();
    // The same value is posted twice, so the second request repeats the orderId exactly. The first
    // adds 2000 to the starting 50000; the second must be refused with errCode 8.
    Value order = Value::record({{"orderId", "1-slots.coins.199-1798718400-1"}, {"goodsId", "slots.coins.199"}});
    Exchange first = post("user.orderQuery", order, token);
    EXPECT_EQ(first.payload.getInt("errcode"), 0);
    EXPECT_EQ(first.payload.getInt("gold"), 52000);
    // The credit is in the answer alone: the client takes it from there.
    EXPECT_FALSE(first.envelope.has("changes"));
    Exchange second = post("user.orderQuery", order, token);
    EXPECT_EQ(second.payload.getInt("errCode"), 8);
    EXPECT_FALSE(second.envelope.has("changes"));
}

TEST_F(FakeServerTest, ScriptedAnswersReplaceTheRulesOnePerRequest) {
    std::string token = login();
    // The first argument becomes the payload and the second the envelope's changes. Values such as
    // sort 9 and gold 7 are easy to tell from what the rules would answer.
    server->script("user.userSpend",
                   ScriptedAnswer::reply(Value::record({{"userSpendList", Value::list({Value::record({{"sort", 9}})})}}),
                                         Value::record({{"updates", Value::record({{"user", Value::record({{"gold", 7}})}})}})));
    // Queued behind the reply above for the same action, so the first post takes the reply and the
    // second takes this error.
    server->script("user.userSpend", ScriptedAnswer::error(99, "scripted failure"));
    Exchange scripted = post("user.userSpend", Value::record(), token);
    EXPECT_EQ(scripted.payload, Value::record({{"userSpendList", Value::list({Value::record({{"sort", 9}})})}}));
    EXPECT_EQ(scripted.envelope.get("changes").get("updates").get("user").getInt("gold"), 7);
    Exchange error = post("user.userSpend", Value::record(), token);
    EXPECT_EQ(error.payload, Value::record({{"errCode", 99}, {"errInfo", Value::record({{"desc", "scripted failure"}})}}));
    Exchange rules = post("user.userSpend", Value::record(), token);  // the queue is used up
    EXPECT_GE(rules.payload.get("userSpendList").size(), 6u);
    // A scripted reply may name another reply type.
    ScriptedAnswer clash = ScriptedAnswer::reply(Value::record({{"errData", R"({"name":"x"})"}}));
    // Replaces the reply type, which for a spin is the action plus "Resp". The payload is then
    // encoded and decoded as user.nameExist, so its fields must belong to that message.
    clash.respName = "user.nameExist";
    server->script("user.register", clash);
    EXPECT_EQ(post("user.register", Value::record({{"name", "x"}})).envelope.getString("respProto"), "user.nameExist");
}

TEST_F(FakeServerTest, StatusesBodiesAndUnknownTypesAsScripted) {
    std::string token = login();
    // One scripted answer and what the client should see of it. The flags enveloped and emptyBody
    // are separate because a body can be present without being an envelope, as with status 500 and
    // the garbage body.
    struct Case {
        ScriptedAnswer answer;
        int status;
        bool enveloped;
        bool emptyBody;
    };
    const Case cases[] = {
        {ScriptedAnswer::httpStatus(206), 206, true, false},
        {ScriptedAnswer::httpStatus(207), 207, true, false},
        {ScriptedAnswer::httpStatus(304), 304, false, true},
        {ScriptedAnswer::httpStatus(500), 500, false, false},
        {ScriptedAnswer::emptyBody(), 200, false, true},
        {ScriptedAnswer::garbageBody(), 200, false, false},
    };
    for (const Case& c : cases) {
        // One answer is queued per post, so the queue is empty again before the next case.
        server->script("user.hoursReward", c.answer);
        Exchange ex = post("user.hoursReward", Value::record(), token);
        // Stops at a missing answer, since the checks below would otherwise compare default
        // values.
        ASSERT_TRUE(ex.completed) << c.status;
        EXPECT_EQ(ex.status, c.status);
        EXPECT_EQ(ex.enveloped, c.enveloped) << c.status;
        EXPECT_EQ(ex.body.empty(), c.emptyBody) << c.status;
        // Passes an hour between cases so that the hourly reward can be due again. Six cases run
        // but the step count falls just from 5 to 3, which shows that 304, 500 and the two bad
        // bodies did not claim a reward.
        server->advanceTime(3600);
    }
    // 206 and 207 ran the rules: two of the five hourly steps are used.
    EXPECT_EQ(server->withGame([&](fakeserver::FakeGame& g) { return g.playerRecord(token); }).getInt("hourRewardStep"), 3);

    // The envelope itself stays readable here; it is the type named in respProto that the codec
    // does not know.
    server->script("user.userSpend", ScriptedAnswer::unknownType());
    Exchange unknown = post("user.userSpend", Value::record(), token);
    ASSERT_TRUE(unknown.enveloped);
    EXPECT_FALSE(codec.hasMessage(unknown.envelope.getString("respProto")));
}

TEST_F(FakeServerTest, ADelayOutlastsTheClientsTimeOutAndEndsWithTheServer) {
    std::string token = login();
    // The delay is a hundred times the client's 0.3 second limit, so the client has given up while
    // the server still holds the answer.
    server->script("user.userSpend", ScriptedAnswer::delay(30));
    Exchange late = post("user.userSpend", Value::record(), token, 0.3);
    EXPECT_FALSE(late.completed);
    server->stop();  // returns although the delayed answer was still waiting
    EXPECT_FALSE(server->running());
}

TEST_F(FakeServerTest, MalformedRequestsAreRefused) {
    // These requests use a plain client because postBytes adds code=pb to every path. A missing
    // code or an ill-formed action gives 400, while a well-formed but unknown action gives 404.
    httplib::Client client("127.0.0.1", server->port());
    auto noCode = client.Post("/game?action=user.login", "", "application/octet-stream");
    ASSERT_TRUE(noCode);
    EXPECT_EQ(noCode->status, 400);
    auto badAction = client.Post("/game?code=pb&action=user/../x", "", "application/octet-stream");
    ASSERT_TRUE(badAction);
    EXPECT_EQ(badAction->status, 400);
    auto unknown = client.Post("/game?code=pb&action=user.noSuchAction", "", "application/octet-stream");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);

    // The address is correct, so the request gets as far as the body decoding. It is answered with
    // an error payload and still recorded, with decoded set to false.
    Exchange garbage = postBytes("user.login", std::string("\x0a\xff\xff\xff", 4));
    EXPECT_EQ(garbage.payload.getInt("errCode"), 1);
    EXPECT_FALSE(server->requests().back().decoded);
}

TEST_F(FakeServerTest, TheAdminEndpointScriptsSetsTheClockAndListsRequests) {
    std::string token = login();
    httplib::Client admin("127.0.0.1", server->port());
    auto scripted = admin.Post("/admin/script",
                               R"({"action":"user.spinStart","kind":"error","code":5,"desc":"no coins"})",
                               "application/json");
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scripted->status, 200);
    auto clock = admin.Post("/admin/time", R"({"now":1800000000})", "application/json");
    ASSERT_TRUE(clock);
    EXPECT_EQ(engine::Json::parse(clock->body).value.getInt("now"), 1800000000);

    Exchange spin = post("user.spinStart", Value::record({{"machineID", 1}, {"totalPet", 60}}), token);
    EXPECT_EQ(spin.payload.getInt("errCode"), 5);
    // A scripted error is stamped with the controlled clock as well, here the time just set
    // through the admin endpoint.
    EXPECT_EQ(spin.envelope.getInt("serverTime"), 1800000000);

    auto listed = admin.Get("/admin/requests");
    ASSERT_TRUE(listed);
    Value list = engine::Json::parse(listed->body).value;
    // Two entries, the login and the spin: the admin calls made in between are not listed. The
    // spin was answered from the script, yet its request was decoded and recorded.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(1).getString("action"), "user.spinStart");
    EXPECT_EQ(list.at(1).get("request").getInt("totalPet"), 60);

    auto bad = admin.Post("/admin/script", "not json", "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    auto badKind = admin.Post("/admin/script", R"({"action":"user.login","kind":"explode"})", "application/json");
    ASSERT_TRUE(badKind);
    EXPECT_EQ(badKind->status, 400);
    auto player = admin.Get(("/admin/player?token=" + token).c_str());
    ASSERT_TRUE(player);
    // Still the starting gold, because the scripted error took no bet. The balance check after the
    // mega win builds on this.
    EXPECT_EQ(engine::Json::parse(player->body).value.getInt("gold"), 50000);
    // A player is changed by the user id a test login typed.
    const std::int64_t userId = engine::Json::parse(player->body).value.getInt("userId");
    // Two ways to be refused: a user id that no player has, and a known id without a "set" part.
    for (const std::string& body : {std::string(R"({"userId": 999999, "set": {"level": 20}})"),
                                    R"({"userId": )" + std::to_string(userId) + "}"}) {
        auto refused = admin.Post("/admin/player", body, "application/json");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << body;
    }
    auto levelled = admin.Post("/admin/player", R"({"userId": )" + std::to_string(userId) + R"(, "set": {"level": 20}})",
                               "application/json");
    ASSERT_TRUE(levelled);
    EXPECT_EQ(levelled->status, 200);
    EXPECT_EQ(engine::Json::parse(admin.Get(("/admin/player?token=" + token).c_str())->body).value.getInt("level"), 20);
    // Puts the level back to 1 so that the spins below are not played by a level 20 player.
    ASSERT_TRUE(admin.Post("/admin/player", R"({"userId": )" + std::to_string(userId) + R"(, "set": {"level": 1}})",
                           "application/json"));

    // A scripted win class: the next spin is played by the rules on such a
    // result, its win credited; a win for another action, or a class of no
    // name, is refused.
    for (const char* body : {R"({"action":"user.login","kind":"win","win":"big"})",
                             R"({"action":"user.spinStart","kind":"win","win":"huge"})"}) {
        // The first body asks for a win on an action other than a spin, the second for a class
        // that does not exist. Both are refused when scripted, so neither stays queued for the
        // spins below.
        auto refused = admin.Post("/admin/script", body, "application/json");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << body;
    }
    auto big = admin.Post("/admin/script", R"({"action":"user.spinStart","kind":"win","win":"mega"})",
                          "application/json");
    ASSERT_TRUE(big);
    ASSERT_EQ(big->status, 200);
    Exchange won = post("user.spinStart", Value::record({{"machineID", 1}, {"totalPet", 60}}), token);
    ASSERT_FALSE(won.payload.has("errCode")) << won.payload.dump();
    // 600 is ten times the bet of 60.
    EXPECT_GE(won.payload.getInt("winGold"), 600);
    EXPECT_FALSE(won.payload.get("winLineList").empty());
    // This is the first bet charged to this player, so the balance follows from the start: a win
    // of 600 would give 50000 - 60 + 600 = 50540.
    EXPECT_EQ(won.envelope.get("changes").get("updates").get("user").getInt("gold"),
              50000 - 60 + won.payload.getInt("winGold"));
    // Without free spins from this win, the next scripted result does not begin inside a free
    // round.
    EXPECT_EQ(won.payload.get("freeSpinData").getInt("freeSpinTimes"), 0) << won.payload.dump();

    // Features are scripted the same way, in the order asked for.
    for (const char* feature : {"bonus", "freeSpins"}) {
        const std::string body = std::string(R"({"action":"user.spinStart","kind":"win","win":")") + feature + "\"}";
        // Both features are queued before either spin is posted, so the two spins below also check
        // the order: bonus first, then free spins.
        auto taken = admin.Post("/admin/script", body, "application/json");
        ASSERT_TRUE(taken);
        ASSERT_EQ(taken->status, 200) << body;
    }
    Exchange bonus = post("user.spinStart", Value::record({{"machineID", 1}, {"totalPet", 60}}), token);
    EXPECT_EQ(bonus.payload.get("freeSpinData").getInt("freeSpinTimes"), 0) << bonus.payload.dump();
    EXPECT_GE(bonus.payload.get("bonusData").getInt("count"), 3) << bonus.payload.dump();
    Exchange free = post("user.spinStart", Value::record({{"machineID", 1}, {"totalPet", 60}}), token);
    EXPECT_GT(free.payload.get("freeSpinData").getInt("freeSpinTimes"), 0) << free.payload.dump();
}

TEST_F(FakeServerTest, RequestsFromManyConnectionsAreHandledOneAtATime) {
    std::string token = login();
    constexpr int kThreads = 4;
    constexpr int kSpins = 15;
    // The threads only talk HTTP; encoding and decoding stay on this thread.
    const std::string request = codec.encode("user.spinStartReq", Value::record({{"machineID", 1}, {"totalPet", 60}})).bytes;
    // Built once and then just read by the threads, so sharing it needs no lock.
    const std::string path = "/game?code=pb&action=user.spinStart&token=" + token + "&random=0.5";
    // Sized before the threads start, and each thread appends to its own inner list. The outer
    // vector therefore does not move and no two threads write to the same element.
    std::vector<std::vector<std::string>> bodies(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while threads run. The rest
        // is captured by reference and stays valid because the threads are joined in this
        // function.
        threads.emplace_back([&, t] {
            // A client per thread gives separate connections, which is what makes the requests
            // overlap at the server.
            httplib::Client client("127.0.0.1", server->port());
            for (int n = 0; n < kSpins; ++n) {
                auto res = client.Post(path.c_str(), request, "application/octet-stream");
                bodies[static_cast<std::size_t>(t)].push_back(res ? res->body : std::string());
            }
        });
    }
    // The bodies may be read only after the joins, when no thread is writing any more.
    for (auto& th : threads) {
        th.join();
    }
    std::vector<std::vector<Value>> replies(kThreads);
    for (std::size_t t = 0; t < bodies.size(); ++t) {
        for (const std::string& body : bodies[t]) {
            Value envelope = codec.decode("common.response", body).value;
            replies[t].push_back(codec.decode("user.spinStartResp", envelope.get("respData").asString()).value);
        }
    }
    // Whatever the order, the balance is the start, less the paid bets, plus
    // every win and the level rewards reached.
    std::int64_t expected = 50000;
    for (const auto& list : replies) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(kSpins));
        for (const Value& r : list) {
            ASSERT_FALSE(r.has("errCode")) << r.dump();
            // A reply with totalFreeTimes is a free spin and costs nothing. A win of 90 adds 30 on
            // a paid spin but 90 on a free one.
            expected += r.getInt("winGold") - (r.has("totalFreeTimes") ? 0 : 60);
        }
    }
    Value user = server->withGame([&](fakeserver::FakeGame& g) { return g.playerRecord(token); });
    // The player starts at level 1, so rewards count from level 2. Ending at level 3 adds goldlv
    // of rows 2 and 3.
    for (std::int64_t level = 2; level <= user.getInt("level"); ++level) {
        expected += server->withGame([&](fakeserver::FakeGame& g) { return g.tables().row("user_level", level); })
                        .getInt("goldlv");
    }
    // If two spins were handled at once and one balance update overwrote the other, the stored
    // gold would differ from this sum.
    EXPECT_EQ(user.getInt("gold"), expected);
    // One login and 4 * 15 spins make 61 requests.
    EXPECT_EQ(server->requests().size(), static_cast<std::size_t>(1 + kThreads * kSpins));
}

// Runs without the fixture because the package folder must be in the options before the server is
// built.
TEST(FakeServerPackagesTest, ServesThePackageFolderAndNothingOutsideIt) {
    // The process id keeps test processes that run side by side out of each other's folders.
    // Clearing the folder first removes what an earlier run with the same id may have left.
    const auto root = std::filesystem::temp_directory_path() / ("fake-server-packages-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "packages" / "magic_wild_update");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the server can read it.
    std::ofstream(root / "packages" / "magic_wild_update" / "magic_wild.zip") << "zip bytes";
    // Lies one level above the served folder, where the ".." paths below would lead.
    std::ofstream(root / "secret.txt") << "not served";
    auto options = testsupport::builtServerOptions();
    options.packagesDir = (root / "packages").string();
    FakeServer server(options);
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    EXPECT_EQ(server.packagesUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/packages/");

    httplib::Client client("127.0.0.1", server.port());
    auto zip = client.Get("/packages/magic_wild_update/magic_wild.zip");
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->status, 200);
    EXPECT_EQ(zip->body, "zip bytes");
    // A plain parent step, the same step with its dots percent-encoded, and a file that does not
    // exist. The exact status is left open; what counts is that it is not 200 and that the outer
    // file's text does not appear.
    for (const char* path : {"/packages/../secret.txt", "/packages/%2e%2e/secret.txt", "/packages/none.zip"}) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_NE(res->status, 200) << path;
        EXPECT_EQ(res->body.find("not served"), std::string::npos) << path;
    }
    server.stop();
    std::filesystem::remove_all(root);

    // The whole root was just deleted, so this folder cannot exist, and start() has to report
    // failure instead of running without packages.
    options.packagesDir = (root / "missing").string();
    FakeServer refused(options);
    EXPECT_FALSE(refused.start(error));
}

/*
 * Checks the debug log and the localisation lookup, largely by what reaches the process log: a
 * test opens a LogCapture, makes its calls, then compares the captured lines. The log level, the
 * memory hooks and the localisation tables are shared by the whole process, so tests that change
 * them put them back.
 */
#include "LogCapture.h"

#include "app/base/Debug.h"
#include "app/base/Localize.h"
#include "app/ext/puts.h"
#include "app/ext/tracestack.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using app::Debug;
using apptest::LogCapture;
using core::Value;

namespace {

// What the server link sees for a login: the request and the decoded reply.
Value loginReply() {
    // The secrets sit one level down, in respData, so masking has to reach nested records; userId
    // and gold stand beside them as values that must stay readable.
    return Value::record(
        {{"respProto", "user.loginResp"},
         {"respData",
          Value::record(
              {{"token", "TOKEN-abc123"}, {"encryptSeed", "SEED-777"}, {"userId", 1001}, {"gold", 250000}})},
         {"serverTime", 1700000000}});
}

Value loginRequest() {
    return Value::record({{"sso", "SSO-secret"},
                          {"person", "PERSON-secret"},
                          {"passwd", "PW-secret"},
                          {"guest", 1},
                          {"deviceId", "dev-1"}});
}

// Searches the text of all captured lines. An empty log would pass, so callers also check for
// lines or words that must be there.
void expectNoSecrets(const LogCapture& log) {
    for (const char* secret : {"TOKEN-abc123", "SEED-777", "SSO-secret", "PERSON-secret", "PW-secret"}) {
        EXPECT_FALSE(log.contains(secret)) << secret << " leaked into:\n" << log.all();
    }
}

} // namespace

// Sends the same secrets through dumps, format arguments, puts and ready-made text. The test
// installs no masking sink, so Debug and puts have to do the masking themselves.
TEST(DebugLog, ALoggedLoginShowsNoSecrets) {
    LogCapture log;
    Value reply = loginReply();
    Value request = loginRequest();

    Debug::dump(reply, "login reply", 5);
    Debug::dump(request, "user.login");
    Debug::log("reply %s", reply);
    Debug::logError("request %s failed", request);
    app::puts(reply);
    app::puts(request);
    app::puts("login %s with %s", reply.get("respData"), request);
    // The token arrives as a bare string; only the finished line, where it follows token=, shows
    // that it is secret. Masking stops at the next &, so random=0.25 survives.
    Debug::log("POST http://127.0.0.1:8080/game?code=pb&action=user.spinStart&token=%s&random=0.25",
               reply.get("respData").get("token"));
    Debug::log("%s", R"({"token":"TOKEN-abc123","userId":1001})");
    Debug::log("%s", R"(text: token: "TOKEN-abc123", encryptSeed = SEED-777)");
    // In a raw string the backslashes are real characters, as in JSON quoted inside another JSON
    // string.
    Debug::log("%s", R"({\"sso\":\"SSO-secret\"})");
    Debug::log("%s", reply.toString()); // an unmasked dump made elsewhere

    expectNoSecrets(log);
    // What is not secret still shows.
    EXPECT_TRUE(log.contains("userId = 1001"));
    EXPECT_TRUE(log.contains("gold = 250000"));
    EXPECT_TRUE(log.contains("action=user.spinStart&token=***&random=0.25"));
    EXPECT_TRUE(log.contains("deviceId"));
}

TEST(DebugLog, TheMaskingSinkCoversLinesWrittenPastDebug) {
    LogCapture log; // restores the sink before it when the test ends
    // Installed after the capture, so that the capture receives lines already masked. The lines
    // below go straight to core::Log, without Debug.
    Debug::installMaskingSink();
    core::Log::error(
        "HttpClient: completion of http://127.0.0.1/g?code=pb&action=user.login&token=TOKEN-abc123 threw");
    core::Log::info("plain line");
    expectNoSecrets(log);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].level, core::LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find("&token=*** threw"), std::string::npos);
    EXPECT_EQ(log.lines[1].text, "plain line");
}

TEST(DebugLog, MaskingLeavesOrdinaryWordsAlone) {
    // lesson contains sso and tokens begins with token, yet both values stay: a secret name inside
    // a longer word is not enough. The last token has no = or : after it, so there is no value to
    // mask.
    EXPECT_EQ(Debug::maskSecrets("tokens=5 lesson = 3 token expired"), "tokens=5 lesson = 3 token expired");
    EXPECT_EQ(Debug::maskSecrets("Token = \"x\" PASSWD:y"), "Token = \"***\" PASSWD:***");
    EXPECT_EQ(Debug::maskSecrets("a=1&token="), "a=1&token=***");
    // Quoted values are masked up to their real closing quote.
    EXPECT_EQ(Debug::maskSecrets(R"(token = "ab\"cd", n = 1)"), R"(token = "***", n = 1)");
    // The escaped quotes delimit the value here, so the space in ab cd does not end it.
    EXPECT_EQ(Debug::maskSecrets(R"({\"token\":\"ab cd\",\"n\":1})"), R"({\"token\":\"***\",\"n\":1})");
    EXPECT_EQ(Debug::maskSecrets(R"(sso='x y' passwd:"unterminated)"), R"(sso='***' passwd:"***)");
    EXPECT_TRUE(Debug::isSecretKey("zrsso"));
    EXPECT_FALSE(Debug::isSecretKey("userId"));
}

TEST(DebugLog, LinesKeepTheirLevelsAndFormats) {
    LogCapture log;
    Debug::log("spin %d of %s", 3, "Machine");
    Debug::logInfo("info");
    Debug::logError("error %d", 7);
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].text, "spin 3 of Machine");
    EXPECT_EQ(log.lines[0].level, core::LogLevel::Info);
    EXPECT_EQ(log.lines[2].text, "error 7");
    EXPECT_EQ(log.lines[2].level, core::LogLevel::Error);
}

// The level decides what is written: 0 failures, 1 also information, 2
// (the default) also value dumps. Lines below the level are not written at
// all; errors always are.
TEST(DebugLog, TheLevelDecidesWhatIsWritten) {
    struct Case {
        int level;
        std::vector<std::string> written;
    };
    // -3 and 7 lie outside the range and act as its nearest end: they expect the same lines as 0
    // and 2.
    const Case cases[] = {
        {-3, {"error 1", "error line"}},
        {0, {"error 1", "error line"}},
        {1, {"log 1", "info 1", "error 1", "info line", "error line"}},
        {2, {"log 1", "info 1", "error 1", "- reply = {", "info line", "error line"}},
        {7, {"log 1", "info 1", "error 1", "- reply = {", "info line", "error line"}},
    };
    EXPECT_EQ(Debug::level(), 2) << "the default";
    for (const Case& c : cases) {
        Debug::setLevel(c.level);
        LogCapture log;
        Debug::log("log %d", 1);
        Debug::logInfo("info %d", 1);
        Debug::logError("error %d", 1);
        Debug::dump(loginReply(), "reply");
        Debug::info("info line");
        Debug::error("error line");
        std::vector<std::string> written;
        for (const auto& line : log.lines) {
            // A dump is one entry with line breaks in it, so only its heading is compared. Text
            // without a break stays whole, since find then gives npos.
            written.push_back(line.text.substr(0, line.text.find('\n')));
        }
        EXPECT_EQ(written, c.written) << "level " << c.level;
        EXPECT_EQ(Debug::willWrite(Debug::Line::Dump), c.level >= 2);
        EXPECT_EQ(Debug::willWrite(Debug::Line::Info), c.level >= 1);
        EXPECT_TRUE(Debug::willWrite(Debug::Line::Error));
    }
    // The level outlives the test; without this the check of the default above would fail on a
    // repeated run.
    Debug::setLevel(2);
}

// Lines of this log are masked where they are written; the masking sink
// still masks what other writers (and other threads) hand to the process log.
TEST(DebugLog, WithTheMaskingSinkEveryLineIsMasked) {
    LogCapture log;
    Debug::installMaskingSink();
    Debug::dump(loginReply(), "login reply", 5);
    Debug::log("url ...&token=%s", "TOKEN-abc123");
    core::Log::info("HttpClient: ...&token=TOKEN-abc123 failed");
    std::thread other([] { core::Log::warning("worker: passwd=PW-secret"); });
    // The capture's vector has no lock; joining makes sure the worker's line is in before the next
    // write and the checks.
    other.join();
    Debug::error("sso=SSO-secret");
    expectNoSecrets(log);
    ASSERT_EQ(log.lines.size(), 5u);
    EXPECT_EQ(log.lines[1].text, "url ...&token=***");
    EXPECT_EQ(log.lines[3].text, "worker: passwd=***");
    EXPECT_EQ(log.lines[4].level, core::LogLevel::Error);
}

TEST(DebugLog, PutsPrintsValuesFormatsAndGeometry) {
    LogCapture log;
    app::puts(42);
    app::puts("gold %d of %s", 5, "Ann");
    app::puts(Value());
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].text, "42");
    EXPECT_EQ(log.lines[1].text, "gold 5 of Ann");
    EXPECT_EQ(log.lines[2].text, "nil");
    EXPECT_EQ(app::putsRect(1, 2, 3.5, 4),
              "origin={x=1.000000,y=2.000000},size={width=3.500000,height=4.000000}");
    EXPECT_EQ(app::putsSize(3, 4), "{width=3.000000,height=4.000000}");
    EXPECT_EQ(app::putsPoint(1, 2), "{x=1.000000,y=2.000000}");
}

TEST(DebugLog, MemoryCheckLogsTheModuleAndWhatWasFreed) {
    LogCapture log;
    std::int64_t inUse = 5000;
    // The first hook reports the memory in use, the second frees some. The first call goes from
    // 5000 to 3766, the next from 3766 to 2532, so both report 1234. Each call writes two lines,
    // hence four below.
    Debug::setMemoryHooks([&] { return inUse; }, [&] { inUse -= 1234; });
    Debug::collectgarbage("ShopControl");
    Debug::collectgarbage("WinControl", "关闭");
    // Both hooks refer to the local inUse, so they must be gone before the test returns.
    Debug::setMemoryHooks(nullptr, nullptr);
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0].text, ">>>>>>>> 退出ShopControl");
    EXPECT_EQ(log.lines[1].text, ">>>>>>>> 退出ShopControl  释放内存：1234");
    EXPECT_EQ(log.lines[3].text, ">>>>>>>> 关闭WinControl  释放内存：1234");

    // The real measurement gives a whole number and never fails.
    Debug::collectgarbage("LobbyControl");
    EXPECT_EQ(log.lines.size(), 6u);
    EXPECT_EQ(log.lines[5].text.rfind(">>>>>>>> 退出LobbyControl  释放内存：", 0), 0u);
}

class LocalizeTest : public ::testing::Test {
protected:
    void SetUp() override { app::Localize::reset(); }
    void TearDown() override { app::Localize::reset(); }
};

TEST_F(LocalizeTest, AMissingTableIsEmptyAndTheStartGoesOn) {
    LogCapture log;
    app::Localize::setDeviceLanguage("fr");
    // The language is part of the table's name, so it is set before loading. With no table for fr,
    // an empty record is stored and the missing name is logged.
    app::Localize::loadStrings("default");
    Value table = app::Localize::strings().get("default");
    ASSERT_TRUE(table.isRecord());
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(app::Localize::query("hello", "default", "Hello"), "Hello");
    EXPECT_EQ(app::Localize::query("hello"), "");
    EXPECT_TRUE(log.contains("app.base.lang.fr.default"));
}

TEST_F(LocalizeTest, TheChineseDefaultTableExistsAndIsEmpty) {
    app::Localize::setDeviceLanguage("cn");
    LogCapture log;
    app::Localize::loadStrings("default");
    EXPECT_TRUE(app::Localize::strings().get("default").isRecord());
    EXPECT_TRUE(app::Localize::strings().get("default").empty());
    EXPECT_TRUE(log.lines.empty()) << "a table that exists is no failure";
}

// Registering only makes a table available; loading fixes the search order. ui is registered
// first, but the query for buy loads shop before it, so ok gives Buy, not OK. No language is set
// here: the test relies on en being in force after a reset.
TEST_F(LocalizeTest, QueriesSearchLoadedTablesInLoadOrderAndLoadOnDemand) {
    app::Localize::registerTable("app.base.lang.en.ui", Value::record({{"ok", "OK"}, {"n", 5}}));
    app::Localize::registerTable("app.base.lang.en.shop", Value::record({{"ok", "Buy"}, {"buy", "Buy now"}}));
    EXPECT_EQ(app::Localize::query("buy", "shop"), "Buy now") << "loads the table first";
    app::Localize::loadStrings("ui");
    EXPECT_EQ(app::Localize::query("ok"), "Buy") << "shop was loaded first";
    EXPECT_EQ(app::Localize::query("n", "ui"), "5");
    EXPECT_EQ(app::Localize::query("none", "", "fallback"), "fallback");
}

TEST(DebugLog, TracestackLogsTheCallStack) {
    LogCapture log;
    app::tracestack();
    // The depth of the stack varies, so the test asks just for the heading and at least one line
    // after it.
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "stack traceback:");
}

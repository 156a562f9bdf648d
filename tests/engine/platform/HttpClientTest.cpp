/*
 * Runs HttpClient against a loopback server that the tests fill with paths to serve, delay,
 * redirect or break off. The fixture's get() builds a request for that server, and exchange()
 * sends it and polls the client until its completion has run. Completions run from poll, not from
 * send, so tests that follow several requests at once poll through pollUntil or a loop of their
 * own. A response that arrived in full is told from one that failed by its completed flag,
 * whatever the status code says.
 */
#include "engine/platform/HttpClient.h"

#include "core/Log.h"
#include "support/LoopbackServer.h"
#include "support/PollUntil.h"
#include "support/TempDir.h"

#include "engine/platform/FileOps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::pollUntil;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // The default limit of five seconds is meant not to matter; a test of timeouts passes its own.
    HttpRequest get(const std::string& path, int timeoutMs = 5000) {
        HttpRequest r;
        r.url = server.url(path);
        r.timeoutMs = timeoutMs;
        return r;
    }

    // Sends and polls frames until the completion; checks it never runs
    // inside send.
    HttpResponse exchange(HttpRequest request) {
        std::optional<HttpResponse> got;
        client.send(std::move(request), [&](const HttpResponse& r) { got = r; });
        // This check has to stand before the first poll: only here does a value prove that send
        // itself ran the completion.
        EXPECT_FALSE(got.has_value()) << "completion ran inside send";
        EXPECT_GT(pollUntil(client, [&] { return got.has_value(); }), 0);
        // If polling gave up, the caller gets a default response, so its own checks still have
        // something to read.
        return got.value_or(HttpResponse{});
    }

    // Members are destroyed in reverse order, so the client goes first and the server is still
    // there while requests left open are dropped. A fresh pair is made for each test, so served
    // paths do not carry over.
    testsupport::LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, StatusCodesAndBodiesArriveAsSent) {
    // The answers 304 and 500 are expected as completed with Failure::None: an HTTP error is still
    // a whole answer, and judging the status is left to the caller.
    struct Case {
        const char* path;
        int status;
        const char* body;
    } cases[] = {
        {"/ok", 200, "hello"}, {"/partial", 206, "part"}, {"/multi", 207, "multi"},
        {"/notmod", 304, ""},  {"/boom", 500, "oops"},
    };
    for (const Case& c : cases) {
        server.serve(c.path, c.body, c.status);
    }
    for (const Case& c : cases) {
        HttpResponse r = exchange(get(c.path));
        EXPECT_TRUE(r.completed) << c.path << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.body, c.body) << c.path;
        EXPECT_EQ(r.failure, HttpResponse::Failure::None);
    }
    // The server link's success range is 200 to 206.
    EXPECT_TRUE(exchange(get("/partial")).statusBetween(200, 206));
    // 207 is a success in HTTP's own classes but lies one past the upper bound, while 206 above is
    // the bound itself and counts as inside.
    EXPECT_FALSE(exchange(get("/multi")).statusBetween(200, 206));
}

TEST_F(HttpClientTest, RedirectIsTheAnswerNotFollowed) {
    // The target is really served, so a client that followed the redirect would get a good answer
    // and raise the hit count checked at the end.
    server.serve("/target", "should not be fetched");
    server.redirect("/moved", server.url("/target"));
    HttpResponse r = exchange(get("/moved"));
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.header("location"), server.url("/target"));
    EXPECT_EQ(server.hits("/target"), 0);
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
    // The handler puts the received header and body into its answer, so one comparison covers both
    // parts of what was sent.
    server.post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("X-Game") + "|" + req.body, "application/octet-stream");
    });
    HttpRequest r = get("/echo");
    r.method = HttpRequest::Method::Post;
    // The length is given because the third byte is zero; built from the bare literal, the string
    // would end after two bytes.
    r.body = std::string("\x08\x01\x00\xff", 4);
    // The second value contains a line break, which on the wire would end the header line. The
    // request must still be answered with 200, with X-Game and the body intact.
    r.headers = {{"X-Game", "slots"}, {"X-Bad", "a\r\nInjected: 1"}};
    HttpResponse res = exchange(r);
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, "slots|" + r.body);
}

TEST_F(HttpClientTest, FailuresCompleteWithAReason) {
    server.delayed("/slow", std::chrono::seconds(3), "late");
    server.cutOff("/cut", std::string(100000, 'x'), 1000);
    server.serve("/big", std::string(5000, 'b'));
    testsupport::ClosedPort closed;

    // The limit of 150 ms is far below the 3 s delay, so the timeout comes first even on a slow
    // machine.
    HttpResponse timedOut = exchange(get("/slow", 150));
    EXPECT_FALSE(timedOut.completed);
    EXPECT_EQ(timedOut.failure, HttpResponse::Failure::TimedOut);
    EXPECT_FALSE(timedOut.error.empty());

    HttpRequest refusedReq;
    refusedReq.url = closed.url("/x");
    HttpResponse refused = exchange(refusedReq);
    EXPECT_FALSE(refused.completed);
    EXPECT_EQ(refused.failure, HttpResponse::Failure::CouldNotConnect);
    // No status line was received, so the status stays 0.
    EXPECT_EQ(refused.status, 0);

    HttpResponse cut = exchange(get("/cut"));
    EXPECT_FALSE(cut.completed);
    EXPECT_NE(cut.errorCode, 0);

    HttpRequest bigReq = get("/big");
    // The body has 5000 bytes against a limit of 1000. Passing the limit fails the whole exchange;
    // the caller is not given a shortened body as if it were complete.
    bigReq.maxResponseBytes = 1000;
    HttpResponse big = exchange(bigReq);
    EXPECT_FALSE(big.completed);
    EXPECT_EQ(big.failure, HttpResponse::Failure::TooLarge);

    // A file address ends in the same kind of failed completion, and none of the local file's
    // content shows in the body.
    HttpRequest fileReq;
    fileReq.url = "file:///etc/hostname";
    HttpResponse file = exchange(fileReq);
    EXPECT_FALSE(file.completed);
    EXPECT_TRUE(file.body.empty());
}

TEST_F(HttpClientTest, CancelledAndOrphanedRequestsCompleteSilently) {
    server.serve("/ok", "hello");
    server.delayed("/slow", std::chrono::milliseconds(200), "late");
    int calls = 0;
    auto id = client.send(get("/slow"), [&](const HttpResponse&) { ++calls; });
    // One poll gives the request a chance to get under way, so the cancel is not just the removal
    // of something still waiting to start.
    client.poll();
    EXPECT_TRUE(client.cancel(id));
    // The id is spent after the first cancel, and a second one reports that there was nothing to
    // stop.
    EXPECT_FALSE(client.cancel(id));

    auto owner = std::make_shared<int>(1);
    client.send(get("/ok"), owner, [&](const HttpResponse&) { ++calls; });
    // The last reference goes before any answer is polled. The completion can be held back for a
    // dead owner only if the client does not keep the owner alive itself.
    owner.reset();

    // Silence cannot be waited for, so a third request with a living owner shows that answers do
    // get through. Waiting for pending() to reach 0 as well makes sure the orphaned request is
    // over before calls is read.
    bool witness = false;
    auto liveOwner = std::make_shared<int>(2);
    client.send(get("/ok"), liveOwner, [&](const HttpResponse&) { witness = true; });
    ASSERT_GT(pollUntil(client, [&] { return witness && client.pending() == 0; }), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CompletionsMaySendCancelAndThrow) {
    server.serve("/ok", "hello");
    server.delayed("/slow", std::chrono::milliseconds(300), "late");
    std::vector<std::string> log;
    core::ScopedLogSink sink([&](core::LogLevel, std::string_view line) { log.emplace_back(line); });

    // The frame number counts polls, which tells in which poll a completion ran.
    int frame = 0;
    int firstFrame = -1;
    int chainedFrame = -1;
    // The handler below holds this variable by reference and is created before the id exists. It
    // still sees the right id, because no completion runs until the first poll.
    HttpClient::RequestId victim = 0;
    client.send(get("/ok"), [&](const HttpResponse&) {
        firstFrame = frame;
        client.cancel(victim);
        // The inner lambda refers to the test's own variables, not to the outer handler, so it
        // stays valid once that handler is gone.
        client.send(get("/ok"), [&](const HttpResponse&) { chainedFrame = frame; });
        // The throw comes last, so the cancel and the new send have already happened. Poll must
        // catch and log it, or the loop below would be left by the exception.
        throw std::runtime_error("handler bug");
    });
    bool victimCalled = false;
    victim = client.send(get("/slow"), [&](const HttpResponse&) { victimCalled = true; });
    bool deferredRan = false;
    client.defer([&] { deferredRan = true; });
    EXPECT_FALSE(deferredRan);

    // The loop is written out because the frame must go up before each poll. If nothing arrives in
    // 20 seconds, chainedFrame stays at -1 and the comparison below fails.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (chainedFrame < 0 && std::chrono::steady_clock::now() < end) {
        ++frame;
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(deferredRan);
    ASSERT_GT(firstFrame, 0);
    // A request sent from a completion is answered in a later poll, so a chain of requests cannot
    // hold up a single frame.
    EXPECT_GT(chainedFrame, firstFrame);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("handler bug"), std::string::npos);
    EXPECT_FALSE(victimCalled);
}

TEST_F(HttpClientTest, ReasonPhraseIsKept) {
    server.serve("/boom", "oops", 500);
    EXPECT_EQ(exchange(get("/boom")).statusText, "Internal Server Error");
}

TEST_F(HttpClientTest, DownloadsToAFileOnlyKeepCompleteSuccessfulAnswers) {
    testsupport::TempDir dir;
    const std::string big(300000, 'p');
    server.serve("/pkg.zip", big);
    server.serve("/missing.zip", "not here", 404);
    server.cutOff("/cut.zip", big, 1000);
    const auto target = dir / "pkg.zip";

    // The order matters, since all three save to the same path: the two failing downloads come
    // while no file exists, and the good one, which creates it, comes last.
    struct Case {
        const char* path;
        bool kept;
    } cases[] = {{"/missing.zip", false}, {"/cut.zip", false}, {"/pkg.zip", true}};
    for (const Case& c : cases) {
        HttpRequest r = get(c.path);
        r.saveTo = target.string();
        HttpResponse res = exchange(r);
        // With saveTo set, the data does not go to the body, not even the text of the 404 answer.
        EXPECT_TRUE(res.body.empty()) << c.path;
        EXPECT_EQ(std::filesystem::exists(target), c.kept) << c.path;
        // The partial file must be gone after success and failure alike.
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".part")) << c.path;
    }
    EXPECT_EQ(engine::fileops::readFile(target), big);

    // A folder that cannot take the file: a clean failure.
    HttpRequest nowhere = get("/pkg.zip");
    // Missing parent folders are not created for the caller, so the download has nowhere to write.
    nowhere.saveTo = (dir / "no/such/folder/pkg.zip").string();
    HttpResponse res = exchange(nowhere);
    EXPECT_FALSE(res.completed);
    EXPECT_FALSE(res.error.empty());
}

TEST_F(HttpClientTest, ProgressOfARunningDownload) {
    const std::string body(40000, 't');
    server.trickle("/slow.zip", body, 10000, std::chrono::milliseconds(30));
    bool done = false;
    auto id = client.send(get("/slow.zip"), [&](const HttpResponse& r) {
        done = true;
        EXPECT_EQ(r.received, body.size());
    });
    std::optional<HttpClient::Progress> midway;
    pollUntil(client, [&] {
        auto p = client.progress(id);
        // Only a value strictly between nothing and all 40000 bytes proves that progress is
        // reported while the transfer runs.
        if (p && p->received > 0 && p->received < body.size()) {
            midway = p;
        }
        return done;
    });
    ASSERT_TRUE(midway.has_value());
    EXPECT_EQ(midway->total, body.size());
    // A finished request has no progress: the id is forgotten, and the caller gets no value
    // instead of a last reading.
    EXPECT_FALSE(client.progress(id).has_value());
}

TEST(HttpClientShared, IsOneProcessWideClient) { EXPECT_EQ(&HttpClient::shared(), &HttpClient::shared()); }

}  // namespace

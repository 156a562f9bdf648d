/*
 * Fetches pictures over HTTP from a loopback server, in real time but with frames stepped by hand,
 * and checks what a view shows and announces. The fixture hooks its own HTTP client into the
 * Director as a frame poller, so the client is polled from inside the frames that a test runs. A
 * test makes a view, steps frames until the fetch has ended, and compares the view's state and
 * picture with the events that the base fixture wrote down. Views share one picture cache, so it
 * is emptied before and after a test to keep server hits and states from depending on earlier
 * ones.
 */
#include "QzFixture.h"

#include "engine/platform/HttpClient.h"
#include "qz/NetImageView.h"
#include "support/LoopbackServer.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace qztest {

using qz::NetImageView;

class NetImageViewTest : public QzTest {
protected:
    void SetUp() override {
        QzTest::SetUp();
        NetImageView::clearCache();
        // Added after the base set-up, which puts a new Director in place. The poller holds this
        // fixture, and the base TearDown resets the Director before the fixture's members are
        // destroyed.
        director().addFramePoller("http", [this] { http.poll(); });
        std::ifstream in(std::string(SLOTS_FIXTURES_DIR) + "/atlas/coin.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void TearDown() override {
        NetImageView::clearCache();
        QzTest::TearDown();
    }
    // Frames until the view's fetch has ended and its event is out.
    void settle(const std::shared_ptr<NetImageView>& view) {
        // The limit is wall-clock time, not a frame count, because the server answers in real
        // time; the short sleep leaves the transfer room between frames.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit) {
            frames(1);
            // Both halves are needed: the state can leave Loading before the event has gone out,
            // as events wait for a frame. Callers clear delivered before a second view, or an
            // older event would satisfy the second half.
            if (view->getState() != NetImageView::State::Loading && !delivered.empty()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // FAIL leaves this helper only, so after a timeout the test still goes on to its own
        // checks.
        FAIL() << "the picture never settled";
    }

    std::string png;
    testsupport::LoopbackServer server;
    engine::HttpClient http;  // goes first, closing its connections to the server
};

TEST_F(NetImageViewTest, ShowsThePlaceholderThenThePictureAndRaisesAvatarComplete) {
    server.serve("/avatar/1.png", png, 200, "image/png");
    auto view = NetImageView::createWithFileUrl(server.url("/avatar/1.png"), http);
    EXPECT_EQ(view->getPicture().name, NetImageView::getPlaceholder());
    EXPECT_EQ(view->getState(), NetImageView::State::Loading);
    EXPECT_TRUE(delivered.empty());

    settle(view);
    EXPECT_EQ(view->getState(), NetImageView::State::Loaded);
    EXPECT_NE(view->getPicture().name, NetImageView::getPlaceholder());
    EXPECT_EQ(view->getContentSize(), view->getPicture().size());
    EXPECT_EQ(names(), (std::vector<std::string>{"Notify_Avatar_Complete"}));

    // The same address again: shown at once, no second fetch, still announced.
    delivered.clear();
    auto again = NetImageView::createWithFileUrl(server.url("/avatar/1.png"), http);
    EXPECT_EQ(again->getState(), NetImageView::State::Loaded);
    EXPECT_EQ(again->getPicture(), view->getPicture());
    // The picture is there at once, but its event still goes through the queue and needs a frame.
    frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Notify_Avatar_Complete"}));
    EXPECT_EQ(server.hits("/avatar/1.png"), 1);
}

TEST_F(NetImageViewTest, APictureThatCannotBeHadKeepsThePlaceholderAndStillEndsTheWait) {
    testsupport::ClosedPort closed;
    server.serve("/missing.png", "no", 404);
    server.serve("/page.png", "<html>not a picture</html>", 200, "text/html");
    // An error status, a body that is no image in spite of status 200, a closed port, a scheme
    // other than HTTP and an empty address. Failure raises the same event as success, so whoever
    // waits for it is released; the view's state tells the two apart.
    for (const std::string& url : {server.url("/missing.png"), server.url("/page.png"), closed.url("/a.png"),
                                   std::string("file:///etc/passwd"), std::string("")}) {
        delivered.clear();
        auto view = NetImageView::createWithFileUrl(url, http);
        settle(view);
        EXPECT_EQ(view->getState(), NetImageView::State::Failed) << url;
        EXPECT_EQ(view->getPicture().name, NetImageView::getPlaceholder()) << url;
        EXPECT_EQ(names(), (std::vector<std::string>{"Notify_Avatar_Complete"})) << url;
    }
    EXPECT_EQ(server.hits("/etc/passwd"), 0);
}

// A profile's address is outside input: the picture is kept under a name
// made from a hash, never from the address, and an answer past the size cap
// is dropped.
TEST_F(NetImageViewTest, PicturesAreKeptUnderAHashNameAndCappedInSize) {
    server.serve("/avatars/me.png", png, 200, "image/png");
    auto view = NetImageView::createWithFileUrl(server.url("/avatars/me.png"), http);
    settle(view);
    ASSERT_EQ(view->getState(), NetImageView::State::Loaded);
    const std::filesystem::path kept(view->getPicture().name);
    EXPECT_EQ(kept.parent_path().filename(), "net_images");
    // Both sides are made canonical, so a temporary folder reached through a symbolic link still
    // compares equal.
    EXPECT_EQ(std::filesystem::weakly_canonical(kept.parent_path().parent_path()),
              std::filesystem::weakly_canonical(writableDir()));
    const std::string name = kept.filename().string();
    // Sixteen hex digits and a dash make 17 characters, so a longer name has something after the
    // dash. The assertion also keeps the indexing below in range.
    ASSERT_GT(name.size(), 17u);
    for (std::size_t i = 0; i < 16; ++i) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(name[i]))) << name;
    EXPECT_EQ(name[16], '-');
    // The letter m is no hex digit, so the hash cannot contain this text by chance.
    EXPECT_EQ(name.find("me"), std::string::npos);

    std::string huge = png;
    // This makes 8388609 bytes, one more than 8 MiB. The body still begins with the real image, so
    // it is the length that is put to the test and not the format.
    huge.resize(8u * 1024u * 1024u + 1u, '\0');
    server.serve("/huge.png", huge, 200, "image/png");
    delivered.clear();
    auto big = NetImageView::createWithFileUrl(server.url("/huge.png"), http);
    settle(big);
    EXPECT_EQ(big->getState(), NetImageView::State::Failed);
    EXPECT_EQ(big->getPicture().name, NetImageView::getPlaceholder());
}

TEST_F(NetImageViewTest, AViewGoneBeforeItsPictureArrivesRaisesNothing) {
    server.delayed("/slow.png", std::chrono::milliseconds(200), png);
    auto view = NetImageView::createWithFileUrl(server.url("/slow.png"), http);
    frames(1);
    view.reset();
    // Forty rounds of at least 10 ms last 400 ms or more, well past the server's 200 ms delay, so
    // a late answer would have time to show up.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(delivered.empty());
}

}  // namespace qztest

/*
 * Runs whole package downloads against a loopback server and checks the events, the final state
 * and the files on disk. A test serves an archive, download() starts a loader and steps frames
 * until a success or error event is out, and the test then reads delivered and the target folder.
 * The number sent with an error tells what went wrong: 1 for no place to write, 2 for a failed
 * transfer and 3 for an archive that cannot be unpacked. delivered must be empty before each
 * download, since both the check after start and the wait for the end look at it.
 */
#include "QzFixture.h"

#include "engine/platform/HttpClient.h"
#include "qz/QzDownLoader.h"
#include "support/LoopbackServer.h"
#include "support/ZipBuilder.h"

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

namespace qztest {

namespace fs = std::filesystem;
using qz::QzDownLoader;

class QzDownLoaderTest : public QzTest {
protected:
    void SetUp() override {
        QzTest::SetUp();
        director().addFramePoller("http", [this] { http.poll(); });
        // Just a path at this point: the folder is not made here, so a successful download has to
        // create it.
        target = writableDir() / "slots_games";
    }

    // Runs frames until the download has ended and its last event is out.
    void runToEnd() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit) {
            frames(1);
            for (const auto& d : delivered) {
                // Waiting for the event and not for the loader's state makes sure that the event
                // itself has reached delivered.
                if (d.name == "Notify_Download_Success" || d.name == "Notify_Download_Error") return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // FAIL returns from this helper only, and download() still hands back its loader. That is
        // why tests assert that delivered is not empty before they call back() on it.
        FAIL() << "the download never ended";
    }
    std::shared_ptr<QzDownLoader> download(const std::string& url) {
        auto d = QzDownLoader::create(url, target.string(), http);
        d->start();
        // Even the first progress report has to wait for a frame.
        EXPECT_TRUE(delivered.empty()) << "reported inside start";
        runToEnd();
        return d;
    }
    // Nothing but the unpacked package: no temporary archive is left over.
    std::vector<std::string> writableEntries() const {
        std::vector<std::string> out;
        // The iterator does not go into subfolders and promises no order, so the result can be
        // compared directly as long as a single entry is expected.
        for (const auto& e : fs::directory_iterator(writableDir())) out.push_back(e.path().filename().string());
        return out;
    }
    // A file that cannot be opened reads as an empty string, so a match with real content also
    // shows that the file is there.
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testsupport::LoopbackServer server;
    // Goes before the server, closing its kept-alive connections.
    engine::HttpClient http;
    fs::path target;
};

TEST_F(QzDownLoaderTest, DownloadsAndUnpacksThePackageIntoTheFolder) {
    server.serve("/magic_wild_update/magic_wild.zip", testsupport::ZipBuilder()
                                                          .folder("magic_wild/")
                                                          .file("magic_wild/project.manifest", "{}")
                                                          .file("magic_wild/res/ui/Reel.csb", "layout")
                                                          .build());
    auto d = download(server.url("/magic_wild_update/magic_wild.zip"));

    // Progress starts at 0 and reaches 100 ahead of the success event; this small archive gives no
    // step in between.
    EXPECT_EQ(names(), (std::vector<std::string>{"Notify_Download_Progress", "Notify_Download_Progress",
                                                 "Notify_Download_Success"}));
    EXPECT_EQ(delivered[0].data, core::Value(0));
    EXPECT_EQ(delivered[1].data, core::Value(100));
    EXPECT_TRUE(delivered[2].data.isAbsent());
    EXPECT_EQ(d->state(), QzDownLoader::State::Succeeded);
    EXPECT_EQ(read(target / "magic_wild/res/ui/Reel.csb"), "layout");
    EXPECT_EQ(writableEntries(), (std::vector<std::string>{"slots_games"}));
}

TEST_F(QzDownLoaderTest, NetworkFailuresReportTwo) {
    testsupport::ClosedPort closed;
    server.serve("/missing.zip", "not here", 404);
    // Plain http to a host other than the loopback one is refused before any transfer.
    for (const std::string& url : {closed.url("/p.zip"), server.url("/missing.zip"), std::string("file:///etc/passwd"),
                                   std::string("http://downloads.example/p.zip")}) {
        delivered.clear();
        auto d = download(url);
        ASSERT_FALSE(delivered.empty()) << url;
        EXPECT_EQ(delivered.back().name, "Notify_Download_Error") << url;
        EXPECT_EQ(delivered.back().data, core::Value(2)) << url;
        EXPECT_EQ(d->state(), QzDownLoader::State::Failed);
    }
    EXPECT_FALSE(fs::exists(target / "p"));
}

TEST_F(QzDownLoaderTest, ArchivesThatCannotBeUnpackedSafelyReportThreeAndLeaveTheFolderAsItWas) {
    // An older file is already in place. Three of the archives below carry a new keep.txt, so
    // finding "old" afterwards shows that nothing was replaced before the archive was turned down.
    fs::create_directories(target / "magic_wild");
    std::ofstream(target / "magic_wild/keep.txt") << "old";
    const std::string good = testsupport::ZipBuilder().file("magic_wild/keep.txt", "new").build();
    struct Case {
        const char* name;
        std::string body;
    };
    // The corrupt archive keeps the first half of a good one and so loses the directory that a zip
    // has at its end. In the zip slip case the harmless entry comes first, so unpacking straight
    // into the folder would already have replaced keep.txt on reaching the second. The last
    // archive holds 4u << 20, or 4194304, bytes in an entry declared as 100.
    const Case cases[] = {
        {"corrupt", good.substr(0, good.size() / 2) + "garbage"},
        {"empty", ""},
        {"zip slip", testsupport::ZipBuilder().file("magic_wild/keep.txt", "new").file("../evil.txt", "x").build()},
        {"absolute", testsupport::ZipBuilder().file("/tmp/qz-evil.txt", "x").build()},
        {"link", testsupport::ZipBuilder().link("magic_wild/link", "/etc/passwd").build()},
        {"lies about its size",
         testsupport::ZipBuilder::declareSize(
             testsupport::ZipBuilder().file("magic_wild/keep.txt", std::string(4u << 20, '\0')).build(),
             "magic_wild/keep.txt", 100)},
    };
    for (const Case& c : cases) {
        delivered.clear();
        server.serve("/p.zip", c.body);
        download(server.url("/p.zip"));
        ASSERT_FALSE(delivered.empty()) << c.name;
        EXPECT_EQ(delivered.back().name, "Notify_Download_Error") << c.name;
        EXPECT_EQ(delivered.back().data, core::Value(3)) << c.name;
        EXPECT_EQ(read(target / "magic_wild/keep.txt"), "old") << c.name;
        EXPECT_FALSE(fs::exists(target / "magic_wild/link")) << c.name;
        // One level up from the target is the writable folder, so that is where "../evil.txt"
        // would land.
        EXPECT_FALSE(fs::exists(writableDir() / "evil.txt")) << c.name;
        EXPECT_EQ(writableEntries(), (std::vector<std::string>{"slots_games"})) << c.name;
    }
    EXPECT_FALSE(fs::exists("/tmp/qz-evil.txt"));
}

TEST_F(QzDownLoaderTest, ProgressOnlyGrowsAndEndsAtOneHundredBeforeSuccess) {
    std::string big;
    // The fixed seed gives the same bytes on each run. Random bytes hardly shrink when compressed,
    // so the archive stays near 3 MiB and takes longer to arrive than the small ones.
    std::minstd_rand random(7);
    for (int i = 0; i < 3 * 1024 * 1024; ++i) big.push_back(static_cast<char>(random()));
    server.serve("/big.zip", testsupport::ZipBuilder().file("big/data.bin", big).build());
    download(server.url("/big.zip"));

    ASSERT_GE(delivered.size(), 3u);
    EXPECT_EQ(delivered.back().name, "Notify_Download_Success");
    // Starting below 0 lets the first report, which is 0, pass the strict comparison. That
    // comparison also rules out the same percentage being reported twice.
    std::int64_t last = -1;
    // The last event is the success and is left out. Adding 1 to i, and not taking 1 from the
    // unsigned size, avoids wrapping round at zero.
    for (std::size_t i = 0; i + 1 < delivered.size(); ++i) {
        ASSERT_EQ(delivered[i].name, "Notify_Download_Progress");
        const std::int64_t p = delivered[i].data.asInt(-1);
        EXPECT_GT(p, last);
        EXPECT_LE(p, 100);
        last = p;
    }
    EXPECT_EQ(delivered.front().data, core::Value(0));
    EXPECT_EQ(last, 100);
    EXPECT_EQ(read(target / "big/data.bin"), big);
}

TEST_F(QzDownLoaderTest, NowhereToWriteReportsOne) {
    server.serve("/p.zip", testsupport::ZipBuilder().file("a.txt", "a").build());
    // With a plain file in the way, no folder can be made beneath it, even by a user who may write
    // anywhere.
    std::ofstream(writableDir() / "blocked") << "a file where a folder should be";
    const fs::path blocked = writableDir() / "blocked";
    // The package folder, then the writable folder, cannot be made.
    const std::pair<fs::path, fs::path> cases[] = {{blocked / "slots_games", writableDir()},
                                                   {target, blocked / "writable"}};
    for (const auto& [folder, writable] : cases) {
        delivered.clear();
        target = folder;
        // This changes the path that the engine uses, while writableDir() still names the
        // temporary folder. Joining with an empty path adds the trailing separator.
        engine::FileUtils::instance().setWritablePath((writable / "").string());
        download(server.url("/p.zip"));
        // Not even progress 0 is reported, so the folders are tried before the transfer begins;
        // the hit count of zero after the loop confirms it for both cases.
        ASSERT_EQ(names(), (std::vector<std::string>{"Notify_Download_Error"})) << folder;
        EXPECT_EQ(delivered[0].data, core::Value(1));
    }
    EXPECT_EQ(server.hits("/p.zip"), 0);
}

TEST_F(QzDownLoaderTest, ADownloaderLetGoReportsNothingMore) {
    server.delayed("/slow.zip", std::chrono::milliseconds(300), testsupport::ZipBuilder().file("a.txt", "a").build());
    auto d = QzDownLoader::create(server.url("/slow.zip"), target.string(), http);
    d->start();
    d->start();  // ignored
    EXPECT_TRUE(logged("already started"));
    // This frame lets the first progress event out, which is the single event expected at the end
    // in spite of two calls to start.
    frames(1);
    d.reset();
    // Fifty rounds of at least 10 ms last 500 ms or more, past the 300 ms delay, so an answer that
    // still had an effect would be noticed.
    for (int i = 0; i < 50; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"Notify_Download_Progress"}));
    EXPECT_FALSE(fs::exists(target / "a.txt"));
}

}  // namespace qztest

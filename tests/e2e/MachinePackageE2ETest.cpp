// The machine tiles on a phone ("android") against a loopback package
// server: a package downloaded with its progress and swapped in, the
// hostile and broken archives that must change nothing, a server failing
// mid-download, an update found and applied, a package whose manifest is
// unreadable, a server that cannot be reached for the check, the account
// switch that checks every tile again, and the tiles that go on listening
// while another one downloads.

#include "e2e/LoginE2EFixture.h"

#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/lobby/control/LobbyControl.h"
#include "app/game/ui/lobby_cell/model/MachineDownload.h"
#include "app/game/ui/lobby_cell/view/MachineCellNode.h"
#include "engine/platform/FileOps.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "support/ZipBuilder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <random>

namespace logine2e {
namespace {

namespace fs = std::filesystem;
using app::MachineDownload;
using core::Value;

// One file of a package: its path inside the package folder and its bytes.
struct File {
    // Relative, with forward slashes: the same string serves as manifest key, zip entry name,
    // address on the server and path on disk.
    std::string path;
    std::string data;
};

// Builds the "assets" object of a manifest by plain concatenation, so a path must hold no quote or
// backslash. The md5 and size are taken from the bytes themselves and therefore match what is
// served. No files give "{}".
std::string assetsOf(const std::vector<File>& files) {
    std::string assets;
    for (const auto& f : files) {
        // The comma goes before every entry but the first, so two files read {"a":{..},"b":{..}}
        // with nothing trailing.
        if (!assets.empty()) assets += ",";
        assets += "\"" + f.path + "\":{\"md5\":\"" + engine::fileops::md5Hex(f.data) +
                  "\",\"size\":" + std::to_string(f.data.size()) + "}";
    }
    return "{" + assets + "}";
}

// A package's own manifest. Its addresses name another host: the check moves
// them onto the package's folder on the download server.
std::string manifest(const std::string& version, const std::vector<File>& files = {}) {
    // With the default of no files the text ends in "assets":{}, which is enough where a test
    // turns on the version alone.
    return "{\"version\":\"" + version +
           "\",\"packageUrl\":\"https://elsewhere.example/pkg/\","
           "\"remoteManifestUrl\":\"https://elsewhere.example/pkg/project.manifest\","
           "\"remoteVersionUrl\":\"https://elsewhere.example/pkg/version.manifest\",\"assets\":" +
           assetsOf(files) + "}";
}

// The server's manifest: its files come from where the package's manifest says.
std::string remoteManifest(const std::string& version, const std::vector<File>& files) {
    return "{\"version\":\"" + version + "\",\"assets\":" + assetsOf(files) + "}";
}

// Bytes that do not compress, so a zip of them is as large as they are.
std::string noise(std::size_t n, unsigned seed) {
    // The seed is fixed and the standard defines the sequence of mt19937, so every run gets the
    // same bytes and archives of the same content.
    std::mt19937 random(seed);
    std::string out(n, '\0');
    for (auto& c : out) c = static_cast<char>(random() & 0xff);
    return out;
}

// The package server lives as long as the suite, while the writable folder, the routes and the
// recorded progress belong to one test. A test prepares the disk with install() and the server
// with serve() or publish(), then calls openLobby(), which is when the tiles look at both.
class MachinePackageE2ETest : public LoginE2EFixture {
protected:
    static void SetUpTestSuite() {
        LoginE2EFixture::SetUpTestSuite();
        packages = std::make_unique<testsupport::LoopbackServer>();
    }
    static void TearDownTestSuite() {
        // The shared client outlives the fixture: its transfers are cancelled before the server
        // they talk to is destroyed.
        engine::HttpClient::shared().cancelAll();
        packages.reset();
        LoginE2EFixture::TearDownTestSuite();
    }

    void SetUp() override {
        LoginE2EFixture::SetUp();
        writable = std::make_unique<testsupport::TempDir>();
        // Appending an empty component leaves a trailing separator, so the writable path is handed
        // over in the form of a folder prefix.
        engine::FileUtils::instance().setWritablePath((writable->path() / "").string());
        app::Settings::instance().set("platform", "android");
        // The root of the loopback server: every route a test serves, such as
        // /magic_wild_update/version.manifest, lies directly below it.
        app::Settings::instance().set("GAME_DOWNLOAD_URL", packages->url("/"));
        app::ResourceManager::loadAllModules();
        app::ModuleRegistry::add<app::LobbyControl>();
        app::GameDataCenter::instance().UserInfo->set("level", 30);
        // Keeps each reported value in order of arrival. The handler captures this, so the
        // subscription must end before the fixture does.
        progress = app::Notify::subscribe(app::EventNames::Notify_Download_Progress,
                                          [this](const std::string&, const Value& p) { reported.push_back(p.asInt()); });
    }
    // The subscription goes first, so nothing dispatched during the teardown reaches it. The
    // temporary folder goes last, after the base has taken the game down, so that whatever still
    // runs until then finds its files.
    void TearDown() override {
        progress.reset();
        // The server is shared by the suite, so a route left behind would answer the next test. A
        // path served several times is listed several times and removed as often.
        for (const auto& path : routes) packages->remove(path);
        LoginE2EFixture::TearDown();
        writable.reset();
    }

    // Notes the path for TearDown() to remove. A test that calls trickle() or cutOff() on the
    // server directly goes past this and has to add its path to routes itself.
    void serve(const std::string& path, std::string body, int status = 200) {
        routes.push_back(path);
        packages->serve(path, std::move(body), status);
    }
    // "magic_wild" gives "/magic_wild_update/magic_wild.zip".
    static std::string zipPath(const std::string& name) { return "/" + name + "_update/" + name + ".zip"; }
    // Puts everything under one top folder named after the package. The manifest text is taken as
    // given and not checked against the files, so an archive may hold files its manifest does not
    // list.
    static std::string zipOf(const std::string& name, const std::string& manifestText, const std::vector<File>& files) {
        testsupport::ZipBuilder zip;
        zip.folder(name + "/").file(name + "/project.manifest", manifestText);
        for (const auto& f : files) zip.file(name + "/" + f.path, f.data);
        return zip.build();
    }
    // A package as an earlier download left it, with its saved state.
    void install(std::int64_t id, const std::string& name, const std::string& manifestText,
                 const std::vector<File>& files, std::int64_t state = MachineDownload::Installed) {
        // Writes the package straight to disk without any download. Called before openLobby(), so
        // the tiles meet the folder and its state when they are created.
        const fs::path folder = games() / name;
        fs::create_directories(folder);
        std::ofstream(folder / "project.manifest") << manifestText;
        for (const auto& f : files) {
            // A path may have folders of its own, as in "res/a.png", and a stream does not create
            // them.
            fs::create_directories((folder / f.path).parent_path());
            std::ofstream(folder / f.path, std::ios::binary) << f.data;
        }
        // Written apart from the files: the state can say Failed while the folder is complete,
        // which several tests rely on.
        MachineDownload::writeState(id, state);
    }
    // The remote side of a package: its version file and its manifest.
    void publish(const std::string& name, const std::string& version, const std::vector<File>& files = {}) {
        // The small version file and the full manifest carry the same version, so both stages of a
        // check agree.
        serve("/" + name + "_update/version.manifest", "{\"version\":\"" + version + "\"}");
        serve("/" + name + "_update/project.manifest", remoteManifest(version, files));
        // Each file is also served by itself, since an update fetches single files and not the
        // archive.
        for (const auto& f : files) serve("/" + name + "_update/" + f.path, f.data);
    }

    // A failed assertion in here leaves only this helper, not the calling test. After the one
    // frame the tiles can be queried, for example with isChecking().
    void openLobby() {
        ASSERT_TRUE(app::Command::createModule("LobbyControl"));
        stage.stepFrames(1);
    }
    // Looked up afresh on every call, so no test holds on to a node. Null when there is no such
    // tile, so openLobby() has to come first.
    std::shared_ptr<app::MachineCellNode> tile(std::int64_t id) const {
        return std::dynamic_pointer_cast<app::MachineCellNode>(stage.findByName("MachineCellNode_" + std::to_string(id)));
    }
    // The same tap downloads a missing package or enters a present one: the tile's state decides,
    // not the caller.
    void tap(std::int64_t id) {
        auto button = tile(id)->getNode("cell_bg");
        stage.tap(engine::Stage::worldCentre(*button));
    }
    // Also true for a tile that never began, so where the start matters a test asserts
    // isDownloading() beforehand.
    bool downloadEnds(std::int64_t id) {
        return pump([&] { return !tile(id)->isDownloading(); });
    }
    // As with downloadEnds(), a tile that is not checking at all passes too.
    bool checkEnds(std::int64_t id) {
        return pump([&] { return !tile(id)->isChecking(); });
    }
    // The icon stands for a package still to be downloaded, which includes one whose files are
    // whole but whose last download failed.
    bool iconShown(std::int64_t id) const { return tile(id)->getNode("dating_xiazai")->isVisible(); }
    // A missing file reads as an empty string, so comparing with the expected bytes also proves
    // that the file exists.
    std::string read(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path games() const { return writable->path() / "slots_games"; }
    // What the writable folder holds at its top, and in slots_games.
    std::vector<std::string> entries(const fs::path& folder) const {
        // A directory iterator promises no order, hence the sort: tests compare with an exact
        // list, and any leftover file or folder makes them fail. A missing folder gives an empty
        // list.
        std::vector<std::string> out;
        if (!fs::exists(folder)) return out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Created once in SetUpTestSuite(), so its hit counts run on from test to test.
    static inline std::unique_ptr<testsupport::LoopbackServer> packages;
    std::unique_ptr<testsupport::TempDir> writable;
    std::vector<std::string> routes;
    std::vector<std::int64_t> reported;
    app::Subscription progress;
};

TEST_F(MachinePackageE2ETest, ATapDownloadsThePackageWithItsProgressAndTheNextTapEntersIt) {
    // About a second of transfer, in 64 steps, so progress shows between them.
    const std::vector<File> files = {{"res/ui/Reel.csb", noise(1024 * 1024, 1)}, {"src/ResourceData.json", "{}"}};
    // Added by hand because trickle() does not go through serve().
    routes.push_back(zipPath("magic_wild"));
    // 1 MiB in pieces of 16 KiB makes 64 pieces, at 15 ms each about 0.96 seconds. The content has
    // to be noise: compressible data would shrink to a few pieces and leave no progress to see.
    packages->trickle(zipPath("magic_wild"), zipOf("magic_wild", manifest("1"), files), 16 * 1024,
                      std::chrono::milliseconds(15));
    openLobby();
    ASSERT_TRUE(iconShown(1));
    tap(1);
    ASSERT_TRUE(tile(1)->isDownloading());
    EXPECT_TRUE(app::Command::isTouchLocked());
    std::set<std::string> percents;
    // The condition runs repeatedly while the download goes on, so it doubles as a sampler of the
    // label. The set drops repeated texts.
    ASSERT_TRUE(pump([&] {
        percents.insert(tile(1)->getNode("lbl_percent")->describeText().value_or(""));
        return !tile(1)->isDownloading();
    }));

    // The least that shows real progress: 0, something in between, and 100.
    ASSERT_GE(reported.size(), 3u);
    EXPECT_EQ(reported.front(), 0);
    EXPECT_EQ(reported.back(), 100);
    EXPECT_TRUE(std::any_of(reported.begin(), reported.end(), [](std::int64_t p) { return p > 0 && p < 100; }));
    // An empty label, sampled before any text is set, must not count, hence the length test.
    EXPECT_TRUE(std::any_of(percents.begin(), percents.end(), [](const std::string& t) {
        return t.size() >= 2 && t.back() == '%' && t != "0%";
    }));
    EXPECT_TRUE(tips.empty());
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_EQ(MachineDownload::readState(1), MachineDownload::Installed);
    EXPECT_TRUE(tile(1)->isResPresent());
    EXPECT_FALSE(iconShown(1));
    EXPECT_FALSE(tile(1)->getNode("dating_loading")->isVisible());
    EXPECT_EQ(read(games() / "magic_wild" / "res/ui/Reel.csb"), files[0].data);
    // Nothing but the package is left: no archive, no unpacking folder.
    EXPECT_EQ(entries(games()), (std::vector<std::string>{"magic_wild"}));
    EXPECT_EQ(entries(writable->path()), (std::vector<std::string>{"slots_games"}));

    // The package is present now, so the same tap asks for the machine's data instead of
    // downloading.
    tap(1);
    ASSERT_TRUE(settle());
    ASSERT_EQ(requestsOf("user.machineData").size(), 1u);
    EXPECT_EQ(requestsOf("user.machineData")[0].request.get("machineID"), Value(1));
}

TEST_F(MachinePackageE2ETest, ABrokenOrHostileArchiveChangesNothing) {
    // Counted from slots_games, the entry magic_wild/../../escaped.txt leads exactly here, two
    // levels above the package folder.
    const std::string outside = (writable->path() / "escaped.txt").string();
    // The process id keeps test runs side by side from seeing each other's file.
    const std::string absolute = (fs::temp_directory_path() / ("escaped-" + std::to_string(::getpid()) + ".txt")).string();
    struct Case {
        const char* what;
        std::string archive;
    };
    // The first text starts with a zip's signature, so looking at the leading bytes alone would
    // not reject it. The climbing, absolute and link cases carry a manifest in the right folder,
    // so a missing one cannot be the reason they are refused.
    const Case cases[] = {
        {"not a zip", "PK\x03\x04 this is no archive"},
        {"an entry climbing out", testsupport::ZipBuilder()
                                      .file("magic_wild/project.manifest", "{}")
                                      .file("magic_wild/../../escaped.txt", "x")
                                      .build()},
        {"an absolute entry",
         testsupport::ZipBuilder().file("magic_wild/project.manifest", "{}").file(absolute, "x").build()},
        {"a link", testsupport::ZipBuilder()
                       .file("magic_wild/project.manifest", "{}")
                       .link("magic_wild/res", writable->path().string())
                       .build()},
        {"no manifest", testsupport::ZipBuilder().file("magic_wild/res/a.png", "png").build()},
        {"another package's folder", testsupport::ZipBuilder().file("wild_west/project.manifest", "{}").build()},
    };
    install(1, "magic_wild", manifest("1"), {{"res/a.png", "old"}});
    openLobby();
    // The cases share one lobby and one installed package, so from the second on a case starts in
    // the Failed state the previous one left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the comparison below proves exactly one message per download.
        tips.clear();
        serve(zipPath("magic_wild"), c.archive);
        // Asked for by the new-game tile: the installed package is downloaded again.
        app::Notify::dispatch(app::EventNames::Notify_Down_Machine, Value::record({{"machineID", 1}}));
        ASSERT_TRUE(tile(1)->isDownloading());
        ASSERT_TRUE(downloadEnds(1));
        EXPECT_EQ(tips, (std::vector<std::string>{"Download error"}));
        EXPECT_FALSE(app::Command::isTouchLocked());
        EXPECT_EQ(MachineDownload::readState(1), MachineDownload::Failed);
        EXPECT_TRUE(iconShown(1));
        // The old package is whole, nothing landed elsewhere.
        EXPECT_EQ(read(games() / "magic_wild" / "res/a.png"), "old");
        EXPECT_EQ(entries(games()), (std::vector<std::string>{"magic_wild"}));
        EXPECT_FALSE(fs::exists(outside));
        EXPECT_FALSE(fs::exists(absolute));
    }
}

TEST_F(MachinePackageE2ETest, AServerFailingMidDownloadLeavesTheOldPackage) {
    // Saved as Failed, so that the tap downloads again instead of entering the machine.
    install(1, "magic_wild", manifest("1"), {{"res/a.png", "old"}}, MachineDownload::Failed);
    // Noise again, so that half of the archive is about 100 KiB and the transfer breaks off well
    // inside the data.
    const std::string archive = zipOf("magic_wild", manifest("2"), {{"res/a.png", noise(200 * 1024, 2)}});
    routes.push_back(zipPath("magic_wild"));
    packages->cutOff(zipPath("magic_wild"), archive, archive.size() / 2);
    openLobby();
    tap(1);
    ASSERT_TRUE(downloadEnds(1));
    EXPECT_EQ(tips, (std::vector<std::string>{"Download error"}));
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_EQ(MachineDownload::readState(1), MachineDownload::Failed);
    EXPECT_EQ(read(games() / "magic_wild" / "res/a.png"), "old");
    // The partly received archive must be gone from the writable folder as well.
    EXPECT_EQ(entries(writable->path()), (std::vector<std::string>{"slots_games"}));
}

TEST_F(MachinePackageE2ETest, AnUpdateFoundIsAppliedInThePackageAndMarksItPresent) {
    const File oldReel{"res/ui/Reel.csb", "old layout"};
    const File newReel{"res/ui/Reel.csb", "new layout"};
    // "old layout" and "new layout" are both ten bytes long, so only the md5 in the manifests
    // tells the two files apart.
    install(1, "magic_wild", manifest("1", {oldReel}), {oldReel});
    publish("magic_wild", "2", {newReel});
    std::vector<std::int64_t> states;
    openLobby();
    ASSERT_TRUE(tile(1)->isChecking());
    ASSERT_TRUE(pump([&] {
        // Adds a state only when it differs from the last one seen, so many frames in the same
        // state leave one entry.
        if (states.empty() || states.back() != MachineDownload::readState(1)) states.push_back(MachineDownload::readState(1));
        return !tile(1)->isChecking();
    }));
    // New version: absent for a moment; the update finished: present again.
    EXPECT_EQ(states, (std::vector<std::int64_t>{2, 0, 2}));
    EXPECT_TRUE(tile(1)->isResPresent());
    EXPECT_FALSE(iconShown(1));
    EXPECT_EQ(read(games() / "magic_wild" / "res/ui/Reel.csb"), "new layout");
    // The package's manifest has to move on with its files, or the next check would find the same
    // update again.
    EXPECT_NE(read(games() / "magic_wild" / "project.manifest").find("\"version\":\"2\""), std::string::npos);
    EXPECT_EQ(entries(games() / "magic_wild"), (std::vector<std::string>{"project.manifest", "res"}));
    // The check fetched from the package's own folder on the download server.
    EXPECT_GE(packages->hits("/magic_wild_update/res/ui/Reel.csb"), 1);
    // The package stands on the search paths only while its machine runs.
    for (const auto& path : engine::FileUtils::instance().searchPaths()) {
        EXPECT_EQ(path.find("slots_games"), std::string::npos) << path;
    }
}

TEST_F(MachinePackageE2ETest, APackageWhoseManifestCannotBeReadIsDownloadedAgain) {
    // The saved state says Installed, so only the check can discover that the package is unusable.
    install(1, "magic_wild", "this is no manifest", {});
    serve(zipPath("magic_wild"), zipOf("magic_wild", manifest("1"), {{"res/a.png", "new"}}));
    openLobby();
    ASSERT_TRUE(checkEnds(1));
    EXPECT_FALSE(tile(1)->isResPresent());
    EXPECT_TRUE(iconShown(1));
    tap(1);
    // The tap must start a download: a request for the machine's data would mean the tile had
    // entered a broken package.
    EXPECT_TRUE(requestsOf("user.machineData").empty());
    ASSERT_TRUE(downloadEnds(1));
    EXPECT_TRUE(tile(1)->isResPresent());
    EXPECT_EQ(read(games() / "magic_wild" / "res/a.png"), "new");
}

TEST_F(MachinePackageE2ETest, WithoutTheServerTheInstalledPackageStaysEnterable) {
    install(1, "magic_wild", manifest("1"), {});
    // Both files of the check answer 503, so neither the version nor the full manifest can be had.
    serve("/magic_wild_update/version.manifest", "down", 503);
    serve("/magic_wild_update/project.manifest", "down", 503);
    openLobby();
    ASSERT_TRUE(checkEnds(1));
    EXPECT_TRUE(tile(1)->isResPresent());
    EXPECT_FALSE(iconShown(1));
    // A failed check is no failed package: the saved state stays as it was, and the tap below
    // still enters.
    EXPECT_EQ(MachineDownload::readState(1), MachineDownload::Installed);
    tap(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsOf("user.machineData").size(), 1u);
}

TEST_F(MachinePackageE2ETest, AnAccountSwitchChecksEveryTileAgain) {
    install(1, "magic_wild", manifest("1"), {});
    install(2, "queen_of_esert", manifest("3"), {});
    // A package whose last download failed, its earlier folder whole.
    install(4, "wild_west", manifest("5"), {}, MachineDownload::Failed);
    // Published in the installed versions, so the checks find nothing to fetch and only their
    // number matters.
    publish("magic_wild", "1");
    publish("queen_of_esert", "3");
    publish("wild_west", "5");
    // The server lives for the suite: its counts are read as differences.
    auto checks = [](const std::string& name) { return packages->hits("/" + name + "_update/version.manifest"); };
    std::map<std::string, int> before;
    // Read before the lobby opens, because opening it already starts checks.
    for (const char* name : {"magic_wild", "queen_of_esert", "wild_west"}) before[name] = checks(name);
    openLobby();
    ASSERT_TRUE(checkEnds(1) && checkEnds(2));
    // A package saved as Failed is not checked on opening: its tile waits for a download, although
    // the folder is there.
    EXPECT_FALSE(tile(4)->isChecking());
    EXPECT_FALSE(tile(4)->isResPresent());
    EXPECT_EQ(checks("magic_wild") - before["magic_wild"], 1);
    EXPECT_EQ(checks("queen_of_esert") - before["queen_of_esert"], 1);
    EXPECT_EQ(checks("wild_west") - before["wild_west"], 0);

    app::Notify::dispatch(app::EventNames::Notify_FBInfo_Update);
    ASSERT_TRUE(checkEnds(1) && checkEnds(2) && checkEnds(4));
    // Counted from before the lobby opened: one check on opening and one for the switch. For
    // wild_west the switch brings the first.
    EXPECT_EQ(checks("magic_wild") - before["magic_wild"], 2);
    EXPECT_EQ(checks("queen_of_esert") - before["queen_of_esert"], 2);
    EXPECT_EQ(checks("wild_west") - before["wild_west"], 1);
    // The complete folder found up to date counts as installed again.
    EXPECT_TRUE(tile(4)->isResPresent());
    EXPECT_EQ(MachineDownload::readState(4), MachineDownload::Installed);
}

TEST_F(MachinePackageE2ETest, AnotherTileStillHearsItsEventsAfterADownload) {
    serve(zipPath("magic_wild"), zipOf("magic_wild", manifest("1"), {}));
    serve(zipPath("queen_of_esert"), zipOf("queen_of_esert", manifest("1"), {}));
    openLobby();
    // One download starts by a tap and the other by an event, so the second tile's subscription
    // must survive the first one's download.
    tap(1);
    ASSERT_TRUE(downloadEnds(1));
    ASSERT_TRUE(tile(1)->isResPresent());
    app::Notify::dispatch(app::EventNames::Notify_Down_Machine, Value::record({{"machineID", 2}}));
    ASSERT_TRUE(tile(2)->isDownloading());
    ASSERT_TRUE(downloadEnds(2));
    EXPECT_TRUE(tile(2)->isResPresent());
    EXPECT_EQ(entries(games()), (std::vector<std::string>{"magic_wild", "queen_of_esert"}));
    // And the first tile still hears the account switch.
    app::Notify::dispatch(app::EventNames::Notify_FBInfo_Update);
    // Only the start of the check is of interest here. Its outcome is not waited for.
    EXPECT_TRUE(tile(1)->isChecking());
}

} // namespace
} // namespace logine2e

/*
 * Drives AssetUpdater end to end against a loopback HTTP server and a temporary folder, then
 * checks AssetManifest parsing, version comparison and address building on their own. The fixture
 * writes a packaged 1.0 manifest and publishes 1.1; a test alters either side, starts an updater
 * and polls the shared client until an ending event has been recorded. Events arrive while the
 * client is polled, not inside the call that starts the work, so a test has to poll before it
 * looks at results. Outcomes are judged from the recorded events, the files left in the storage
 * folder and the server's hit counts.
 */
#include "engine/platform/AssetUpdater.h"

#include "core/Value.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Json.h"
#include "support/LoopbackServer.h"
#include "support/PollUntil.h"
#include "support/TempDir.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using engine::AssetManifest;
using engine::AssetUpdateEvent;
using engine::AssetUpdater;
using Code = AssetUpdateEvent::Code;
using core::Value;
namespace fs = std::filesystem;
namespace fileops = engine::fileops;

namespace {

// Tells run() when to stop polling. FileFailed and DecompressFailed fall to the default because
// the run goes on to UpdateFailed after them. NewVersionFound does too, so a check-only call,
// which ends with that code, cannot be awaited through run().
bool terminal(Code c) {
    switch (c) {
    case Code::NoLocalManifest:
    case Code::ManifestDownloadFailed:
    case Code::ManifestParseFailed:
    case Code::AlreadyUpToDate:
    case Code::UpdateFinished:
    case Code::UpdateFailed:
    case Code::NewAppVersionRequired: return true;
    default: return false;
    }
}

// GoogleTest builds a new fixture for each test, so folder, server and events start fresh. Within
// one test they are shared by all updaters it makes, which is why tests clear events or remember a
// position in it before the next run.
class AssetUpdaterTest : public ::testing::Test {
public:
    // Files of version 1.0 (packaged) and 1.1 (on the server): a.txt changes,
    // b.txt stays, gone.txt is dropped, res/c.txt and the zip are new.
    void SetUp() override {
        // A1 and A2 have the same length, so the size cannot tell the two versions of a.txt apart;
        // the md5 has to.
        files10 = {{"a.txt", "A1"}, {"res/b.txt", "B1"}, {"gone.txt", "G"}};
        // The space in the name makes the download depend on URL escaping: the request must carry
        // %20 while the stored file keeps the space.
        files11 = {{"a.txt", "A2"}, {"res/b.txt", "B1"}, {"res/c d.txt", "C"}};
        // Has to be built before publish(), because manifest() hashes zip11 at the time it is
        // called.
        zip11 = testsupport::ZipBuilder().file("pack/x.txt", "X").file("pack/y.txt", "Y").build();
        writePackaged("1.0", files10);
        publish("1.1", files11, true);
    }

    // Computes md5 and size from the given contents, so the manifest matches what publish()
    // serves. It returns a Value rather than text so that a test can override one field with set()
    // before writing or serving it.
    Value manifest(const std::string& version, const std::map<std::string, std::string>& files, bool withZip) {
        Value assets = Value::record();
        for (const auto& [path, content] : files) {
            assets.set(path, Value::record({{"md5", fileops::md5Hex(content)},
                                            {"size", static_cast<std::int64_t>(content.size())}}));
        }
        if (withZip) {
            // The zip entry carries no size, so successful updates also show that the field may be
            // left out. The compressed flag is what asks for unpacking.
            assets.set("res/pack.zip", Value::record({{"md5", fileops::md5Hex(zip11)}, {"compressed", true}}));
        }
        return Value::record({{"version", version},
                              {"packageUrl", server.url("/files/")},
                              {"remoteManifestUrl", server.url("/project.manifest")},
                              {"assets", assets}});
    }

    void writePackaged(const std::string& version, const std::map<std::string, std::string>& files) {
        fileops::writeFileAtomic(packaged(), engine::Json::stringify(manifest(version, files, false)));
    }

    void publish(const std::string& version, const std::map<std::string, std::string>& files, bool withZip) {
        // Kept byte for byte, as the tests expect the manifest stored after an update to equal the
        // served text and not a re-serialised form.
        remoteText = engine::Json::stringify(manifest(version, files, withZip), 1);
        server.serve("/project.manifest", remoteText);
        for (const auto& [path, content] : files) {
            server.serve("/files/" + path, content);  // routes see the unescaped path
        }
        // Served even when withZip is false; the manifest then does not list it, so nothing leads
        // the updater to it.
        server.serve("/files/res/pack.zip", zip11);
    }

    fs::path packaged() const { return dir / "pkg/project.manifest"; }
    fs::path storage() const { return dir / "storage"; }

    // Reads checkTimeoutMs and updateBase at the moment of the call, so a test must set them
    // first. The listener captures the fixture and appends to the one events vector, whichever
    // updater is speaking.
    std::unique_ptr<AssetUpdater> makeUpdater(std::string appVersion = "") {
        AssetUpdater::Options options;
        options.http = &client;
        options.timeoutMs = 10000;
        options.checkTimeoutMs = checkTimeoutMs;
        options.updateBase = updateBase;
        options.appVersion = std::move(appVersion);
        auto u = std::make_unique<AssetUpdater>(packaged().string(), storage().string(), options);
        u->setListener([this](const AssetUpdateEvent& e) { events.push_back(e); });
        return u;
    }

    // Polls until the run ends; returns the codes seen since `from`.
    std::vector<Code> run(std::size_t from = 0) {
        // A negative result counts as no ending event in time. EXPECT is used because ASSERT needs
        // a function returning void; on failure the codes gathered so far are still returned, so
        // the caller's comparison shows how far the run got.
        EXPECT_GE(testsupport::pollUntil(client, [&] {
                      // Starting at `from` matters for retries: an UpdateFailed left by an earlier
                      // run would otherwise satisfy the wait at once.
                      for (std::size_t i = from; i < events.size(); ++i) {
                          if (terminal(events[i].code)) {
                              return true;
                          }
                      }
                      return false;
                  }),
                  0);
        std::vector<Code> codes;
        for (std::size_t i = from; i < events.size(); ++i) {
            codes.push_back(events[i].code);
        }
        return codes;
    }

    // Sorted because parallel downloads need not finish in manifest order. Duplicates are kept, so
    // an asset reported twice breaks the comparison.
    std::vector<std::string> assetsWith(Code code, std::size_t from = 0) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < events.size(); ++i) {
            if (events[i].code == code) {
                out.push_back(events[i].assetId);
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string stored(const std::string& path) const { return fileops::readFile(storage() / path).value_or("<none>"); }

    // Members are destroyed in reverse order, so the client goes before the server it talks to,
    // and the folder goes last. Updaters are locals of the tests and are gone before any of these.
    testsupport::TempDir dir;
    testsupport::LoopbackServer server;
    engine::HttpClient client;
    std::map<std::string, std::string> files10, files11;
    std::string zip11;
    std::string remoteText;
    std::vector<AssetUpdateEvent> events;
    std::string updateBase;
    int checkTimeoutMs = 10000;
};

TEST_F(AssetUpdaterTest, WholeUpdateThenUpToDate) {
    auto updater = makeUpdater();
    updater->update();
    EXPECT_TRUE(events.empty()) << "events must not arrive inside the call";
    std::vector<Code> codes = run();

    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), Code::NewVersionFound);
    EXPECT_EQ(codes.back(), Code::UpdateFinished);
    // res/b.txt is missing from the list because its md5 is the same in both versions. The zip is
    // reported under its own path, not once per file inside it.
    EXPECT_EQ(assetsWith(Code::FileUpdated), (std::vector<std::string>{"a.txt", "res/c d.txt", "res/pack.zip"}));
    // Each file is followed by progress that ends at 100 %.
    int progress = 0;
    // Starting from 0 with a strict comparison means the first step must already be above 0 % and
    // no step may repeat a value. Three changed assets give three steps.
    double last = 0;
    for (const auto& e : events) {
        if (e.code == Code::UpdateProgress) {
            ++progress;
            EXPECT_GT(e.percent, last);
            last = e.percent;
        }
    }
    EXPECT_EQ(progress, 3);
    EXPECT_DOUBLE_EQ(last, 100.0);
    // The final event already names the new version as the local one.
    EXPECT_EQ(events.back().localVersion, "1.1");

    EXPECT_EQ(stored("a.txt"), "A2");
    EXPECT_EQ(stored("res/c d.txt"), "C");
    EXPECT_EQ(stored("res/pack/x.txt"), "X");  // unpacked beside where the zip sits
    EXPECT_EQ(stored("res/b.txt"), "<none>");  // unchanged files stay where they were
    EXPECT_EQ(stored("project.manifest"), remoteText);
    // After a finished update neither the staging folder nor the downloaded archive remains, just
    // the unpacked files and the manifest.
    EXPECT_FALSE(fs::exists(storage() / AssetManifest::kStagingName));
    EXPECT_FALSE(fs::exists(storage() / "res/pack.zip"));
    EXPECT_EQ(updater->localVersion(), "1.1");
    // Absence from storage alone would not prove that the unchanged file was never requested; the
    // hit count does.
    EXPECT_EQ(server.hits("/files/res/b.txt"), 0);

    // The stored manifest now counts as local: the next check is up to date.
    events.clear();
    // A second object with no memory of the first run, so version 1.1 must come from the manifest
    // on disk.
    auto again = makeUpdater();
    again->update();
    EXPECT_EQ(run(), std::vector<Code>{Code::AlreadyUpToDate});
    EXPECT_EQ(events[0].remoteVersion, "1.1");
}

TEST_F(AssetUpdaterTest, OutcomesBeforeAnyDownload) {
    // `expected` is the complete list of codes, so an extra event fails a case as surely as a
    // wrong one. `arrange` takes the fixture as a parameter and runs after SetUp(), overriding
    // what that prepared.
    struct Case {
        const char* what;
        std::function<void(AssetUpdaterTest&)> arrange;
        std::vector<Code> expected;
        std::string appVersion;
        bool checkOnly = false;
    };
    std::vector<Case> cases = {
        {"no local manifest", [](AssetUpdaterTest& t) { fs::remove(t.packaged()); }, {Code::NoLocalManifest}, ""},
        {"unreadable local manifest",
         [](AssetUpdaterTest& t) { fileops::writeFileAtomic(t.packaged(), "{not json"); },
         {Code::NoLocalManifest}, ""},
        {"remote missing", [](AssetUpdaterTest& t) { t.server.serve("/project.manifest", "", 404); },
         {Code::ManifestDownloadFailed}, ""},
        {"remote garbage", [](AssetUpdaterTest& t) { t.server.serve("/project.manifest", "<html>"); },
         {Code::ManifestParseFailed}, ""},
        {"remote escapes its folder",
         [](AssetUpdaterTest& t) {
             // One path that climbs out of the folder rejects the whole manifest; the entry is not
             // merely skipped.
             t.server.serve("/project.manifest",
                            R"({"version":"2","assets":{"../../x":{"md5":"00000000000000000000000000000000"}}})");
         },
         {Code::ManifestParseFailed}, ""},
        {"same version", [](AssetUpdaterTest& t) { t.publish("1.0", t.files10, false); }, {Code::AlreadyUpToDate}, ""},
        {"new app needed",
         [](AssetUpdaterTest& t) {
             // Versions compare part by part as numbers: 9 is below 10, so app 2.9 is too old for
             // 2.10, although plain text order would put "2.9" after "2.10".
             Value m = t.manifest("1.1", t.files11, false);
             m.set("minAppVersion", "2.10");
             t.server.serve("/project.manifest", engine::Json::stringify(m));
         },
         {Code::NewAppVersionRequired},
         "2.9"},
        {"check only", [](AssetUpdaterTest&) {}, {Code::NewVersionFound}, "", true},
    };
    for (Case& c : cases) {
        // Called again by hand because earlier cases deleted the packaged manifest or replaced the
        // served one. It restores both before the next case changes them.
        SetUp();
        events.clear();
        c.arrange(*this);
        auto updater = makeUpdater(c.appVersion);
        c.checkOnly ? updater->checkUpdate() : updater->update();
        if (c.checkOnly) {
            // Waits for any event, since NewVersionFound does not end run().
            testsupport::pollUntil(client, [&] { return !events.empty(); });
            // The extra polls give a download that should not have started the chance to show up
            // as another event or as a server hit.
            for (int i = 0; i < 20; ++i) {
                client.poll();
            }
            std::vector<Code> codes;
            for (const auto& e : events) {
                codes.push_back(e.code);
            }
            EXPECT_EQ(codes, c.expected) << c.what;
            EXPECT_EQ(updater->state(), AssetUpdater::State::Idle);
        } else {
            EXPECT_EQ(run(), c.expected) << c.what;
        }
        // The emptiness test comes first and short-circuits, so events[0] is not read when nothing
        // was reported. Every outcome needs a message, the successful ones included.
        EXPECT_FALSE(events.empty() || events[0].message.empty()) << c.what;
        // The server lives through the whole loop and its count is cumulative, so zero here covers
        // the earlier cases as well.
        EXPECT_EQ(server.hits("/files/a.txt"), 0) << c.what;
    }
}

TEST_F(AssetUpdaterTest, ServerDownIsAManifestDownloadFailure) {
    testsupport::ClosedPort closed;
    Value m = manifest("1.0", files10, false);
    // Just the manifest address points at the closed port; the failure therefore comes from
    // connecting, with no HTTP status involved, and must still yield a non-zero errorCode.
    m.set("remoteManifestUrl", closed.url("/project.manifest"));
    fileops::writeFileAtomic(packaged(), engine::Json::stringify(m));
    auto updater = makeUpdater();
    updater->update();
    EXPECT_EQ(run(), std::vector<Code>{Code::ManifestDownloadFailed});
    EXPECT_NE(events[0].errorCode, 0);
}

TEST_F(AssetUpdaterTest, BadFilesFailWithoutTouchingTheOldOnesAndTheRetryResumes) {
    // The manifest still holds the md5 of "A2", so this download succeeds as HTTP and fails on its
    // content. The next line covers a transfer that breaks off instead.
    server.serve("/files/a.txt", "tampered");                        // wrong md5
    server.cutOff("/files/res/c d.txt", std::string(50000, 'c'), 100);  // stops mid-file
    // Placed in storage by hand to show two things: a failed update leaves a dropped file alone,
    // and the later successful one removes it.
    fileops::writeFileAtomic(storage() / "gone.txt", "old");

    auto updater = makeUpdater();
    updater->update();
    std::vector<Code> codes = run();
    EXPECT_EQ(codes.front(), Code::NewVersionFound);
    EXPECT_EQ(codes.back(), Code::UpdateFailed);
    EXPECT_EQ(assetsWith(Code::FileFailed), (std::vector<std::string>{"a.txt", "res/c d.txt"}));
    // FileUpdated means that the file was fetched and accepted, not that it is installed. The zip
    // gets this event, yet the checks below find none of its content in storage, because files
    // move into place only when the whole set is complete.
    EXPECT_EQ(assetsWith(Code::FileUpdated), std::vector<std::string>{"res/pack.zip"});
    // Nothing of the new version is in place, the old manifest is still the local one.
    EXPECT_EQ(stored("a.txt"), "<none>");
    EXPECT_EQ(stored("res/pack/x.txt"), "<none>");
    EXPECT_EQ(stored("gone.txt"), "old");
    EXPECT_FALSE(fs::exists(storage() / "project.manifest"));
    EXPECT_EQ(updater->localVersion(), "1.0");
    // The updater remains usable here; downloadFailedAssets() can continue from this state.
    EXPECT_EQ(updater->state(), AssetUpdater::State::AwaitingRetry);

    // The app closes here. Next run the server is fixed: only the failed
    // files are fetched again.
    updater.reset();
    server.serve("/files/a.txt", "A2");
    server.serve("/files/res/c d.txt", "C");
    events.clear();
    auto next = makeUpdater();
    next->update();
    codes = run();
    EXPECT_EQ(codes.back(), Code::UpdateFinished);
    // One hit over both runs: the archive fetched before the restart was taken from disk by the
    // second updater.
    EXPECT_EQ(server.hits("/files/res/pack.zip"), 1);
    // One hit in each run, so a wrong md5 is not retried automatically within a run.
    EXPECT_EQ(server.hits("/files/a.txt"), 2);
    EXPECT_EQ(stored("a.txt"), "A2");
    EXPECT_EQ(stored("res/c d.txt"), "C");
    // The archive is unpacked in this run although it was downloaded in the previous one.
    EXPECT_EQ(stored("res/pack/y.txt"), "Y");
    EXPECT_EQ(stored("gone.txt"), "<none>");  // dropped by the new version
    EXPECT_EQ(stored("project.manifest"), remoteText);
}

TEST_F(AssetUpdaterTest, DownloadFailedAssetsFetchesOnlyTheFailedOnes) {
    server.serve("/files/a.txt", "", 500);
    auto updater = makeUpdater();
    updater->update();
    EXPECT_EQ(run().back(), Code::UpdateFailed);
    auto failedEvent = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.code == Code::FileFailed; });
    // ASSERT stops the test here, since the next lines dereference the iterator.
    ASSERT_NE(failedEvent, events.end());
    // For a download refused by the server, errorCode carries the HTTP status.
    EXPECT_EQ(failedEvent->errorCode, 500);
    EXPECT_EQ(failedEvent->assetId, "a.txt");

    // Still broken: fails again, nothing moved.
    std::size_t mark = events.size();
    // `mark` was taken before this call, so the check after it proves that a retry, like update(),
    // reports nothing from inside the call.
    updater->downloadFailedAssets();
    EXPECT_EQ(events.size(), mark);
    // No NewVersionFound appears: a retry continues with the known remote manifest and does not
    // repeat the version check.
    EXPECT_EQ(run(mark), (std::vector<Code>{Code::FileFailed, Code::UpdateFailed}));

    server.serve("/files/a.txt", "A2");
    mark = events.size();
    updater->downloadFailedAssets();
    // With a single asset outstanding there is one file event and one progress step before the
    // finish.
    EXPECT_EQ(run(mark), (std::vector<Code>{Code::FileUpdated, Code::UpdateProgress, Code::UpdateFinished}));
    // Still one hit after the first run and two retries, so files that had arrived were not
    // fetched again.
    EXPECT_EQ(server.hits("/files/res/c d.txt"), 1);
    EXPECT_EQ(stored("a.txt"), "A2");
    EXPECT_EQ(updater->localVersion(), "1.1");
}

TEST_F(AssetUpdaterTest, ZipThatDoesNotUnpackIsADecompressionError) {
    std::string bad = testsupport::ZipBuilder().file("../evil", "x").build();
    // Replacing zip11 before publish() gives the manifest the md5 of this archive. The download
    // passes its check and the failure can come only from unpacking, where the entry name climbs
    // out of the target folder.
    zip11 = bad;
    publish("1.1", files11, true);
    auto updater = makeUpdater();
    updater->update();
    EXPECT_EQ(run().back(), Code::UpdateFailed);
    EXPECT_EQ(assetsWith(Code::DecompressFailed), std::vector<std::string>{"res/pack.zip"});
    // This is where "../evil" would end up if it were resolved against the storage folder.
    EXPECT_FALSE(fs::exists(dir.path() / "evil"));
    EXPECT_FALSE(fs::exists(storage() / "project.manifest"));
}

TEST_F(AssetUpdaterTest, VersionFileSavesTheManifestFetchAndTheListenerMayDestroyTheUpdater) {
    Value m = manifest("1.1", files11, false);
    // With this address present the small version file is asked first. It names 1.1, the same as
    // the packaged manifest, so the check ends without fetching the full manifest.
    m.set("remoteVersionUrl", server.url("/version.manifest"));
    fileops::writeFileAtomic(packaged(), engine::Json::stringify(m));
    server.serve("/version.manifest", R"({"version":"1.1"})");
    auto updater = makeUpdater();
    updater->update();
    EXPECT_EQ(run(), std::vector<Code>{Code::AlreadyUpToDate});
    EXPECT_EQ(server.hits("/project.manifest"), 0);

    // A newer version: the listener lets go of the updater at the first event.
    server.serve("/version.manifest", R"({"version":"1.2"})");
    publish("1.2", files11, false);
    events.clear();
    std::unique_ptr<AssetUpdater> doomed = makeUpdater();
    // Replaces the recording listener from makeUpdater(). The reset destroys the updater while it
    // is still delivering the event, so the updater must not touch its members once the callback
    // returns. The event is recorded first because the reset may destroy this lambda and its
    // captures too.
    doomed->setListener([&](const AssetUpdateEvent& e) {
        events.push_back(e);
        doomed.reset();
    });
    doomed->update();
    testsupport::pollUntil(client, [&] { return !events.empty(); });
    // Further polls would bring out events or downloads that outlived the updater.
    for (int i = 0; i < 50; ++i) {
        client.poll();
    }
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, Code::NewVersionFound);
    // Destroying the updater must leave no request of its own behind in the client, which lives
    // on.
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(AssetUpdaterTest, NewerPackagedManifestReplacesAStaleStorage) {
    auto updater = makeUpdater();
    updater->update();
    ASSERT_EQ(run().back(), Code::UpdateFinished);
    // The app is reinstalled with 1.2 files packaged; the stored 1.1 files
    // must no longer shadow them.
    writePackaged("1.2", files11);
    // Local and remote are now both 1.2. If the stored 1.1 still counted as local, the run would
    // report a new version instead of AlreadyUpToDate.
    publish("1.2", files11, false);
    events.clear();
    auto fresh = makeUpdater();
    fresh->update();
    EXPECT_EQ(run(), std::vector<Code>{Code::AlreadyUpToDate});
    // The updated copy of a.txt has to go along with the stored manifest, or it would keep hiding
    // the packaged one.
    EXPECT_EQ(stored("a.txt"), "<none>");
    EXPECT_FALSE(fs::exists(storage() / "project.manifest"));
}

TEST_F(AssetUpdaterTest, AStoredManifestThatCannotDriveTheCheckFallsBackToThePackagedAddresses) {
    // The server's manifest gives only a version, the least a manifest needs.
    server.serve("/project.manifest", R"({"version":"1.1"})");
    // With no assets listed the update finishes without downloads, and the bare manifest becomes
    // the stored one. It has no address for the next check, which sets up the cases below.
    auto first = makeUpdater();
    first->update();
    ASSERT_EQ(run().back(), Code::UpdateFinished);
    ASSERT_EQ(stored("project.manifest"), R"({"version":"1.1"})");

    struct Case {
        const char* what;
        std::string stored;  // empty: as the update left it
    };
    const Case cases[] = {
        {"only a version", ""},
        {"addresses the rule refuses",
         R"({"version":"1.1","remoteManifestUrl":"http://update.example/project.manifest",)"
         R"("remoteVersionUrl":"http://update.example/version.manifest","packageUrl":"http://update.example/f/"})"},
    };
    for (const Case& c : cases) {
        if (!c.stored.empty()) {
            fileops::writeFileAtomic(storage() / "project.manifest", c.stored);
        }
        // The hit count grows from case to case, so each one is compared with its own starting
        // value.
        const int before = server.hits("/project.manifest");
        events.clear();
        auto next = makeUpdater();
        next->update();
        EXPECT_EQ(run(), std::vector<Code>{Code::AlreadyUpToDate}) << c.what;
        EXPECT_EQ(server.hits("/project.manifest"), before + 1) << c.what;
        // Only the addresses come from the packaged manifest; the version still comes from the
        // stored one. With 1.0 as the local version the run would not be up to date.
        EXPECT_EQ(next->localVersion(), "1.1") << c.what;
    }
}

TEST_F(AssetUpdaterTest, EveryAddressFetchedPassesTheRule) {
    struct Case {
        const char* what;
        std::function<void(AssetUpdaterTest&)> arrange;
        // A single code, because a refused address ends the run before any other event.
        Code expected;
    };
    const std::vector<Case> cases = {
        {"plain http to another host in the packaged manifest",
         [](AssetUpdaterTest& t) {
             Value m = t.manifest("1.0", t.files10, false);
             m.set("remoteManifestUrl", "http://update.example/project.manifest");
             fileops::writeFileAtomic(t.packaged(), engine::Json::stringify(m));
         },
         Code::ManifestDownloadFailed},
        {"files over plain http named by the remote manifest",
         [](AssetUpdaterTest& t) {
             Value m = t.manifest("1.1", t.files11, false);
             m.set("packageUrl", "http://files.example/");
             t.server.serve("/project.manifest", engine::Json::stringify(m));
         },
         Code::ManifestParseFailed},
    };
    for (const Case& c : cases) {
        SetUp();
        events.clear();
        c.arrange(*this);
        auto updater = makeUpdater();
        updater->update();
        EXPECT_EQ(run(), std::vector<Code>{c.expected}) << c.what;
        // The codes alone could also mean a failed connection or broken JSON; the word in the
        // message shows that the address rule was the cause.
        EXPECT_NE(events.front().message.find("refused"), std::string::npos) << events.front().message;
        EXPECT_EQ(server.hits("/files/a.txt"), 0) << c.what;
    }
}

TEST_F(AssetUpdaterTest, TheUpdateBaseMovesTheStoredManifestToo) {
    testsupport::ClosedPort gone;
    // A stored manifest from an earlier update names a server that is gone.
    Value m = manifest("1.1", files11, false);
    // Both addresses are dead, so the check can succeed only if they are moved to the new base.
    // Version 1.1 is above the packaged 1.0, which keeps this stored manifest in use as the local
    // one.
    m.set("packageUrl", gone.url("/files/"));
    m.set("remoteManifestUrl", gone.url("/project.manifest"));
    fileops::writeFileAtomic(storage() / "project.manifest", engine::Json::stringify(m));
    server.serve("/moved/project.manifest", R"({"version":"1.1"})");
    // Must be set before makeUpdater() copies it into the options. The file name is kept under the
    // new base, giving /moved/project.manifest.
    updateBase = server.url("/moved");
    auto updater = makeUpdater();
    updater->update();
    EXPECT_EQ(run(), std::vector<Code>{Code::AlreadyUpToDate});
    EXPECT_EQ(server.hits("/moved/project.manifest"), 1);
}

TEST_F(AssetUpdaterTest, AVersionFileThatGetsNoAnswerFailsTheCheckAtOnce) {
    testsupport::ClosedPort closed;
    // Five minutes is far beyond the 200 ms check limit set next, and also beyond the 10 s of
    // timeoutMs, so the request cannot end with an answer.
    server.delayed("/hangs.manifest", std::chrono::minutes(5), R"({"version":"1.1"})");
    checkTimeoutMs = 200;
    struct Case {
        std::string versionUrl;
        engine::HttpResponse::Failure failure;
    };
    const Case cases[] = {{closed.url("/version.manifest"), engine::HttpResponse::Failure::CouldNotConnect},
                          {server.url("/hangs.manifest"), engine::HttpResponse::Failure::TimedOut}};
    for (const Case& c : cases) {
        Value m = manifest("1.0", files10, false);
        m.set("remoteVersionUrl", c.versionUrl);
        fileops::writeFileAtomic(packaged(), engine::Json::stringify(m));
        events.clear();
        auto updater = makeUpdater();
        updater->update();
        EXPECT_EQ(run(), std::vector<Code>{Code::ManifestDownloadFailed}) << c.versionUrl;
        EXPECT_EQ(events.front().failure, c.failure) << c.versionUrl;
        // When the version address gives no answer the manifest is not tried as a second chance,
        // although its own address works here.
        EXPECT_EQ(server.hits("/project.manifest"), 0) << c.versionUrl;
    }
    // An answer that is not a version file still leaves the manifest to decide.
    Value m = manifest("1.0", files10, false);
    m.set("remoteVersionUrl", server.url("/version.manifest"));
    fileops::writeFileAtomic(packaged(), engine::Json::stringify(m));
    // A 404 is an answer, so unlike the two cases above it does not end the check; the updater
    // goes on to the full manifest and completes the update.
    server.serve("/version.manifest", "", 404);
    events.clear();
    auto updater = makeUpdater();
    updater->update();
    EXPECT_EQ(run().back(), Code::UpdateFinished);
    EXPECT_EQ(server.hits("/project.manifest"), 1);
}

TEST_F(AssetUpdaterTest, LinksInTheStorageFolderAreReplacedNeverFollowed) {
    // Lies beside the storage folder inside the temporary one. Following the links would leave
    // traces here: res would receive new files, a.txt would overwrite b.txt, and gone.txt could be
    // deleted.
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    fs::create_directories(storage());
    fileops::writeFileAtomic(outside / "b.txt", "outside b");
    fileops::writeFileAtomic(outside / "gone.txt", "outside gone");
    // The folder the new files go into, a changed file and a dropped file
    // are links out of the storage folder.
    fs::create_directory_symlink(outside, storage() / "res");
    fs::create_symlink(outside / "b.txt", storage() / "a.txt");
    fs::create_symlink(outside / "gone.txt", storage() / "gone.txt");

    auto updater = makeUpdater();
    updater->update();
    ASSERT_EQ(run().back(), Code::UpdateFinished);
    // Directories are listed too and read as "?", so a stray pack folder would show up as an extra
    // entry in the comparison.
    std::map<std::string, std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(outside)) {
        left[e.path().filename().string()] = fileops::readFile(e.path()).value_or("?");
    }
    EXPECT_EQ(left, (std::map<std::string, std::string>{{"b.txt", "outside b"}, {"gone.txt", "outside gone"}}));
    EXPECT_FALSE(fs::is_symlink(storage() / "res"));
    EXPECT_FALSE(fs::is_symlink(storage() / "a.txt"));
    // symlink_status looks at the link itself. A plain exists(path) follows links and would miss
    // one that is left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(storage() / "gone.txt")));
    EXPECT_EQ(stored("a.txt"), "A2");
    EXPECT_EQ(stored("res/c d.txt"), "C");
    EXPECT_EQ(stored("res/pack/x.txt"), "X");
}

TEST(AssetManifest, RebaseKeepsTheFileNamesUnderTheNewBase) {
    auto parsed = AssetManifest::parse(R"({"version":"1.0.0","packageUrl":"https://a.example/res/",)"
                                       R"("remoteManifestUrl":"https://a.example/res/project.manifest?x=1"})");
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    AssetManifest m = *parsed.manifest;
    // The base is given without a trailing slash: packageUrl gains one, while the manifest address
    // keeps its file name and loses the "?x=1" query.
    m.rebase("http://127.0.0.1:99/up");
    EXPECT_EQ(m.packageUrl, "http://127.0.0.1:99/up/");
    EXPECT_EQ(m.remoteManifestUrl, "http://127.0.0.1:99/up/project.manifest");
    // An address the manifest does not give is not invented.
    EXPECT_EQ(m.remoteVersionUrl, "");
}

TEST(AssetManifest, ParsesOurFormAndRefusesBadOnes) {
    // Paths are normalised and md5 values lower-cased while parsing: "./res//a.png" becomes
    // "res/a.png". Later comparisons can then be plain string comparisons.
    auto ok = AssetManifest::parse(R"({"version":"3","packageUrl":"http://h/p","assets":{
        "./res//a.png":{"md5":"D41D8CD98F00B204E9800998ECF8427E","size":0,"compressed":false}}})");
    ASSERT_TRUE(ok.manifest) << ok.error;
    ASSERT_EQ(ok.manifest->assets.size(), 1u);
    EXPECT_EQ(ok.manifest->assets[0].path, "res/a.png");
    EXPECT_EQ(ok.manifest->assets[0].md5, "d41d8cd98f00b204e9800998ecf8427e");
    // These break the rules for a version (missing, empty, not a string), for assets (not an
    // object), for paths (absolute, with a backslash, or using the updater's own manifest and
    // staging names), for md5 and for size. Near the end, "a" and "./a" differ as keys but
    // normalise to the same path, and the last text is not an object at all.
    for (const char* bad : {
             R"({"assets":{}})",
             R"({"version":""})",
             R"({"version":3})",
             R"({"version":"1","assets":[]})",
             R"({"version":"1","assets":{"/etc/passwd":{"md5":"d41d8cd98f00b204e9800998ecf8427e"}}})",
             R"({"version":"1","assets":{"a\\b":{"md5":"d41d8cd98f00b204e9800998ecf8427e"}}})",
             R"({"version":"1","assets":{"project.manifest":{"md5":"d41d8cd98f00b204e9800998ecf8427e"}}})",
             R"({"version":"1","assets":{".update-staging/x":{"md5":"d41d8cd98f00b204e9800998ecf8427e"}}})",
             R"({"version":"1","assets":{"a":{"md5":"xyz"}}})",
             R"({"version":"1","assets":{"a":{"md5":"d41d8cd98f00b204e9800998ecf8427e","size":-1}}})",
             R"({"version":"1","assets":{"a":{"md5":"d41d8cd98f00b204e9800998ecf8427e"},
                                         "./a":{"md5":"d41d8cd98f00b204e9800998ecf8427e"}}})",
             "[]",
         }) {
        auto r = AssetManifest::parse(bad);
        // A refusal leaves the manifest unset and always gives a reason.
        EXPECT_FALSE(r.manifest) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
    }
    EXPECT_LT(AssetManifest::compareVersions("1.9", "1.10"), 0);
    // A missing part counts as 0, so "1.0" equals "1", while "2.0.1" is above "2.0".
    EXPECT_EQ(AssetManifest::compareVersions("1.0", "1"), 0);
    EXPECT_GT(AssetManifest::compareVersions("2.0.1", "2.0"), 0);
    // A slash is added between base and path, and those inside the path stay. An unescaped # or ?
    // would cut the path off as a fragment or query.
    EXPECT_EQ(AssetManifest::assetUrl("http://h/p", "res/a b#?.png"), "http://h/p/res/a%20b%23%3F.png");
}

}  // namespace

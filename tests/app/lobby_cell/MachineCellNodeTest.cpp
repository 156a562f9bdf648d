// The machine tile without a network: its looks, its taps and drags, the
// level tag's slide, the download's looks and its touch lock, the check
// outcomes, the account switch and the download asked for by the new-game
// tile. Downloads that really fetch a package are in the end-to-end tests.

#include "app/lobby/LobbyFixture.h"

#include <cmath>

namespace lobbytest {
namespace {

using core::Value;
using Code = engine::AssetUpdateEvent::Code;

// Machine 1 open at level 1, 2 locked at level 5, 3 not open (and above the
// player's level), 4 open without a level limit.
std::vector<MachineRow> mixedMachines() {
    // The fields are id, package name, level limit and open flag. The limit may be missing, as in
    // row 4, where the tile shows level 1.
    return {{1, "magic_wild", 1, 1}, {2, "queen_of_esert", 5, 1}, {3, "candy_kingdom", 9, 0},
            {4, "wild_west", std::nullopt, 1}};
}

// The lobby is not opened in SetUp, because a tile settles its look and starts its check when
// openLobby builds it. Tests therefore set the platform, the rows, the saved states and the
// packages first and call openLobby last.
class MachineCellNodeTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // A test that needs other rows writes them over these before it opens the lobby.
        writeMachines(mixedMachines());
    }

    // A copy of what the tile showed at one moment, not a live view, so a test takes a new one
    // after each event it wants to judge.
    struct Look {
        bool tag, lock, download, spinner, shade;
        std::string level;
    };
    // The values are listed in the order of Look's fields. Five of them are bools in a row, so a
    // changed order would still compile and compare the wrong nodes.
    Look lookOf(std::int64_t id) const {
        auto t = tile(id);
        return {shown(t, "spr_status_bg"), shown(t, "spr_lock"), shown(t, "dating_xiazai"),
                shown(t, "dating_loading"), shown(t, "shade"), textIn(t, "lbl_level_limit")};
    }
    // The saved numbers used here, as the cases below label them: 2 installed, 1 a download cut
    // short, 0 never downloaded, -1 the last download failed.
    static std::int64_t state(std::int64_t id) { return app::MachineDownload::readState(id); }
    engine::Vec2 tileCentre(std::int64_t id) const { return centreOf(tile(id), "cell_bg"); }
    // A press on the tile and a release `dx`, `dy` away.
    void touch(std::int64_t id, double dx, double dy) {
        // With 0, 0 the drag ends where it began, so the same helper makes both plain taps and
        // drags.
        const engine::Vec2 at = tileCentre(id);
        stage.drag(at, {at.x + dx, at.y + dy}, 0.05);
    }
    // Calls the tile directly, so no tap is involved. A failed ASSERT leaves only this helper, and
    // the calling test would run on.
    void startDownload(std::int64_t id) {
        tile(id)->startDownload();
        ASSERT_TRUE(tile(id)->isDownloading());
    }
    // Hands an outcome of the check straight to tile 1, with no network behind it. Only the code
    // is set; the event's other fields keep their defaults.
    void event(Code code) {
        engine::AssetUpdateEvent e;
        e.code = code;
        tile(1)->handleUpdate(e);
    }
};

TEST_F(MachineCellNodeTest, EachLookFollowsOpenTheLevelLimitAndThePackage) {
    // Level 3 lies between the limits 1 and 5, so machine 1 is reached and machine 2 is locked in
    // the same lobby.
    user().set("level", 3);
    struct Case {
        const char* what;
        bool onPhone;
        std::int64_t id;
        Look look;
    };
    // A lock wins over the download icon, and a machine that is not open shows neither. Machine 3
    // also reads level 1 although its row says 9, so the label follows the limit only for an open
    // machine.
    const Case cases[] = {
        {"desktop, open, level reached", false, 1, {false, false, false, false, false, "LEVEL  1"}},
        {"desktop, open, locked", false, 2, {true, true, false, false, false, "LEVEL  5"}},
        {"desktop, not open, below the limit", false, 3, {false, false, false, false, false, "LEVEL  1"}},
        {"desktop, no limit counts as 1", false, 4, {false, false, false, false, false, "LEVEL  1"}},
        {"phone, absent", true, 1, {false, false, true, false, false, "LEVEL  1"}},
        {"phone, absent and locked: the lock, no icon", true, 2, {true, true, false, false, false, "LEVEL  5"}},
        {"phone, absent and not open", true, 3, {false, false, false, false, false, "LEVEL  1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The lobby of the previous case is closed first, so that the tiles are built again under
        // the platform set next.
        app::Command::destroyModuleAll();
        app::Settings::instance().set("platform", c.onPhone ? "android" : "linux");
        openLobby();
        const Look got = lookOf(c.id);
        // Compared field by field, so a failure names the node that is wrong.
        EXPECT_EQ(got.tag, c.look.tag);
        EXPECT_EQ(got.lock, c.look.lock);
        EXPECT_EQ(got.download, c.look.download);
        EXPECT_EQ(got.spinner, c.look.spinner);
        EXPECT_EQ(got.shade, c.look.shade);
        EXPECT_EQ(got.level, c.look.level);
        // No package is installed in this test: a desktop counts a machine as present without one,
        // a phone does not.
        EXPECT_EQ(tile(c.id)->isResPresent(), !c.onPhone);
        EXPECT_FALSE(tile(c.id)->isChecking());
    }
}

TEST_F(MachineCellNodeTest, OnAPhoneOnlyAnInstalledPackageWithItsManifestIsPresentAndChecked) {
    phone();
    struct Case {
        const char* what;
        std::int64_t saved;
        bool folder, manifest;
        bool present;
    };
    // The saved state and the files must agree. The first case has both; the others lack the state
    // 2, the manifest or the whole folder.
    const Case cases[] = {
        {"installed", 2, true, true, true},
        {"installed, but the manifest is gone", 2, true, false, false},
        {"installed, but the folder is gone", 2, false, false, false},
        {"a download cut short", 1, true, true, false},
        {"the last download failed", -1, true, true, false},
        {"never downloaded", 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::Command::destroyModuleAll();
        // The cases differ in what lies on the disk, so a package left by the one before would
        // make an absent one look present.
        std::filesystem::remove_all(writable / "slots_games");
        app::MachineDownload::writeState(1, c.saved);
        // The folder is made even when the manifest is left out, which gives the case of a package
        // that lost only that file.
        if (c.folder) installPackage("magic_wild", c.manifest);
        openLobby();
        EXPECT_EQ(tile(1)->isResPresent(), c.present);
        EXPECT_EQ(lookOf(1).download, !c.present);
        // Only a present package is checked for an update.
        EXPECT_EQ(tile(1)->isChecking(), c.present);
        // Opening the lobby reads the state without mending it: a 1 or a -1 is still there
        // afterwards, as is a 2 whose files are gone.
        EXPECT_EQ(state(1), c.saved);
    }
}

TEST_F(MachineCellNodeTest, ATapEntersAPresentMachineAndADragDoesNot) {
    openLobby();
    // The way is judged by its squared length: 4, 8 gives 16 + 64 = 80 and enters, 0, 9 gives 81
    // and does not. The last two cases are long drags up and down.
    struct Case {
        double dx, dy;
        bool tap;
    };
    // sqrt(80) is about 8.9: a squared way of 80 is still a tap, 81 is not.
    const Case cases[] = {{0, 0, true}, {4, 8, true}, {0, 9, false}, {0, 80, false}, {0, -80, false}};
    // Counts the taps so far. Requests add up over the loop, so a drag is proved by a count that
    // did not grow.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        touch(1, c.dx, c.dy);
        if (c.tap) ++sent;
        ASSERT_EQ(machineDataRequests(), sent);
        if (c.tap) {
            EXPECT_EQ(link->sent.back().fields, Value::record({{"machineID", 1}}));
        }
        // Answers whatever was sent last, so a tap has to come first in the table: with nothing
        // sent, the unsigned size() - 1 would wrap round to a huge index.
        link->reply(link->sent.size() - 1);
        // Lets the button's press run back before the next touch; the next test shows that 0.2
        // seconds are enough.
        seconds(0.2);
    }
}

TEST_F(MachineCellNodeTest, ATapPressesTheButtonAndSendsAtOnce) {
    openLobby();
    auto button = tile(1)->getNode("cell_bg");
    const engine::Vec2 at = tileCentre(1);
    stage.tap(at);
    // The request does not wait for the press.
    EXPECT_EQ(machineDataRequests(), 1u);
    // No time is stepped between the tap and this check, so the button must have begun to shrink
    // within the tap itself.
    EXPECT_LT(button->getScaleX(), 1.0);
    seconds(0.2);
    EXPECT_DOUBLE_EQ(button->getScaleX(), 1.0);
}

TEST_F(MachineCellNodeTest, ADragAcrossATileTurnsThePageAndEntersNothing) {
    // Six machines need a second page, so there is one to turn to.
    writeMachines(plainMachines(6));
    openLobby();
    const engine::Vec2 at = tileCentre(2);
    stage.drag(at, {at.x - 400, at.y}, 0.3);
    // The page goes on moving after the release, so its index is read once it has had time to
    // settle. Indexes start at 0, so 1 is the second page.
    seconds(0.5);
    EXPECT_EQ(content()->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_EQ(machineDataRequests(), 0u);
}

TEST_F(MachineCellNodeTest, TapsOnALockedTileSlideItsTagOutAndIn) {
    openLobby();
    auto t = tile(2);
    auto tag = t->getNode("spr_status_bg");
    const engine::Vec2 from = t->getFromPoint();
    // The tag slides by exactly its own width, to the right of where it rests.
    EXPECT_DOUBLE_EQ(t->getToPoint().x, from.x + tag->getContentSize().width);
    EXPECT_EQ(tag->getPosition(), from);
    // Each tap reverses the slide: taps 0 and 2 end at the far point, taps 1 and 3 back at the
    // start. The positions are compared exactly, so the slide has to be over within the 0.15
    // seconds.
    for (int i = 0; i < 4; ++i) {
        stage.tap(tileCentre(2));
        seconds(0.15);
        EXPECT_EQ(tag->getPosition(), i % 2 == 0 ? t->getToPoint() : from) << i;
    }
    // A tap on a locked tile is used up by the slide and neither enters the machine nor starts a
    // download.
    EXPECT_EQ(machineDataRequests(), 0u);
    EXPECT_FALSE(t->isDownloading());
}

TEST_F(MachineCellNodeTest, ATileThatIsNotOpenIgnoresTaps) {
    // Level 20 is above machine 3's limit of 9, and on a phone its package is absent. Only the
    // closed row is left as a reason to ignore the tap.
    user().set("level", 20);
    phone();
    openLobby();
    stage.tap(tileCentre(3));
    frames(2);
    EXPECT_EQ(machineDataRequests(), 0u);
    EXPECT_FALSE(tile(3)->isDownloading());
    EXPECT_FALSE(lookOf(3).tag);
}

TEST_F(MachineCellNodeTest, NoTapRunsWhileTheTouchLockIsOn) {
    openLobby();
    // The same tile is tapped at the same place under the lock and after it, so the lock is the
    // only difference between no request and one.
    app::Command::lockTouchEvent(1);
    stage.tap(tileCentre(1));
    frames(2);
    EXPECT_EQ(machineDataRequests(), 0u);
    app::Command::lockTouchEvent(0);
    stage.tap(tileCentre(1));
    EXPECT_EQ(machineDataRequests(), 1u);
}

TEST_F(MachineCellNodeTest, TheDownloadShowsItsProgressAndHoldsTheTouchLock) {
    phone();
    openLobby();
    // The package is absent on this phone, so the tap starts a download instead of entering the
    // machine.
    stage.tap(tileCentre(1));
    auto t = tile(1);
    ASSERT_TRUE(t->isDownloading());
    EXPECT_TRUE(app::Command::isTouchLocked());
    EXPECT_TRUE(lookOf(1).spinner);
    EXPECT_TRUE(lookOf(1).shade);
    EXPECT_FALSE(lookOf(1).download);
    // The angle is taken first because the spinner may already have turned. Half a second then
    // adds 180 degrees, and the tolerance of 1 allows for the frame steps.
    const double turn = t->getNode("dating_loading")->getRotation();
    seconds(0.5);
    EXPECT_NEAR(std::fmod(t->getNode("dating_loading")->getRotation() - turn, 360.0), 180, 1);

    // One progress event and what the tile must show after it. The percentage and the install text
    // replace each other.
    struct Step {
        double percent;
        const char* text;
        const char* install;
        bool shade;
    };
    // A percentage below zero is shown as 0%. At 100 the number disappears, the install text takes
    // its place and the shade goes, though the download is not yet over.
    for (const Step& s : {Step{0, "0%", "", true}, Step{37, "37%", "", true}, Step{-5, "0%", "", true},
                          Step{100, "", "Installing...", false}}) {
        SCOPED_TRACE(s.percent);
        // The state is put back to 0 before each event, so the check at the end of the loop proves
        // that every event, the one at 100 included, saves Downloading again.
        app::MachineDownload::writeState(1, 0);
        app::Notify::dispatch(app::EventNames::Notify_Download_Progress, Value(s.percent));
        EXPECT_EQ(textIn(t, "lbl_percent"), s.text);
        EXPECT_EQ(textIn(t, "lbl_install"), s.install);
        EXPECT_EQ(lookOf(1).shade, s.shade);
        EXPECT_EQ(state(1), app::MachineDownload::Downloading);
    }
    // Only one download at a time: the lock refuses every other tap.
    stage.tap(tileCentre(4));
    EXPECT_FALSE(tile(4)->isDownloading());
}

TEST_F(MachineCellNodeTest, AnErrorShowsTheTipReleasesTheLockAndTheNextTapDownloadsAgain) {
    phone();
    // Plain http to another host is refused before anything is fetched.
    app::Settings::instance().set("GAME_DOWNLOAD_URL", "http://packages.example/");
    openLobby();
    stage.tap(tileCentre(1));
    ASSERT_TRUE(tile(1)->isDownloading());
    // The refusal does not arrive within the tap: the tile is downloading at first and learns of
    // the error in the frames that follow.
    frames(2);
    EXPECT_FALSE(tile(1)->isDownloading());
    EXPECT_FALSE(app::Command::isTouchLocked());
    // The whole list is compared, so one failure must give exactly one tip.
    EXPECT_EQ(tipLog.tips, (std::vector<std::string>{"Download error"}));
    EXPECT_EQ(state(1), app::MachineDownload::Failed);
    const Look look = lookOf(1);
    EXPECT_TRUE(look.download);
    EXPECT_FALSE(look.spinner);
    EXPECT_FALSE(look.shade);
    EXPECT_EQ(textIn(tile(1), "lbl_percent"), "");
    stage.tap(tileCentre(1));
    // A saved Failed does not stand in the way: the tile accepts the tap as it did the first time,
    // which also needs the lock to be free.
    EXPECT_TRUE(tile(1)->isDownloading());
}

TEST_F(MachineCellNodeTest, ADownloadThatFallsSilentIsAbandonedAndTheLockReleased) {
    phone();
    openLobby();
    startDownload(1);
    // Stops one second short of the limit, so the progress event arrives while the download still
    // counts as alive.
    seconds(app::MachineCellNode::kStallSeconds - 1);
    app::Notify::dispatch(app::EventNames::Notify_Download_Progress, Value(10));
    // Each word from the download restarts the watch.
    seconds(app::MachineCellNode::kStallSeconds - 1);
    EXPECT_TRUE(tile(1)->isDownloading());
    EXPECT_TRUE(app::Command::isTouchLocked());
    // By now kStallSeconds + 1 have passed since the last word, one second over the limit, and the
    // tile gives up by itself.
    seconds(2);
    EXPECT_FALSE(tile(1)->isDownloading());
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_EQ(tipLog.tips, (std::vector<std::string>{"Download error"}));
    EXPECT_EQ(state(1), app::MachineDownload::Failed);
    EXPECT_TRUE(lookOf(1).download);
}

TEST_F(MachineCellNodeTest, LeavingTheLobbyDuringADownloadReleasesTheLockAndItsListeners) {
    phone();
    openLobby();
    startDownload(1);
    // A scene change closes every module.
    app::Command::destroyModuleAll();
    EXPECT_FALSE(app::Command::isTouchLocked());
    frames(1);
    // A listener left behind would save Downloading on this event, as the progress test shows. The
    // state None proves that no tile heard it.
    app::Notify::dispatch(app::EventNames::Notify_Download_Progress, Value(50));
    EXPECT_EQ(state(1), app::MachineDownload::None);
}

TEST_F(MachineCellNodeTest, NotifyDownMachineDownloadsOnlyThatTileWhateverItsLevel) {
    phone();
    openLobby();
    // Every tile hears this event and has to compare the id with its own. Machine 2 is locked for
    // the fixture's player, so a tap would only slide its tag, but this request is not held up by
    // the level.
    app::Notify::dispatch(app::EventNames::Notify_Down_Machine, Value::record({{"machineID", 2}}));
    EXPECT_TRUE(tile(2)->isDownloading());
    EXPECT_FALSE(tile(1)->isDownloading());
    EXPECT_FALSE(tile(4)->isDownloading());
}

TEST_F(MachineCellNodeTest, OneTilesDownloadLeavesTheOtherTilesListening) {
    phone();
    // This address is refused, so each download started here ends by itself within two frames.
    app::Settings::instance().set("GAME_DOWNLOAD_URL", "http://packages.example/");
    openLobby();
    startDownload(1);
    frames(2);
    ASSERT_FALSE(tile(1)->isDownloading());
    // The failed download of tile 1 ended; the others still hear their events.
    app::Notify::dispatch(app::EventNames::Notify_Down_Machine, Value::record({{"machineID", 4}}));
    EXPECT_TRUE(tile(4)->isDownloading());
    // Ends the download of tile 4 too, so that tile 1 is asked while no other one runs. Tile 1
    // must still be listening after its own failure.
    frames(2);
    app::Notify::dispatch(app::EventNames::Notify_Down_Machine, Value::record({{"machineID", 1}}));
    EXPECT_TRUE(tile(1)->isDownloading());
}

TEST_F(MachineCellNodeTest, OnTheDesktopsNothingIsDownloadedOrChecked) {
    openLobby();
    app::Notify::dispatch(app::EventNames::Notify_Down_Machine, Value::record({{"machineID", 1}}));
    EXPECT_FALSE(tile(1)->isDownloading());
    EXPECT_FALSE(app::Command::isTouchLocked());
    // On a phone this event starts the checks again; on a desktop it must leave the tile idle.
    app::Notify::dispatch(app::EventNames::Notify_FBInfo_Update);
    EXPECT_FALSE(tile(1)->isChecking());
    EXPECT_FALSE(std::filesystem::exists(writable / "slots_games"));
    EXPECT_EQ(state(1), 0);
}

TEST_F(MachineCellNodeTest, ARefusedPackageNameReachesNoAddressAndNoFolder) {
    phone();
    // One name that climbs out of the folder, one with capitals and a space, and one that is
    // empty. All three machines are open at level 1, so only the name can stop them.
    writeMachines({{1, "../magic_wild", 1, 1}, {2, "Magic Wild", 1, 1}, {3, "", 1, 1}});
    // Tile 1 is saved as installed, and the refused name must still keep it from being checked.
    app::MachineDownload::writeState(1, 2);
    openLobby();
    for (std::int64_t id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(tile(id)->isChecking());
        stage.tap(tileCentre(id));
        EXPECT_FALSE(tile(id)->isDownloading());
        EXPECT_FALSE(app::Command::isTouchLocked());
    }
    // Each of the three taps gives its own tip, so the player is told that nothing will come.
    EXPECT_EQ(tipLog.tips.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(writable / "slots_games"));
    // From slots_games the name ../magic_wild would lead here, one folder above.
    EXPECT_FALSE(std::filesystem::exists(writable / "magic_wild"));
}

TEST_F(MachineCellNodeTest, CheckOutcomesSetThePackageAndTheSavedState) {
    phone();
    struct Case {
        Code code;
        bool present;
        bool checking;
        std::int64_t saved;
    };
    // A server that cannot be reached or understood ends the check and keeps the package playable.
    // A new version makes it absent and saves 0 while the check goes on. A missing manifest makes
    // it absent but leaves the 2. The last four codes change nothing.
    const Case cases[] = {
        {Code::NoLocalManifest, false, false, 2},
        {Code::ManifestDownloadFailed, true, false, 2},
        {Code::ManifestParseFailed, true, false, 2},
        {Code::NewVersionFound, false, true, 0},
        {Code::AlreadyUpToDate, true, false, 2},
        {Code::UpdateFinished, true, false, 2},
        {Code::UpdateProgress, true, true, 2},
        {Code::FileUpdated, true, true, 2},
        {Code::FileFailed, true, true, 2},
        {Code::DecompressFailed, true, true, 2},
    };
    // One package on disk serves all the cases. The state is written again in each round because
    // NewVersionFound turns it to 0.
    installPackage("magic_wild");
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        app::Command::destroyModuleAll();
        app::MachineDownload::writeState(1, 2);
        openLobby();
        // Without a running check the column `checking` could not tell an outcome that ends the
        // check from one that leaves it running.
        ASSERT_TRUE(tile(1)->isChecking());
        event(c.code);
        EXPECT_EQ(tile(1)->isResPresent(), c.present);
        EXPECT_EQ(lookOf(1).download, !c.present);
        EXPECT_EQ(tile(1)->isChecking(), c.checking);
        EXPECT_EQ(state(1), c.saved);
    }
}

TEST_F(MachineCellNodeTest, ALockedMachineShowsItsLockWhenTheCheckCannotReachTheServer) {
    phone();
    installPackage("queen_of_esert");
    app::MachineDownload::writeState(2, 2);
    openLobby();
    ASSERT_TRUE(tile(2)->isChecking());
    EXPECT_TRUE(lookOf(2).lock);
    // Built by hand because the helper event() speaks to tile 1 only.
    engine::AssetUpdateEvent e;
    e.code = Code::ManifestDownloadFailed;
    tile(2)->handleUpdate(e);
    // The outcome sets the tile's look again, and a present package must not hide the lock that
    // the level still demands.
    EXPECT_TRUE(lookOf(2).lock);
    EXPECT_EQ(lookOf(2).level, "LEVEL  5");
}

TEST_F(MachineCellNodeTest, AFailedUpdateIsRetriedAfterPausesAndThenGivenUp) {
    phone();
    installPackage("magic_wild");
    app::MachineDownload::writeState(1, 2);
    openLobby();
    // Marks the package absent and saves 0, so the failures below hit an update that has already
    // begun.
    event(Code::NewVersionFound);
    for (int i = 0; i < 3; ++i) {
        event(Code::UpdateFailed);
        EXPECT_EQ(tile(1)->getUpdateRetries(), i + 1);
        // The counter rises with the failure itself, and the next attempt follows after the pause
        // of the same index. The extra 0.1 carries the clock past it.
        seconds(app::MachineCellNode::kRetryPauses[i] + 0.1);
        EXPECT_TRUE(tile(1)->isChecking());
    }
    // Three retries are allowed, so the fourth failure is the one that ends the check.
    event(Code::UpdateFailed);
    EXPECT_FALSE(tile(1)->isChecking());
    // The package stays absent: the player downloads it whole.
    EXPECT_FALSE(tile(1)->isResPresent());
    EXPECT_EQ(state(1), 0);
}

TEST_F(MachineCellNodeTest, ADownloadFirstStopsTheCheckSoOneWriterHoldsTheFolder) {
    phone();
    installPackage("magic_wild");
    app::MachineDownload::writeState(1, 2);
    openLobby();
    // A present package would be entered by a tap. The new version makes it absent, so the tap
    // below asks for a download while the check is still busy with the same folder.
    event(Code::NewVersionFound);
    ASSERT_TRUE(tile(1)->isChecking());
    stage.tap(tileCentre(1));
    EXPECT_TRUE(tile(1)->isDownloading());
    EXPECT_FALSE(tile(1)->isChecking());
    // No check starts while the download runs.
    app::Notify::dispatch(app::EventNames::Notify_FBInfo_Update);
    EXPECT_FALSE(tile(1)->isChecking());
    EXPECT_TRUE(lookOf(1).spinner);
}

TEST_F(MachineCellNodeTest, AnAccountSwitchChecksEveryTileAgainWithTheNewLevel) {
    phone();
    // Machines 1 and 2 have packages and are checked at once; machine 4 has none, so only the
    // account switch can start its check.
    for (const char* name : {"magic_wild", "queen_of_esert"}) installPackage(name);
    app::MachineDownload::writeState(1, 2);
    app::MachineDownload::writeState(2, 2);
    openLobby();
    ASSERT_TRUE(tile(1)->isChecking());
    ASSERT_TRUE(lookOf(2).lock);
    // Level 6 passes machine 2's limit of 5. It is in place before the event, so the tiles find it
    // when they look again.
    user().set("level", 6);
    app::Notify::dispatch(app::EventNames::Notify_FBInfo_Update);
    // A running check gives way to a new one; an absent package is checked too.
    EXPECT_TRUE(tile(1)->isChecking());
    EXPECT_TRUE(tile(2)->isChecking());
    EXPECT_TRUE(tile(4)->isChecking());
    EXPECT_FALSE(lookOf(2).lock);
}

} // namespace
} // namespace lobbytest

// The new-game tile: which machine it promotes, the tap's threshold, and
// whether a tap enters the machine or asks its tile for the download.

#include "app/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

using core::Value;

// Listens beside the tiles for download requests, so a test can tell whether a tap asked for a
// download or sent a request to the server.
class NewGameCellNodeTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Subscribed before the lobby opens. The watcher only notes the ids in order, and the
        // tiles still receive the same event.
        downWatch = app::Notify::subscribe(app::EventNames::Notify_Down_Machine,
                                           [this](const std::string&, const Value& data) {
                                               downloadsAsked.push_back(data.getInt("machineID"));
                                           });
    }
    engine::Vec2 centre() const { return centreOf(newGame(), "newGameBtn"); }
    void touch(double dx, double dy) {
        const engine::Vec2 at = centre();
        stage.drag(at, {at.x + dx, at.y + dy}, 0.05);
    }

    std::vector<std::int64_t> downloadsAsked;
    // Declared after downloadsAsked and therefore destroyed before it, as the callback writes into
    // that list.
    app::Subscription downWatch;
};

TEST_F(NewGameCellNodeTest, TheFirstRecommendedMachineOfOneToSixIsPromoted) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> recommended;
        std::int64_t machine;
        std::string art;
    };
    // Where several rows are recommended, the first one wins. With none from 1 to 6, machine 6
    // stands in with an art of its own, and a recommended 7 does not change that.
    const Case cases[] = {
        {"rows 3 and 5", {3, 5}, 3, "lobby/new_game_3.png"},
        {"row 1", {1}, 1, "lobby/new_game_1.png"},
        {"none", {}, 6, "game_icon/ad/15.png"},
        {"only beyond 6", {7}, 6, "game_icon/ad/15.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::Command::destroyModuleAll();
        auto rows = plainMachines(7);
        // Turns the ids of the case into flags on the rows: with {3, 5} the third and fifth rows
        // are marked and the rest keep their value.
        for (auto& r : rows) {
            for (auto id : c.recommended) r.recommend = r.recommend || r.id == id;
        }
        writeMachines(rows);
        openLobby();
        ASSERT_TRUE(newGame());
        EXPECT_EQ(newGame()->getMachineId(), c.machine);
        EXPECT_EQ(newGame()->getArt(), c.art);
    }
}

// The limit here is a squared way of 50, shorter than the 80 that the machine tiles allow.
TEST_F(NewGameCellNodeTest, AWayOfFiftyIsStillATapAndFiftyOneIsADrag) {
    writeMachines(plainMachines(6));
    openLobby();
    touch(1, 7);  // 1 + 49
    EXPECT_EQ(machineDataRequests(), 1u);
    // The first request is answered, so that one still pending cannot be the reason why the second
    // touch sends nothing.
    link->reply(0);
    frames(2);
    touch(0, 7.1414284285);  // the square root of 51
    EXPECT_EQ(machineDataRequests(), 1u);
}

TEST_F(NewGameCellNodeTest, OnAPhoneOnlyAPresentPackageIsEnteredTheRestIsDownloaded) {
    phone();
    struct Case {
        const char* what;
        std::int64_t saved;
        bool manifest;
        bool enters;
    };
    const Case cases[] = {
        {"installed", 2, true, true},
        {"installed without its manifest", 2, false, false},
        {"a download cut short", 1, true, false},
        {"the last download failed", -1, true, false},
        {"never downloaded", 0, false, false},
    };
    auto rows = plainMachines(6);
    // Index 2 is machine 3, as the rows start at id 1.
    rows[2].recommend = 1;
    rows[2].limitLevel = 30;  // neither the level nor `open` is asked
    rows[2].open = 0;
    writeMachines(rows);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::Command::destroyModuleAll();
        // The requests and the noted ids would otherwise add up over the cases, and the checks
        // below count from zero.
        link->sent.clear();
        downloadsAsked.clear();
        std::filesystem::remove_all(writable / "slots_games");
        // The folder exists in all the cases, even the one that never downloaded. What differs is
        // the manifest and the saved state.
        installPackage("machine_3", c.manifest);
        app::MachineDownload::writeState(3, c.saved);
        openLobby();
        stage.tap(centre());
        if (c.enters) {
            ASSERT_EQ(machineDataRequests(), 1u);
            EXPECT_EQ(link->sent[0].fields, Value::record({{"machineID", 3}}));
            EXPECT_TRUE(downloadsAsked.empty());
            link->reply(0);
        } else {
            EXPECT_EQ(machineDataRequests(), 0u);
            EXPECT_EQ(downloadsAsked, (std::vector<std::int64_t>{3}));
            // The download asked for may hold the touch lock, which would swallow the tap of the
            // next case.
            app::Command::lockTouchEvent(0);
        }
    }
}

TEST_F(NewGameCellNodeTest, OnTheDesktopsThePromotedMachineIsEnteredAtOnce) {
    auto rows = plainMachines(6);
    // Index 4 is machine 5. No package and no state are written for it, since a desktop asks for
    // neither.
    rows[4].recommend = 1;
    writeMachines(rows);
    openLobby();
    stage.tap(centre());
    ASSERT_EQ(machineDataRequests(), 1u);
    EXPECT_EQ(link->sent[0].fields, Value::record({{"machineID", 5}}));
    EXPECT_TRUE(downloadsAsked.empty());
}

TEST_F(NewGameCellNodeTest, ADownloadAskedForGoesToThePromotedMachinesTile) {
    phone();
    auto rows = plainMachines(6);
    rows[5].recommend = 1;
    writeMachines(rows);
    openLobby();
    stage.tap(centre());
    // The whole list is compared, so one tap must ask exactly once.
    EXPECT_EQ(downloadsAsked, (std::vector<std::int64_t>{6}));
    // Machine 6 stands on the second page; its tile downloads all the same.
    EXPECT_TRUE(tile(6)->isDownloading());
    EXPECT_FALSE(tile(1)->isDownloading());
}

} // namespace
} // namespace lobbytest

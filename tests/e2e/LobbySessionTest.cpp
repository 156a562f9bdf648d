// A guest's way from the login screen through the lobby into machine 1, the
// game started as the executable starts it against the in-process fake
// server: on a desktop the tile enters at once; on a phone the tile first
// downloads the package from a loopback package server, then enters, and the
// package's folders stand on the search paths while the machine runs.

#include "e2e/GameSessionFixture.h"

#include "app/game/ui/lobby/control/LobbyControl.h"
#include "app/game/ui/lobby_cell/model/MachineDownload.h"
#include "app/game/ui/lobby_cell/view/MachineCellNode.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "support/ZipBuilder.h"

#include <algorithm>

namespace logine2e {
namespace {

using core::Value;

class LobbySessionTest : public GameSessionFixture {
protected:
    void SetUp() override {
        GameSessionFixture::SetUp();
        engine::FileUtils::instance().setWritablePath((writable.path() / "").string());
    }
    void TearDown() override {
        GameSessionFixture::TearDown();
        engine::HttpClient::shared().cancelAll();
    }

    std::shared_ptr<app::MachineCellNode> tile(std::int64_t id) const {
        return std::dynamic_pointer_cast<app::MachineCellNode>(stage.findByName("MachineCellNode_" + std::to_string(id)));
    }
    void tapTile(std::int64_t id) {
        auto t = tile(id);
        ASSERT_TRUE(t);
        stage.tap(engine::Stage::worldCentre(*t->getNode("cell_bg")));
    }
    // The guest in the lobby with its six tiles.
    void enterLobby(const std::string& platform) {
        startGame(platform);
        ASSERT_TRUE(stage.tap("btn_guest"));
        ASSERT_TRUE(reachLobby());
        stage.stepFrames(2);
        // A new player's first login of the day opens the daily bonus over
        // the tiles; it is closed unclaimed.
        app::Command::destroyModule("DailyBonusControl");
        ASSERT_TRUE(app::Command::getModule("LobbyControl"));
        for (std::int64_t id = 1; id <= 6; ++id) ASSERT_TRUE(tile(id)) << id;
    }
    void expectMachineOneEntered() {
        ASSERT_TRUE(reachScene("MagicWildScene"));
        auto entered = requestsOf("user.machineData");
        ASSERT_EQ(entered.size(), 1u);
        EXPECT_EQ(entered[0].request.get("machineID"), Value(1));
        EXPECT_EQ(app::GameDataCenter::instance().MachineInfo->getData().getInt("machineID"), 1);
        // The lobby went with its scene, and its touch lock and music with it.
        EXPECT_FALSE(app::Command::getModule("LobbyControl"));
        EXPECT_FALSE(app::Command::isTouchLocked());
    }
    bool onSearchPath(const std::string& part) const {
        const auto& paths = engine::FileUtils::instance().searchPaths();
        return std::any_of(paths.begin(), paths.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    }

    testsupport::TempDir writable;
};

TEST_F(LobbySessionTest, OnADesktopTheGuestEntersMachineOneFromItsTile) {
    enterLobby("linux");
    EXPECT_TRUE(tile(1)->isResPresent());
    EXPECT_FALSE(tile(1)->getNode("dating_xiazai")->isVisible());
    tapTile(1);
    expectMachineOneEntered();
    EXPECT_TRUE(onSearchPath("games/magic_wild/res/ui/"));
    EXPECT_FALSE(std::filesystem::exists(writable.path() / "slots_games"));
}

TEST_F(LobbySessionTest, OnAPhoneTheGuestDownloadsMachineOneThenEntersIt) {
    testsupport::LoopbackServer packages;
    const std::string zip = testsupport::ZipBuilder()
                                .folder("magic_wild/")
                                .file("magic_wild/project.manifest", R"({"version":"1"})")
                                .file("magic_wild/src/ResourceData.json", R"({"aniList":[],"audioList":[]})")
                                .build();
    // Closed after the answer: the server's stop waits for no idle connection.
    packages.get("/magic_wild_update/magic_wild.zip", [zip](const httplib::Request&, httplib::Response& res) {
        res.set_header("Connection", "close");
        res.set_content(zip, "application/zip");
    });
    app::Settings::instance().set("GAME_DOWNLOAD_URL", packages.url("/"));
    enterLobby("android");
    ASSERT_FALSE(tile(1)->isResPresent());
    ASSERT_TRUE(tile(1)->getNode("dating_xiazai")->isVisible());

    tapTile(1);
    ASSERT_TRUE(tile(1)->isDownloading());
    ASSERT_TRUE(pump([&] { return !tile(1)->isDownloading(); }));
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(tile(1)->isResPresent());
    EXPECT_EQ(app::MachineDownload::readState(1), app::MachineDownload::Installed);
    EXPECT_TRUE(requestsOf("user.machineData").empty());
    // While the lobby runs, no package shadows the game's files.
    EXPECT_FALSE(onSearchPath("slots_games"));

    stage.stepFrames(2);
    tapTile(1);
    expectMachineOneEntered();
    EXPECT_TRUE(onSearchPath("slots_games/magic_wild/res/ui/"));
}

} // namespace
} // namespace logine2e

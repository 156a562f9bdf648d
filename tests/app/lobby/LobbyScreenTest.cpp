// The lobby screen: its pages of machine tiles for any number of machines,
// the new-game tile on the first page, the page indicator and arrows, the
// lobby music, and the offer popup it opens for the carousel.

#include "app/lobby/LobbyFixture.h"

#include "app/game/CommonDefine.h"
#include "app/game/ui/lobby/view/NewGameNode.h"

#include <cmath>
#include <map>

namespace lobbytest {
namespace {

using core::Value;

// Reads the layout back from the live page view, so the tests check where tiles really stand and
// not what the control planned.
class LobbyScreenTest : public LobbyFixture {
protected:
    // Page (1-based) and position of every tile, by machine id.
    struct Place {
        int page;
        double x, y;
    };
    // Call it after openLobby(), as it needs the content panel. Keyed by machine id, so the map's
    // size is the number of different machines shown.
    std::map<std::int64_t, Place> places() const {
        std::map<std::int64_t, Place> out;
        auto pageView = content()->getPageView();
        const auto& pages = pageView->getPages();
        for (std::size_t p = 0; p < pages.size(); ++p) {
            for (const auto& child : pages[p]->getChildren()) {
                // Children of other types, such as the new-game tile on the first page, fail the
                // cast and are skipped.
                if (auto cell = std::dynamic_pointer_cast<app::MachineCellNode>(child)) {
                    out[cell->getMachineId()] = {static_cast<int>(p) + 1, cell->getPositionX(), cell->getPositionY()};
                }
            }
        }
        return out;
    }
    double pageHeight() const { return content()->getPageView()->getContentSize().height; }
    engine::Vec2 marker() const { return content()->getNode("pageIndicator")->getPosition(); }
};

// The first page takes four machines from x 600, beside the new-game tile; later pages take eight
// from x 118, with columns 240 apart. Fourteen machines thus fill 4 + 8 + 2, three pages. A page
// fills its top row first, with half its tiles rounded up: the three left over from seven stand as
// 5 and 6 above, 7 below.
TEST_F(LobbyScreenTest, TilesStandInTwoRowsOfHalfTheirCountPerPage) {
    const double top = 3.0 / 4, bottom = 1.0 / 4;
    struct Case {
        int machines;
        int pages;
        // id -> page, x, share of the page height
        std::map<std::int64_t, std::tuple<int, double, double>> expected;
    };
    // The maps list only telling tiles; the size check in the loop covers the number of the rest.
    const Case cases[] = {
        {4, 1, {{1, {1, 600, top}}, {2, {1, 840, top}}, {3, {1, 600, bottom}}, {4, {1, 840, bottom}}}},
        {6, 2, {{1, {1, 600, top}}, {4, {1, 840, bottom}}, {5, {2, 118, top}}, {6, {2, 118, bottom}}}},
        {12,
         2,
         {{5, {2, 118, top}},
          {6, {2, 358, top}},
          {7, {2, 598, top}},
          {8, {2, 838, top}},
          {9, {2, 118, bottom}},
          {10, {2, 358, bottom}},
          {11, {2, 598, bottom}},
          {12, {2, 838, bottom}}}},
        {14, 3, {{12, {2, 838, bottom}}, {13, {3, 118, top}}, {14, {3, 118, bottom}}}},
        // An odd count rounds the columns up: no tile between two columns.
        {7, 2, {{5, {2, 118, top}}, {6, {2, 358, top}}, {7, {2, 118, bottom}}}},
        {1, 1, {{1, {1, 600, top}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.machines) + " machines");
        // The lobby of the previous round must go first, so that openLobby() builds a new one from
        // the table written next.
        app::Command::destroyModuleAll();
        writeMachines(plainMachines(c.machines));
        auto lobby = openLobby();
        ASSERT_TRUE(lobby);
        EXPECT_EQ(lobby->getPages(), c.pages);
        EXPECT_EQ(content()->getPageView()->getPageCount(), static_cast<std::size_t>(c.pages));
        // The page view counts from 0, while the control and Place count pages from 1.
        EXPECT_EQ(content()->getPageView()->getCurrentPageIndex(), 0);
        const auto got = places();
        EXPECT_EQ(got.size(), static_cast<std::size_t>(c.machines));
        for (const auto& [id, where] : c.expected) {
            SCOPED_TRACE("machine " + std::to_string(id));
            ASSERT_TRUE(got.count(id));
            EXPECT_EQ(got.at(id).page, std::get<0>(where));
            EXPECT_DOUBLE_EQ(got.at(id).x, std::get<1>(where));
            EXPECT_DOUBLE_EQ(got.at(id).y, pageHeight() * std::get<2>(where));
        }
        // The first page holds the new-game tile at x 360, half way up.
        auto firstPage = content()->getPageView()->getPages().front();
        // Looked up by name and then cast, so both the node's name and its type must match.
        auto frame = std::dynamic_pointer_cast<app::NewGameNode>(firstPage->getChildByName("NewGameNode"));
        ASSERT_TRUE(frame);
        EXPECT_DOUBLE_EQ(frame->getPositionX(), 360);
        EXPECT_DOUBLE_EQ(frame->getPositionY(), pageHeight() / 2);
        EXPECT_TRUE(frame->getCell());
    }
}

// The ids are out of order on purpose: sorting them would put 1, 2, 3, 5 on the first page instead
// of 9, 3, 7, 1.
TEST_F(LobbyScreenTest, PageListsFollowTheTableOrder) {
    std::vector<MachineRow> rows;
    for (std::int64_t id : {9, 3, 7, 1, 5, 2}) rows.push_back({id, "machine_" + std::to_string(id)});
    writeMachines(rows);
    auto lobby = openLobby();
    auto ids = [](const std::vector<Value>& list) {
        std::vector<std::int64_t> out;
        for (const auto& v : list) out.push_back(v.asInt());
        return out;
    };
    EXPECT_EQ(ids(lobby->getMachineConfigs(1)), (std::vector<std::int64_t>{9, 3, 7, 1}));
    EXPECT_EQ(ids(lobby->getMachineConfigs(2)), (std::vector<std::int64_t>{5, 2}));
    // Six machines fill two pages, and pages count from 1, so 3 and 0 lie just outside the range
    // on either side and give empty lists.
    EXPECT_TRUE(lobby->getMachineConfigs(3).empty());
    EXPECT_TRUE(lobby->getMachineConfigs(0).empty());
}

TEST_F(LobbyScreenTest, TheMarkerAndTheArrowsFollowTheCurrentPageWhateverTheCount) {
    writeMachines(plainMachines(14));
    openLobby();
    auto pageView = content()->getPageView();
    // Taken before any page turn; all later marker positions are measured from it.
    const engine::Vec2 first = content()->getMarkerOrigin();
    auto arrowShown = [this](const char* name) { return content()->getNode(name)->isVisible(); };
    EXPECT_EQ(marker(), first);
    EXPECT_FALSE(arrowShown("btn_left"));
    EXPECT_TRUE(arrowShown("btn_right"));
    // One dot per page, the marker over the first.
    for (int p = 1; p <= 3; ++p) {
        auto dot = content()->getNode("pageDot_" + std::to_string(p));
        ASSERT_TRUE(dot) << p;
        // Dots stand 21 apart, so the third is at first.x + 21 x 2 = first.x + 42, where the
        // marker must be on the last page.
        EXPECT_EQ(dot->getPosition(), (engine::Vec2{first.x + 21.0 * (p - 1), first.y}));
    }

    ASSERT_TRUE(stage.tap("btn_right"));
    // Time moves only when frames are stepped, so the page turn needs this half second before
    // index and marker are read.
    seconds(0.5);
    EXPECT_EQ(pageView->getCurrentPageIndex(), 1);
    EXPECT_EQ(marker(), (engine::Vec2{first.x + 21, first.y}));
    ASSERT_TRUE(stage.tap("btn_right"));
    seconds(0.5);
    EXPECT_EQ(pageView->getCurrentPageIndex(), 2);
    EXPECT_EQ(marker(), (engine::Vec2{first.x + 42, first.y}));
    EXPECT_TRUE(arrowShown("btn_left"));
    EXPECT_FALSE(arrowShown("btn_right"));

    // A drag turns the page back; the marker follows.
    const engine::Vec2 centre = engine::Stage::worldCentre(*pageView);
    // Moving the finger 600 to the right pulls the previous page in, from index 2 to 1.
    stage.drag({centre.x - 300, centre.y}, {centre.x + 300, centre.y}, 0.3);
    seconds(0.5);
    EXPECT_EQ(pageView->getCurrentPageIndex(), 1);
    EXPECT_EQ(marker(), (engine::Vec2{first.x + 21, first.y}));
    ASSERT_TRUE(stage.tap("btn_left"));
    seconds(0.5);
    EXPECT_EQ(pageView->getCurrentPageIndex(), 0);
    // After two turns forward and two back the marker must be exactly at its start, with no drift.
    EXPECT_EQ(marker(), first);
}

// Three machines fit within the first page's four places, so there is nowhere to turn to.
TEST_F(LobbyScreenTest, OnePageShowsNoArrows) {
    writeMachines(plainMachines(3));
    openLobby();
    EXPECT_FALSE(content()->getNode("btn_left")->isVisible());
    EXPECT_FALSE(content()->getNode("btn_right")->isVisible());
}

TEST_F(LobbyScreenTest, TheLobbyMusicPlaysWhileTheLobbyIsOpen) {
    openLobby();
    // Compares the whole list, so any other sound on opening would fail the test too.
    EXPECT_EQ(sounds->playedIds(), (std::vector<std::int64_t>{app::CommonDefine::AudioID::Music_Lobby_Bg}));
    EXPECT_TRUE(sounds->backend->isMusicPlaying());
    // Leaving for a machine (or the login) closes every module.
    app::Command::destroyModuleAll();
    EXPECT_FALSE(sounds->backend->isMusicPlaying());
    // One stop for the whole teardown, not one per module closed.
    EXPECT_EQ(sounds->count("stopMusic"), 1u);
}

TEST_F(LobbyScreenTest, TheBackdropCoversTheScreen) {
    openLobby();
    auto bg = stage.findByName("dating_beijing");
    ASSERT_TRUE(bg);
    const auto box = bg->getBoundingBox();
    EXPECT_LE(box.origin.x, 0);
    EXPECT_LE(box.origin.y, 0);
    // The screen is 1136 by 640. The box may reach past it on any side but must not fall short.
    EXPECT_GE(box.origin.x + box.size.width, 1136);
    EXPECT_GE(box.origin.y + box.size.height, 640);
}

TEST_F(LobbyScreenTest, ShowAdOpensTheOfferPopupWithTheOfferAndItsProducts) {
    auto lobby = openLobby();
    const Value conf = Value::record({{"ad_type", 1}});
    const Value spend = Value::list({Value::record({{"coins_id", 11}})});
    lobby->showAd(conf, spend);
    // No frames are stepped after showAd(), so the popup must be created within the call. Exactly
    // one entry also shows that opening the lobby brought up no offer by itself.
    ASSERT_EQ(standIns().size(), 1u);
    EXPECT_EQ(standIns()[0].name, "AdControl");
    EXPECT_EQ(standIns()[0].argu.get("conf"), conf);
    EXPECT_EQ(standIns()[0].argu.get("spend"), spend);
}

} // namespace
} // namespace lobbytest

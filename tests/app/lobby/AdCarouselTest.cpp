// The offer carousel on the lobby's first page and its cells: which offers
// apply on the server's UTC day, the turn timer, dots and marker (also
// after a swipe), the cells' amounts, badges and taps, defensive product
// lists, and the rebuilds and gift-2 popup after purchases.

#include "app/lobby/LobbyFixture.h"

#include "app/game/ui/lobby/view/AdContentNode.h"
#include "app/game/ui/lobby_cell/view/AdFacebook.h"
#include "app/game/ui/lobby_cell/view/AdSpecialOff.h"
#include "app/game/ui/lobby_cell/view/AdWelcomeOffer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

#include <fstream>

namespace lobbytest {
namespace {

using app::AdContentNode;
using core::Value;

// 1798675200 is 20818 whole days of 86400 s, so one second earlier already belongs to the day
// before. The stamps in the tests lean on that edge.
constexpr double kMidnight = 1798675200; // a UTC midnight
constexpr double kNoon = kMidnight + 43200;

// Offer rows as the game's, with products of the test's own: the phone
// columns differ so the platform rule shows.
const char* const kOffers = "1,1,lobby/ad_welcome.png,\"31,33,32\",41\n"
                            "2,2,lobby/ad_gift1.png,34,44\n"
                            "3,2,lobby/ad_gift2.png,35,45\n"
                            "4,3,lobby/ad_rebate.png,36,36\n"
                            "5,4,lobby/ad_fanpage.png,,\n";

// Every test starts from the tables, clock and purchase record set here. A test that needs others
// changes them before openLobby, because the pages are built from what holds at that moment.
class AdCarouselTest : public LobbyFixture {
protected:
    // The base set-up comes first, since the tables, the player record and the clock written below
    // belong to the services it prepares.
    void SetUp() override {
        LobbyFixture::SetUp();
        writeMachines(plainMachines(6));
        // coins1 is what one dollar buys at a level: 1000 at level 1, 2000 at level 2. The amounts
        // the cells are expected to show scale with it.
        writeTable("user_level", "id,level,exp,bet_id,coins1\nint,int,int,int,int\n1,1,0,1,1000\n2,2,10,1,2000\n");
        // For the offer packs the coins follow from usd rounded up to the whole dollar, times
        // coins1, times 1 + free. Pack 33 at level 1 gives 20 x 1000 x 1.5 = 30,000, and pack 41
        // gives 3 x 1000 x 3 = 9,000. Row 1 is a plain shop pack with type 0.
        writeTable("user_spend",
                   "coins_id,iap_id,oiap_id,usd,buyprice,coins,free,type\n"
                   "int,text,text,float,float,int,float,int\n"
                   "1,shop.199,,1.99,,2000,,0\n"
                   "31,welcome.499,,4.99,,1,0.5,4\n"
                   "32,welcome.999,,9.99,,1,0.5,4\n"
                   "33,welcome.1999,,19.99,,1,0.5,4\n"
                   "34,gift1.499,,4.99,,1,1.25,5\n"
                   "35,gift2.999,,9.99,,1,1.5,6\n"
                   "41,welcome.299,,2.99,,1,2.0,4\n"
                   "44,gift1.199,,1.99,,1,1.0,5\n"
                   "45,gift2.399,,3.99,,1,3.0,6\n");
        writeOffers(kOffers);
        app::TimeManager::init();
        // Noon leaves room on both sides: a stamp a few seconds back is still today, and no test
        // that starts here runs into midnight.
        app::TimeManager::syncServerTime(kNoon);
        setAct(0, 0, 0);
    }

    // Writes one table as a CSV file and then clears the loaded tables, so that a table read
    // earlier does not hide the new one. The stream is a temporary that closes at the end of its
    // own statement, which completes the file before the clearing.
    void writeTable(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(tables / "config");
        std::ofstream(tables / "config" / (name + ".csv")) << text;
        app::ConfigDataCenter::clearAll();
    }
    // Puts the column names and the column types in front, so callers pass data rows alone. The
    // two product columns are text because a welcome row holds a quoted list of ids.
    void writeOffers(const std::string& rows) {
        writeTable("dict_ad", "ad_id,ad_type,icon,coins_ios_id,coins_android_id\nint,int,text,text,text\n" + rows);
    }
    // Replaces the whole purchase record, so a call has to give all three fields again. Stamps are
    // server seconds; 0 falls on a day long gone and counts as not bought today.
    static void setAct(std::int64_t firstBuyAds, double gift1, double gift2) {
        user().set("actData", Value::record({{"firstBuyAds", firstBuyAds},
                                             {"gift1LastTimestamp", gift1},
                                             {"gift2LastTimestamp", gift2}}));
    }

    // Looked up anew on each call and null when no carousel is on the scene. The helpers below use
    // the result unchecked, so the lobby has to be open when they are called.
    std::shared_ptr<AdContentNode> carousel() const {
        return std::dynamic_pointer_cast<AdContentNode>(stage.findByName("AdContentNode"));
    }
    // The dict_ad rows of the pages, in order.
    std::vector<std::int64_t> pageRows() const {
        std::vector<std::int64_t> out;
        for (const auto& cell : carousel()->cells()) out.push_back(cell->getConf().getInt("ad_id"));
        return out;
    }
    // Null both when no page shows that dict_ad row and when its cell is of another class than T,
    // so a check on the result also proves the cell's class.
    template <typename T> std::shared_ptr<T> cellOf(std::int64_t row) const {
        for (const auto& cell : carousel()->cells()) {
            if (cell->getConf().getInt("ad_id") == row) return std::dynamic_pointer_cast<T>(cell);
        }
        return nullptr;
    }
    long page() const { return carousel()->getPageView()->getCurrentPageIndex(); }
    // The dot the marker stands on (0-based), or -1 between dots.
    long markerDot() const {
        // The positions are compared exactly, not within a tolerance: a marker that is still
        // moving, or stands a fraction off a dot, gives -1.
        const engine::Vec2 at = carousel()->getPageIndicator()->getPosition();
        const auto dots = carousel()->getDots();
        for (std::size_t i = 0; i < dots.size(); ++i) {
            if (dots[i]->getPosition() == at) return static_cast<long>(i);
        }
        return -1;
    }
    // Sends the notification of a finished purchase and steps a frame. It leaves the purchase
    // record alone, so a test first calls setAct with what the purchase changed; the rebuild reads
    // that record.
    void purchase(std::int64_t coinsId) {
        app::Notify::dispatch(app::EventNames::Notify_Purchase_Success,
                              Value::record({{"vipLevel", 0}, {"coinsId", coinsId}, {"goodsId", "x"}}));
        frames(1);
    }
    // A copy of the list of popups opened since it was last cleared. A popup that has been closed
    // stays in it, which is why the tests below count on from 1 to 2 after a destroyModule.
    std::vector<StandIn> popups() const { return standIns(); }
    // The centre of the cell's button as a point for the stage to touch. The cell's page has to be
    // the one shown, or the point lies elsewhere.
    engine::Vec2 buttonOf(const std::shared_ptr<app::AdCell>& cell) const { return centreOf(cell, "adCoinBtn"); }
};

// offerRows takes the record and the time as arguments, so the rules are checked without a lobby.
// Row 1 shows until the welcome offer is bought, row 2 unless gift 1 was bought today, row 3 when
// gift 1 was bought today and gift 2 was not, and row 5 in every case.
TEST_F(AdCarouselTest, TheOffersFollowTheServersUtcDay) {
    const double now = kMidnight + 10;
    struct Case {
        const char* what;
        Value act;
        std::vector<std::int64_t> rows;
    };
    auto act = [](std::int64_t first, double g1, double g2) {
        return Value::record({{"firstBuyAds", first}, {"gift1LastTimestamp", g1}, {"gift2LastTimestamp", g2}});
    };
    // With now at ten seconds past midnight, a stamp at kMidnight is today and one at kMidnight -
    // 1 is yesterday. The stamp a full day ahead shows that the days are compared for equality: a
    // later day is not today either, so gift 1 is offered.
    const Case cases[] = {
        {"a new player", act(0, 0, 0), {1, 2, 5}},
        {"no offer record at all", Value(), {1, 2, 5}},
        {"the welcome offer bought", act(1, 0, 0), {2, 5}},
        {"gift 1 bought at midnight", act(0, kMidnight, 0), {1, 3, 5}},
        {"gift 1 bought a second before midnight", act(0, kMidnight - 1, kMidnight + 5), {1, 2, 5}},
        {"both gifts bought today", act(0, kMidnight, kMidnight + 5), {1, 5}},
        {"everything bought today", act(1, kMidnight, kMidnight + 5), {5}},
        {"gift 2 bought yesterday, gift 1 today", act(1, kMidnight + 1, kMidnight - 1), {3, 5}},
        {"a stamp on a later day", act(1, kMidnight + 86400, 0), {2, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AdContentNode::offerRows(c.act, now), c.rows);
    }
}

TEST_F(AdCarouselTest, ANewPlayerSeesThreePagesWithADotEachAndTheMarkerOnTheFirst) {
    openLobby();
    auto ads = carousel();
    ASSERT_TRUE(ads);
    EXPECT_EQ(pageRows(), (std::vector<std::int64_t>{1, 2, 5}));
    EXPECT_TRUE(cellOf<app::AdWelcomeOffer>(1));
    EXPECT_TRUE(cellOf<app::AdSpecialOff>(2));
    EXPECT_TRUE(cellOf<app::AdFacebook>(5));
    EXPECT_EQ(ads->getCellsCount(), 3);
    EXPECT_EQ(page(), 0);
    const auto dots = ads->getDots();
    ASSERT_EQ(dots.size(), 3u);
    // The row of dots starts at the middle of the page view and runs right in steps of 21: half,
    // half + 21 and half + 42 for three pages.
    const double half = ads->getPageView()->getContentSize().width / 2;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        EXPECT_EQ(dots[i]->getPosition(), (engine::Vec2{half + 21.0 * static_cast<double>(i), 20}));
        // The dots hang beside the page view, not inside it, so they stay put while the pages
        // scroll.
        EXPECT_EQ(dots[i]->getParent(), ads->getPageView()->getParent());
    }
    EXPECT_EQ(markerDot(), 0);
    // Beside the machine tiles and the new-game tile, not over them.
    const auto box = [](const engine::Node& n) { return engine::Stage::worldCentre(n); };
    // Taking 110 to each side of both centres, the carousel's right edge may touch the left edge
    // of the new-game tile; the 1 is slack for that contact.
    EXPECT_LT(box(*ads).x + 110, box(*newGame()).x - 110 + 1);
}

TEST_F(AdCarouselTest, TheDayIsJudgedAtABuildSoMidnightChangesThePagesAtTheNextBuild) {
    // Five seconds to midnight: gift 1, stamped five seconds before that, was bought today, so the
    // first build shows gift 2 in its place.
    app::TimeManager::syncServerTime(kMidnight - 5);
    setAct(1, kMidnight - 10, 0); // gift 1 bought a moment before midnight
    openLobby();
    EXPECT_EQ(pageRows(), (std::vector<std::int64_t>{3, 5}));
    seconds(10); // past midnight with the lobby open
    // Makes sure the clock really crossed midnight; without it the unchanged pages below would
    // prove nothing.
    EXPECT_GT(app::TimeManager::getServerTime(), kMidnight);
    EXPECT_EQ(pageRows(), (std::vector<std::int64_t>{3, 5}));
    // The account switch rebuilds: a new day offers gift 1 again.
    app::Notify::dispatch(app::EventNames::Notify_FBInfo_Update);
    EXPECT_EQ(pageRows(), (std::vector<std::int64_t>{2, 5}));
    // The dots are checked along with the pages, because a rebuild that added new dots to the old
    // ones would leave four.
    EXPECT_EQ(carousel()->getDots().size(), 2u);
    EXPECT_EQ(markerDot(), 0);
}

TEST_F(AdCarouselTest, TheTimerTurnsEveryFiveSecondsAndWrapsWithTheMarkerOnThePage) {
    openLobby();
    // Stopping 0.1 s short of the first turn shifts the later checks too: they fall at 9.9, 14.9,
    // 19.9 and 24.9 s, each 4.9 s after a turn, when the scroll has ended.
    seconds(4.9);
    EXPECT_EQ(page(), 0);
    const long expected[] = {1, 2, 0, 1};
    for (const long p : expected) {
        seconds(5);
        EXPECT_EQ(page(), p);
        EXPECT_EQ(markerDot(), p);
    }

    // A single page stays where it is.
    app::Command::destroyModuleAll();
    // Both gifts bought today and the welcome offer gone leave the fan page alone. The record is
    // set after the old lobby is gone and before the new one is built.
    setAct(1, kNoon - 10, kNoon - 5);
    openLobby();
    ASSERT_EQ(pageRows(), (std::vector<std::int64_t>{5}));
    // Long enough for two turns to fall due, neither of which may move the page or the marker.
    seconds(11);
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(markerDot(), 0);
}

TEST_F(AdCarouselTest, TheMarkerStaysOnThePageAfterASwipeAndTheTimerGoesOnFromThere) {
    openLobby();
    auto ads = carousel();
    const engine::Vec2 at = engine::Stage::worldCentre(*ads->getPageView());
    // A drag to the left, with a negative dx, brings the next page. The half second afterwards
    // lets the page view settle before page and marker are read.
    auto swipe = [&](double dx) {
        stage.drag(at, {at.x + dx, at.y}, 0.2);
        seconds(0.5);
    };
    swipe(-150); // to the second page
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(markerDot(), 1);
    // The carousel sits inside a page view of the lobby, so a swipe on it must not turn the outer
    // one as well.
    EXPECT_EQ(content()->getPageView()->getCurrentPageIndex(), 0) << "the lobby's own pages stay";
    swipe(-150);
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(markerDot(), 2);
    swipe(150);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(markerDot(), 1);
    // The timer, 5 s from the build, turns on from the page shown.
    seconds(5 - 1.5 + 0.1);
    // The three swipes of about 0.7 s each and this wait come to some 5.7 s since the build: one
    // turn has happened, from page 1 where the last swipe ended to page 2.
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(markerDot(), 2);
    seconds(5);
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(markerDot(), 0);
}

TEST_F(AdCarouselTest, TheCellsShowTheirOffersCoinsAtThePlayersLevel) {
    openLobby();
    auto welcome = cellOf<app::AdWelcomeOffer>(1);
    auto gift1 = cellOf<app::AdSpecialOff>(2);
    ASSERT_TRUE(welcome && gift1);
    // The dearest welcome pack: $20 x 1000 and its 50 % bonus.
    EXPECT_EQ(textIn(welcome, "newPriceLabel"), "30,000");
    // The old price is the same amount without its bonus: 20 x 1000.
    EXPECT_EQ(textIn(welcome, "oldPriceLabel"), "20,000");
    // Gift 1: $5 x 1000 with a bonus of 1.25 and its badge.
    EXPECT_EQ(textIn(gift1, "newPriceLabel"), "11,250");
    EXPECT_EQ(textIn(gift1, "oldPriceLabel"), "5,000");
    // The label keeps the exact price, while the coins were reckoned from 5 dollars.
    EXPECT_EQ(textIn(gift1, "usdLabel"), "$ 4.99");
    auto badge = std::dynamic_pointer_cast<engine::Sprite>(gift1->getNode("specialOffSprite"));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->getFileName(), "ad/youhui_1.png");

    // A level-up while the lobby is open changes nothing until a build.
    user().set("level", 2);
    // Six seconds include a turn of the timer, so turning pages does not work out the amounts
    // again either.
    seconds(6);
    EXPECT_EQ(textIn(welcome, "newPriceLabel"), "30,000");
    app::Notify::dispatch(app::EventNames::Notify_FBInfo_Update);
    // 20 x 2000 x 1.5 at level 2. The cell is fetched again because the rebuild made new ones and
    // welcome still holds the old.
    EXPECT_EQ(textIn(cellOf<app::AdWelcomeOffer>(1), "newPriceLabel"), "60,000");
}

TEST_F(AdCarouselTest, ATapOpensTheOfferPopupWithTheProductsOfThePlatformsColumn) {
    struct Case {
        const char* platform;
        std::vector<std::int64_t> welcomePacks;
        std::int64_t gift1;
        const char* welcomeCoins;
    };
    // The ios column lists 31,33,32 but the popup gets 33, 32, 31: dearest first, which is also
    // the pack whose coins the cell shows. On android the welcome offer is the single pack 41,
    // still handed over as a list.
    const Case cases[] = {
        {"ios", {33, 32, 31}, 34, "30,000"},
        {"mac", {33, 32, 31}, 34, "30,000"},
        // The desktop shows the offers as a phone; its store refuses them.
        {"linux", {33, 32, 31}, 34, "30,000"},
        {"android", {41}, 44, "9,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        // The last case's lobby goes first and the platform is set before the next one opens,
        // since the product column is chosen while the cells are built.
        app::Command::destroyModuleAll();
        standIns().clear();
        app::Settings::instance().set("platform", c.platform);
        openLobby();
        auto welcome = cellOf<app::AdWelcomeOffer>(1);
        ASSERT_TRUE(welcome);
        EXPECT_EQ(textIn(welcome, "newPriceLabel"), c.welcomeCoins);
        stage.tap(buttonOf(welcome));
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_EQ(popups()[0].name, "AdControl");
        EXPECT_EQ(popups()[0].argu.get("conf").getInt("ad_id"), 1);
        std::vector<std::int64_t> got;
        for (const auto& pack : popups()[0].argu.get("spend").items()) got.push_back(pack.getInt("coins_id"));
        EXPECT_EQ(got, c.welcomePacks);

        // The popup is closed before the next tap, so that it cannot stand between the touch and
        // the carousel.
        app::Command::destroyModule("AdControl");
        seconds(5.5); // the gift-1 page
        stage.tap(buttonOf(cellOf<app::AdSpecialOff>(2)));
        ASSERT_EQ(popups().size(), 2u);
        EXPECT_EQ(popups()[1].argu.get("conf").getInt("ad_id"), 2);
        // A gift hands its popup one product record, where the welcome offer hands over a list of
        // them.
        EXPECT_EQ(popups()[1].argu.get("spend").getInt("coins_id"), c.gift1);
    }
}

TEST_F(AdCarouselTest, OnlyAShortTouchOfItsOwnOnACellIsATap) {
    openLobby();
    auto welcome = cellOf<app::AdWelcomeOffer>(1);
    const engine::Vec2 at = buttonOf(welcome);
    struct Case {
        const char* what;
        double dx, dy;
        bool opens;
    };
    // The squared distances are 49, 50 and 64, so the limit lies above 50 and no higher than 64.
    // The diagonal case shows that both axes count together.
    const Case cases[] = {
        {"7 units", 7, 0, true},
        {"5 and 5 (50 squared)", 5, 5, true},
        {"8 units", 0, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standIns().clear();
        app::Command::destroyModule("AdControl");
        stage.drag(at, {at.x + c.dx, at.y + c.dy}, 0.05);
        frames(1);
        EXPECT_EQ(popups().size(), c.opens ? 1u : 0u);
    }
    app::Command::destroyModule("AdControl");
    standIns().clear();

    // Under the touch lock nothing reacts, and a release whose press the
    // lock kept from the cell is no tap either.
    app::Command::lockTouchEvent(1);
    stage.tap(at);
    auto& scheduler = engine::Director::getInstance().getScheduler();
    // The lock goes 0.05 s into a press of 0.2 s, so the cell misses the press but could receive
    // the release.
    scheduler.scheduleOnce([] { app::Command::lockTouchEvent(0); }, 0.05);
    stage.press(at, 0.2);
    frames(1);
    EXPECT_TRUE(popups().empty());
    // Confirms that the scheduled unlock did run; had the lock stayed, the empty list above would
    // say nothing about the release.
    EXPECT_FALSE(app::Command::isTouchLocked());
}

TEST_F(AdCarouselTest, TheFanPageCellOpensTheFanPage) {
    app::Settings::instance().set("FACEBOOK_FANS_URL", "https://fans.example/page");
    // Leaves the fan page as the single page, so its button is in view without waiting for the
    // timer.
    setAct(1, kNoon - 10, kNoon - 5);
    openLobby();
    auto fan = cellOf<app::AdFacebook>(5);
    ASSERT_TRUE(fan);
    stage.tap(buttonOf(fan));
    const auto calls = fake->callsNamed("openUrlWithBrower");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.at(0), Value("https://fans.example/page"));
    EXPECT_TRUE(popups().empty());
}

TEST_F(AdCarouselTest, ProductIdsThatNameNoProductAreSkippedWithALogLine) {
    // From the list of row 1 only 33 and 31 survive: the empty piece, abc and the unknown 999 drop
    // out, and the blank before 31 does no harm. Row 2 has x7 alone and so nothing left to sell.
    writeOffers("1,1,lobby/ad_welcome.png,\"33,,abc,999, 31,\",41\n"
                "2,2,lobby/ad_gift1.png,x7,44\n"
                "3,2,lobby/ad_gift2.png,35,45\n"
                "5,4,lobby/ad_fanpage.png,,\n");
    openLobby();
    // Gift 1 names nothing it could sell: no page.
    EXPECT_EQ(pageRows(), (std::vector<std::int64_t>{1, 5}));
    auto welcome = cellOf<app::AdWelcomeOffer>(1);
    ASSERT_TRUE(welcome);
    std::vector<std::int64_t> packs;
    for (const auto& pack : welcome->getSpendConfList().items()) packs.push_back(pack.getInt("coins_id"));
    EXPECT_EQ(packs, (std::vector<std::int64_t>{33, 31}));
    EXPECT_EQ(textIn(welcome, "newPriceLabel"), "30,000");
    // Each skipped id appears in the log in quotes, which makes even the empty one findable.
    for (const char* piece : {"\"\"", "\"abc\"", "\"999\"", "\"x7\""}) EXPECT_TRUE(log.contains(piece)) << piece;
    EXPECT_EQ(carousel()->getDots().size(), 2u);
}

TEST_F(AdCarouselTest, PurchasesOfOfferPacksRebuildThePages) {
    openLobby();
    // Keeps the cells themselves, so the comparison after the two purchases fails even if a
    // rebuild had produced the same rows.
    const auto before = carousel()->cells();
    // A plain shop pack and a product the tables do not know change nothing.
    purchase(1);
    // 777 is in no row of user_spend, so the lookup behind the notification has to cope with
    // finding no product.
    purchase(777);
    EXPECT_EQ(carousel()->cells(), before);

    // The welcome offer: its confirmation has set firstBuyAds.
    setAct(1, 0, 0);
    purchase(33);
    EXPECT_EQ(pageRows(), (std::vector<std::int64_t>{2, 5}));
    EXPECT_EQ(carousel()->getDots().size(), 2u);
    EXPECT_EQ(markerDot(), 0);
    // The welcome offer brings no popup after it; that belongs to gift 1.
    EXPECT_TRUE(popups().empty());
    // The timer keeps its rhythm and wraps after the second page.
    seconds(5);
    EXPECT_EQ(page(), 1);
    seconds(5);
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(markerDot(), 0);

    // Gift 1: gift 2 takes its place and its popup is asked for.
    setAct(1, app::TimeManager::getServerTime(), 0);
    purchase(34);
    EXPECT_EQ(pageRows(), (std::vector<std::int64_t>{3, 5}));
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0].name, "AdControl");
    EXPECT_EQ(popups()[0].argu.get("conf").getInt("ad_id"), 3);
    EXPECT_EQ(popups()[0].argu.get("spend").getInt("coins_id"), 35);
    // Gift 2 at level 1: 10 x 1000 x 2.5.
    EXPECT_EQ(textIn(cellOf<app::AdSpecialOff>(3), "newPriceLabel"), "25,000");
}

TEST_F(AdCarouselTest, TheGiftTwoPopupWaitsForTheOfferPopupThatSoldGiftOne) {
    openLobby();
    // An offer popup is already open when gift 1 is paid for, so the gift-2 popup may not be
    // opened on top of it at once.
    app::Command::createModule("AdControl", Value::record({{"conf", 2}}));
    ASSERT_EQ(popups().size(), 1u);
    setAct(0, kNoon, 0);
    purchase(34);
    EXPECT_TRUE(carousel()->isGift2Waiting());
    seconds(2.5); // the payout of the popup that sold gift 1
    EXPECT_EQ(popups().size(), 1u);
    app::Command::destroyModule("AdControl");
    // The waiting request is served on a frame after the popup has closed, not within
    // destroyModule.
    frames(2);
    ASSERT_EQ(popups().size(), 2u);
    EXPECT_EQ(popups()[1].argu.get("conf").getInt("ad_id"), 3);
    EXPECT_EQ(popups()[1].argu.get("spend").getInt("coins_id"), 35);
    EXPECT_FALSE(carousel()->isGift2Waiting());

    // A request whose gift 2 is gone by the time the popup closes lapses.
    app::Command::destroyModule("AdControl");
    standIns().clear();
    app::Command::createModule("AdControl");
    purchase(34);
    // Gift 2 gets a stamp of today after the request began to wait. The record is judged again
    // when the popup closes, so the one popup counted below is the one the test opened itself.
    setAct(0, kNoon, kNoon + 1);
    app::Command::destroyModule("AdControl");
    frames(2);
    EXPECT_EQ(popups().size(), 1u);

    // Leaving the lobby drops a waiting request.
    standIns().clear();
    setAct(0, kNoon, 0);
    app::Command::createModule("AdControl");
    purchase(34);
    // The lobby goes while the offer popup is still open, so its later closing finds no carousel
    // to open gift 2.
    app::Command::destroyModule("LobbyControl");
    frames(1);
    app::Command::destroyModule("AdControl");
    frames(2);
    EXPECT_EQ(popups().size(), 1u);
}

} // namespace
} // namespace lobbytest

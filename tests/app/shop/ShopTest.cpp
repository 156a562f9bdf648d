// The coin shop: its list from the server's products and the welcome
// offer, the default selection, the purchase and its payout, the discount
// pack on closing, and what it leaves alone (confirmations of others).

#include "app/shop/ShopFixture.h"

#include "app/data/ConfigDataCenter.h"
#include "app/network/NetworkDelegate.h"

#include <algorithm>

namespace shoptest {
namespace {

using app::ShopControl;

// One frame of the clock. Checks around a delay stop two frames short of it and then run three
// more, which leaves room for a deadline that falls between frames.
constexpr double kFrame = 1.0 / 60;

// An ASSERT in these void helpers ends the helper, not the test, so a test runs on after a tap
// that failed.
class ShopTest : public ShopFixture {
protected:
    // Five server products, listed out of order: sorted they are 2, 4, 3, 6, 1.
    static Value fiveProducts() {
        // The bonuses give totals used below, at 1,000 coins per dollar: product 2 pays 5,000 x
        // 1.1 = 5,500, product 3 pays 10,000 x 1.2 = 12,000 and product 4 pays 20,000 x 1.3 =
        // 26,000.
        return list({product(1, 10, 1.99), product(2, 50, 4.99, 0.1), product(3, 30, 9.99, 0.2),
                     product(4, 40, 19.99, 0.3), product(6, 20, 99.99, 1.0)});
    }
    void setFirstBuyAds(std::int64_t n) { user().actData().set("firstBuyAds", n); }
    void tapRow(std::int64_t coinsId) {
        for (const auto& row : rows()) {
            if (row->getProdInfo().getInt("coins_id") == coinsId) {
                ASSERT_TRUE(stage.tap(*row->getNode("cellTouch")));
                frames(1);
                return;
            }
        }
        ADD_FAILURE() << "no row " << coinsId;
    }
    void tapBuy() {
        ASSERT_TRUE(stage.tap("buyBtn"));
        frames(1);
    }
};

// Before a first purchase, the first three server products by falling sort stand above welcome
// rows 13, 12 and 11, so 6 and 1 drop out; a list of two is kept whole. After a purchase all five
// are listed, without welcome rows.
TEST_F(ShopTest, TheListIsTheServersProductsBySortWithTheWelcomeOfferUntilAFirstPurchase) {
    struct Case {
        const char* what;
        std::int64_t firstBuyAds;
        Value products;
        std::vector<std::int64_t> rows;
    } cases[] = {
        {"no purchase yet", 0, fiveProducts(), {2, 4, 3, 13, 12, 11}},
        {"no purchase yet, two products",
         0,
         list({product(1, 10, 1.99), product(2, 50, 4.99)}),
         {2, 1, 13, 12, 11}},
        {"bought before", 1, fiveProducts(), {2, 4, 3, 6, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setFirstBuyAds(c.firstBuyAds);
        openShop(c.products);
        EXPECT_EQ(rowIds(), c.rows);
        const auto all = rows();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Value p = all[i]->getProdInfo();
            EXPECT_DOUBLE_EQ(all[i]->getPositionY(), all[0]->getPositionY() - 72.0 * static_cast<double>(i));
            EXPECT_EQ(p.getString("iapProductId"), p.getString("iap_id"));
            if (p.getInt("type") == 4) {
                // Coin pictures 3, 2, 1 from the dearest, which is the offer's top.
                EXPECT_EQ(p.getInt("icon"), p.getInt("coins_id") - 10); // 13 -> 3, 12 -> 2, 11 -> 1
                EXPECT_EQ(p.get("maxCoins").truthy(), p.getInt("coins_id") == 13);
                EXPECT_EQ(p.getString("presentedCoint"), "200%");
            }
        }
        app::Command::destroyModule("ShopControl");
        frames(1);
    }
    // The welcome rows are copies: the table's rows are as they were.
    const Value row = app::ConfigDataCenter::getData("user_spend", 13);
    // Opening the shop puts these keys into the records its rows hold. Without the copy they would
    // stay in the table and be found there by its next reader.
    for (const char* key : {"icon", "maxCoins", "adId", "presentedCoint", "iapProductId", "timeLeft"}) {
        EXPECT_FALSE(row.has(key)) << key;
    }
}

// In a double, 0.29 x 100 is 28.999999999999996 and 0.57 x 100 is also just under 57, so cutting
// off the fraction would show 28% and 56%. A product without a bonus shows 0%.
TEST_F(ShopTest, EveryProductGetsItsBonusAsAWholePercent) {
    setFirstBuyAds(1);
    openShop(list({product(1, 40, 1.99), product(2, 30, 4.99, 0.29), product(3, 20, 9.99, 0.57),
                   product(4, 10, 19.99, 0.5)}));
    std::vector<std::string> texts;
    for (const auto& row : rows())
        texts.push_back(textIn(row, "discountLabel"));
    EXPECT_EQ(texts, (std::vector<std::string>{"0%", "29%", "57%", "50%"}));
}

TEST_F(ShopTest, TheFirstRowOnSaleIsSelectedElseTheFirstAndATapSelectsItsRow) {
    setFirstBuyAds(1);
    openShop(fiveProducts());
    EXPECT_EQ(selectedIds(), std::vector<std::int64_t>{2});
    EXPECT_EQ(shop()->getCoinsId(), 2);
    EXPECT_EQ(shop()->getGoodsId(), "store.2");
    EXPECT_EQ(shop()->getTotalCoins(), 5500); // $5 x 1000 x 1.1
    EXPECT_EQ(text("descLabel"), "Get 499 Vip Points");

    tapRow(4);
    EXPECT_EQ(selectedIds(), std::vector<std::int64_t>{4});
    // The points are the list price in cents. 19.99 x 100 falls just below 1,999 in a double, so
    // this number too has to be rounded, not cut.
    EXPECT_EQ(text("descLabel"), "Get 1999 Vip Points");
    EXPECT_EQ(shop()->getTotalCoins(), 26000);
    app::Command::destroyModule("ShopControl");
    frames(1);

    // A product on sale further down is the default, its points by its list price.
    Value products = fiveProducts();
    // Sort 5 puts it at the bottom, so it is selected for its sale and not its place. The total is
    // 50 x 1,000 x 1.5 = 75,000: the sale price does not lower the coins.
    products.push(product(5, 5, 49.99, 0.5, 0, 39.99));
    openShop(products);
    EXPECT_EQ(selectedIds(), std::vector<std::int64_t>{5});
    EXPECT_EQ(text("descLabel"), "Get 4999 Vip Points");
    EXPECT_EQ(shop()->getTotalCoins(), 75000);
}

TEST_F(ShopTest, AnEmptyListShowsTheWindowAndTheBuyButtonDoesNothing) {
    openShop(list({}));
    // Welcome products only, as no purchase was made yet; then none at all.
    EXPECT_EQ(rowIds(), (std::vector<std::int64_t>{13, 12, 11}));
    app::Command::destroyModule("ShopControl");
    frames(1);
    setFirstBuyAds(1);
    openShop(list({}));
    EXPECT_TRUE(rows().empty());
    tapBuy();
    EXPECT_TRUE(recharges().empty());
}

TEST_F(ShopTest, AFailedListRequestClosesTheShop) {
    for (const char* reason : {app::NetworkDelegate::kReasonError, app::NetworkDelegate::kReasonRefused,
                               app::NetworkDelegate::kReasonConnection}) {
        SCOPED_TRACE(reason);
        // openShop would answer the request, so the module is created directly and its request,
        // the latest one recorded, is left open to fail.
        ASSERT_TRUE(app::Command::createModule("ShopControl"));
        link->failWith(indexOf(link->named(ShopControl::kAction).back()), reason);
        frames(1);
        EXPECT_FALSE(shop()) << "no frame is left that nothing closes";
    }
}

// Times count from the confirmation: touch is locked at once, and at 1.5 s the coins fly and the
// lock goes. The confirmed balance of 6,500 is the fixture's 1,000 gold plus the row's 5,500.
TEST_F(ShopTest, ANonVipPurchaseFliesTheRowsCoinsAndFreesTheScreenAt1_5s) {
    setFirstBuyAds(1);
    openShop(fiveProducts());
    tapBuy(); // the default row, untouched
    ASSERT_EQ(recharges().size(), 1u);
    EXPECT_EQ(recharges()[0].at(1), Value("store.2"));
    EXPECT_EQ(recharges()[0].at(2), Value(4.99));
    // The level before the purchase decides: it rises to 1 with it.
    const double at =
        confirm(Value::record({{"errcode", 0}, {"gold", 6500}, {"vipLevel", 1}, {"vipExp", 499}}));
    EXPECT_TRUE(shop()->getIsShopBuy());
    EXPECT_TRUE(app::Command::isTouchLocked());
    seconds(1.5 - 2 * kFrame);
    EXPECT_TRUE(app::Command::isTouchLocked());
    EXPECT_TRUE(named(app::EventNames::Notify_Fly_Coins, at).empty());
    seconds(3 * kFrame);
    EXPECT_FALSE(app::Command::isTouchLocked());
    const auto flies = named(app::EventNames::Notify_Fly_Coins, at);
    ASSERT_EQ(flies.size(), 1u);
    EXPECT_NEAR(flies[0].at, 1.5, 2 * kFrame);
    EXPECT_EQ(flies[0].data.get("gold"), Value(5500));
    // The top bar then lands on the balance the server confirmed.
    seconds(1.5);
    EXPECT_EQ(goldText(), "6,500");
    EXPECT_FALSE(extraCoins());
    EXPECT_TRUE(shop()) << "the shop stays open";
}

// For a player who was a VIP before buying, the coins still fly at 1.5 s, but the lock holds until
// the extra coins open at 2.5 s.
TEST_F(ShopTest, AVipPurchaseOpensTheExtraCoinsAt2_5s) {
    setFirstBuyAds(1);
    user().set("vipLevel", 2);
    openShop(fiveProducts());
    EXPECT_EQ(pictureOf(shop()->getPanel()->getNode("vipSprite")), "vip/vip_vip_2.png");
    EXPECT_EQ(textIn(shop()->getPanel(), "levelLabel"), "1");
    tapRow(3);
    tapBuy();
    // 14,200 is 1,000 held, 12,000 bought and 1,200 extra: the confirmed balance already includes
    // the coins that the popup announces later.
    const double at = confirm(Value::record({{"errcode", 0}, {"gold", 14200}}));
    seconds(2.5 - 2 * kFrame);
    const auto flies = named(app::EventNames::Notify_Fly_Coins, at);
    ASSERT_EQ(flies.size(), 1u);
    EXPECT_NEAR(flies[0].at, 1.5, 2 * kFrame);
    EXPECT_EQ(flies[0].data.get("gold"), Value(12000)); // $10 x 1000 x 1.2
    // The extra-coin popup has the top bar catch up, on its OK.
    EXPECT_TRUE(named(app::EventNames::Notify_UserInfo_Update, at).empty());
    EXPECT_TRUE(app::Command::isTouchLocked());
    EXPECT_FALSE(extraCoins());
    seconds(3 * kFrame);
    EXPECT_FALSE(app::Command::isTouchLocked());
    ASSERT_TRUE(extraCoins());
    // Row 3 of the table: 10,000 coins x (1 + 0.2) x its "slver" factor 0.1.
    EXPECT_EQ(textIn(extraCoins()->getPanel(), "goldLabel"), "1,200");
    EXPECT_EQ(pictureOf(extraCoins()->getPanel()->getNode("vipSprite")), "vip/vip_2.png");
    EXPECT_TRUE(shop());
}

// The reply turns firstBuyAds to 1 and the list is rebuilt at once, which removes the row just
// bought. The selection cannot stay on 11, so it moves to the default row, along with the goods id
// and the points text.
TEST_F(ShopTest, AFirstWelcomePurchaseTakesTheOfferAwayAndTheSelectionToAListedProduct) {
    openShop(fiveProducts());
    tapRow(11); // $0.99, bonus 2.0: 3,000 coins
    EXPECT_EQ(shop()->getTotalCoins(), 3000);
    tapBuy();
    const double at =
        confirm(Value::record({{"errcode", 0}, {"actData", Value::record({{"firstBuyAds", 1}})}}));
    EXPECT_EQ(rowIds(), (std::vector<std::int64_t>{2, 4, 3, 6, 1}));
    EXPECT_EQ(selectedIds(), std::vector<std::int64_t>{2});
    EXPECT_EQ(shop()->getCoinsId(), 2);
    EXPECT_EQ(shop()->getGoodsId(), "store.2");
    EXPECT_EQ(text("descLabel"), "Get 499 Vip Points");
    // By the time the coins fly, the selection is product 2, worth 5,500. The flight must still
    // carry 3,000, so the payout has to remember the row bought and not ask the selection.
    seconds(2);
    const auto flies = named(app::EventNames::Notify_Fly_Coins, at);
    ASSERT_EQ(flies.size(), 1u);
    EXPECT_EQ(flies[0].data.get("gold"), Value(3000)) << "the coins of the row bought";
    // The next press buys a product the shop lists.
    tapBuy();
    ASSERT_EQ(recharges().size(), 2u);
    EXPECT_EQ(recharges()[1].at(1), Value("store.2"));
}

TEST_F(ShopTest, ThePriceAskedIsThePriceTheRowShows) {
    // The zone has to last through both openings: the sale's dates are written in it here and read
    // back by the rows.
    engine::ScopedTimeZone zone(engine::ScopedTimeZone::fixedOffset(0));
    setFirstBuyAds(1);
    auto sale = [](double endsIn) {
        Value p = product(5, 50, 49.99, 0.5, 1, 39.99);
        p.set("oiap_id", "store.5.full");
        p.set("start",
              engine::Calendar::formatLocal("%Y-%m-%d %H:%M:%S", static_cast<std::int64_t>(kNoon) - 3600));
        p.set("end",
              engine::Calendar::formatLocal("%Y-%m-%d %H:%M:%S", static_cast<std::int64_t>(kNoon + endsIn)));
        return p;
    };
    // Running: the sale's product at the sale price (the store declines it).
    openShop(list({sale(3600)}));
    EXPECT_EQ(text("newPriceLabel"), "$39.99");
    // The declined store call ends the first purchase, so the second press below does not meet one
    // that is still running.
    fake->queueAnswer("recharge", {{"Notify_Recharge_Failed", {}}});
    tapBuy();
    ASSERT_EQ(recharges().size(), 1u);
    EXPECT_EQ(recharges()[0].at(1), Value("store.5"));
    EXPECT_EQ(recharges()[0].at(2), Value(39.99));
    app::Command::destroyModule("ShopControl");
    frames(2);

    // Over: the list price's product at the list price, as the row shows.
    openShop(list({sale(-60)}));
    EXPECT_EQ(text("oldPriceLabel"), "$49.99");
    EXPECT_FALSE(visible(rows()[0], "newPriceNode"));
    tapBuy();
    ASSERT_EQ(recharges().size(), 2u);
    EXPECT_EQ(recharges()[1].at(1), Value("store.5.full"));
    EXPECT_EQ(recharges()[1].at(2), Value(49.99));
    EXPECT_EQ(shop()->getGoodsId(), "store.5") << "the selection keeps its key";
}

// The UTC calendar day counts, not the hours gone by: 11 h before noon is 01:00 of the same day,
// 13 h before is 23:00 of the day before. Zero and no value both count as never bought.
TEST_F(ShopTest, TheDiscountPackIsOfferedOnClosingWithoutAPurchaseOncePerUtcDay) {
    struct Case {
        const char* what;
        Value lastBought;
        bool offered;
    } cases[] = {
        {"never bought", 0, true},
        {"no record of it", Value(), true},
        {"bought this UTC day", kNoon - 11 * 3600, false},
        {"bought the UTC day before", kNoon - 13 * 3600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user().actData().set("shopRebateLastTimestamp", c.lastBought);
        openShop(fiveProducts());
        ASSERT_TRUE(stage.tap(*shop()->getPanel()->getNode("closeBtn")));
        frames(2);
        EXPECT_FALSE(shop());
        EXPECT_EQ(static_cast<bool>(offer()), c.offered);
        if (offer()) {
            EXPECT_EQ(offer()->adType(), app::AdControl::MegaDeal);
            EXPECT_EQ(offer()->getConf().getInt("ad_id"), 4);
            EXPECT_EQ(offer()->getSpend().getInt("coins_id"), 23);
        }
        // The offer opened on closing has to go as well, or offer() would find it in the next
        // round. openShop opens the top bar again if it is gone.
        app::Command::destroyModuleAll();
        frames(1);
    }
}

// The fixture's shopRebateLastTimestamp of 0 would allow the pack, and the reply brings no new
// one, so it is the purchase in this opening that holds the offer back.
TEST_F(ShopTest, NoDiscountPackAfterAPurchaseInThisOpening) {
    setFirstBuyAds(1);
    openShop(fiveProducts());
    tapBuy();
    confirm();
    seconds(2);
    ASSERT_FALSE(app::Command::isTouchLocked());
    ASSERT_TRUE(stage.tap(*shop()->getPanel()->getNode("closeBtn")));
    frames(2);
    EXPECT_FALSE(shop());
    EXPECT_FALSE(offer());
}

// The first announcement names the very product selected, coins id 2 and store.2, and still must
// not count: matching goods are not enough without a purchase of the shop's own under way. VIP
// level 2 makes a wrong claim show as an extra-coin popup too.
TEST_F(ShopTest, ConfirmationsOfOtherPurchasesAreLeftAlone) {
    setFirstBuyAds(1);
    user().set("vipLevel", 2);
    openShop(fiveProducts());
    const Value before = shop()->getProductList();

    // One that comes without a purchase of the shop's own.
    app::Notify::dispatch(
        app::EventNames::Notify_Purchase_Success,
        Value::record({{"vipLevel", 2}, {"coinsId", 2}, {"goodsId", "store.2"}, {"orderId", "old"}}));
    // Another screen's purchase (the piggy bank's), confirmed while the shop is open.
    pay().buy(32, "slots.piggy.299");
    confirm();
    seconds(3);
    EXPECT_EQ(named(app::EventNames::Notify_Purchase_Success).size(), 2u);
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_TRUE(named(app::EventNames::Notify_Fly_Coins).empty());
    EXPECT_FALSE(extraCoins());
    EXPECT_FALSE(shop()->getIsShopBuy());
    EXPECT_TRUE(shop()->getProductList().sameAs(before)) << "not rebuilt";

    // The shop's own counts, once: the same announcement again is late.
    tapBuy();
    const double at = confirm();
    seconds(3);
    const Value own = named(app::EventNames::Notify_Purchase_Success, at).at(0).data;
    EXPECT_EQ(named(app::EventNames::Notify_Fly_Coins, at).size(), 1u);
    // Closes the popup of the real purchase, so that one found later could come from the repeat
    // alone.
    app::Command::destroyModule("ExtraCoinControl");
    frames(1);
    app::Notify::dispatch(app::EventNames::Notify_Purchase_Success, own);
    seconds(3);
    EXPECT_EQ(named(app::EventNames::Notify_Fly_Coins, at).size(), 1u);
    EXPECT_FALSE(extraCoins());
    EXPECT_FALSE(app::Command::isTouchLocked());
}

// The running purchase turns the press away, so there is one store call. If the shop noted the
// press as its own, it would take the other order's confirmation for it and fly coins for a row
// that was not bought.
TEST_F(ShopTest, APressWhileAnotherPurchaseRunsClaimsNothing) {
    setFirstBuyAds(1);
    openShop(fiveProducts());
    pay().buy(32, "slots.piggy.299");
    tapBuy(); // "Please wait a moment."
    EXPECT_EQ(recharges().size(), 1u);
    confirm();
    seconds(3);
    EXPECT_TRUE(named(app::EventNames::Notify_Fly_Coins).empty());
    EXPECT_FALSE(shop()->getIsShopBuy());
}

// Closing 1 s after the confirmation comes before both the flight at 1.5 s and the popup at 2.5 s.
// The step that would release the lock then no longer runs, so closing has to release it, or the
// screen would stay blocked. The 3 s waited afterwards pass both marks and show that neither step
// fires.
TEST_F(ShopTest, ClosingTheShopMidPayoutLetsTheTouchLockGo) {
    setFirstBuyAds(1);
    user().set("vipLevel", 2);
    openShop(fiveProducts());
    tapBuy();
    const double at = confirm();
    seconds(1);
    ASSERT_TRUE(app::Command::isTouchLocked());
    app::Command::destroyModule("ShopControl");
    frames(1);
    EXPECT_FALSE(app::Command::isTouchLocked());
    seconds(3);
    EXPECT_TRUE(named(app::EventNames::Notify_Fly_Coins, at).empty());
    EXPECT_FALSE(extraCoins());
    EXPECT_FALSE(app::Command::isTouchLocked());
}

} // namespace
} // namespace shoptest

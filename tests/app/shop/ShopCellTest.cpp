// One row of the shop, on its own: its amounts, its looks by type and
// price, and the timed sale's countdown in a pinned time zone.

#include "app/shop/ShopFixture.h"

#include "app/data/ConfigDataCenter.h"
#include "app/ext/number.h"

#include <map>

namespace shoptest {
namespace {

using app::ShopCellLayer;

// Rows are built straight from a product record, with no shop around them except in the last test.
// The pinned zone is +5:30, so kNoon goes into a sale as 17:30:00; a row that read its dates as
// UTC would be five and a half hours off.
class ShopCellTest : public ShopFixture {
protected:
    // The row writes into the record it is given, so the caller's Value shows what init decided.
    // Set the level and the server time first: the amounts and the state of a sale come from them.
    std::shared_ptr<ShopCellLayer> row(const Value& product) {
        auto r = app::BasePanel::create<ShopCellLayer>(nullptr, "ShopCellLayer");
        scene->addChild(r);
        r->init(product);
        return r;
    }
    // A local date text of a server time, as the server writes the sale's.
    static std::string date(double t) {
        return engine::Calendar::formatLocal("%Y-%m-%d %H:%M:%S", static_cast<std::int64_t>(t));
    }
    // A bound that is not a number leaves its field out, which is how a sale without a start or an
    // end is made. oiap_id is the id that replaces iap_id (store.5) while no sale runs.
    static Value timedSale(Value start, Value end) {
        Value p = product(5, 1, 49.99, 0.5, ShopCellLayer::kTimedSale, 39.99);
        p.set("oiap_id", "store.5.full");
        if (start.isNumber())
            p.set("start", date(start.asDouble()));
        if (end.isNumber())
            p.set("end", date(end.asDouble()));
        return p;
    }

    // A zone far from UTC: the sale's texts are read in it.
    engine::ScopedTimeZone zone{engine::ScopedTimeZone::fixedOffset(5 * 3600 + 1800)};
};

// The base is coins per dollar times the list price, where $0.99 counts as one dollar and $4.99 as
// five; the total adds the bonus. At level 3 the $99.99 row has 20 x 100 = 2,000, doubled by a
// bonus of 1.0. The sale price 2.99 in the third case changes nothing, and its missing bonus
// counts as zero.
TEST_F(ShopCellTest, AmountsComeFromTheListPriceAtThePlayersLevel) {
    struct Case {
        std::int64_t level;
        Value product;
        const char* base;
        const char* total;
        const char* price;
    } cases[] = {
        {1, product(1, 1, 0.99, 0.25), "1,000", "1,250", "$0.99"},
        {2, product(1, 1, 0.99, 0.15), "100", "115", "$0.99"}, // 100 x 1.15, not 114
        {1, product(2, 1, 4.99, Value(), 0, 2.99), "5,000", "5,000", "$4.99"},
        {3, product(6, 1, 99.99, 1.0), "2,000", "4,000", "$99.99"},
        {1, product(4, 1, 20, 0.3), "20,000", "26,000", "$20.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product.dump());
        user().set("level", c.level);
        auto r = row(c.product);
        // Both sets of labels are filled whatever the look, which decides only what is visible, so
        // either can be read here.
        EXPECT_EQ(textIn(r, "baseCoinLabel"), c.base);
        EXPECT_EQ(textIn(r, "newBaseCoinLabel"), c.base);
        EXPECT_EQ(textIn(r, "totalLabel"), c.total);
        EXPECT_EQ(textIn(r, "newTotalLabel"), c.total);
        EXPECT_EQ(textIn(r, "oldPriceLabel"), c.price);
        EXPECT_EQ(textIn(r, "newOldPriceLabel"), c.price);
        EXPECT_EQ(app::number::commaSeperate(r->getTotalCoins()), c.total);
        r->removeFromParent();
    }
}

TEST_F(ShopCellTest, TheCoinPictureIsTheProductsIcon) {
    for (std::int64_t icon : {1, 3, 6, 7}) {
        Value p = product(1, 1, 1.99);
        // product() makes the icon equal to the coins id. It is changed here, with the coins id
        // left at 1, to show that the picture follows the icon.
        p.set("icon", icon);
        auto r = row(p);
        for (int i = 1; i <= ShopCellLayer::kCoinPictures; ++i) {
            EXPECT_EQ(visible(r, "goldSprite" + std::to_string(i)), i == icon) << icon << " " << i;
        }
        EXPECT_FALSE(visible(r, "mostPopularNode"));
        EXPECT_FALSE(visible(r, "bestValueNode"));
        EXPECT_FALSE(r->isSelected());
        r->removeFromParent();
    }
}

// A buyprice below usd puts a row on sale. newPriceNode and discountLineSp follow the sale alone,
// discountLabel and newDiscountLabel the type alone, and a welcome top row uses the new labels
// even at its list price.
TEST_F(ShopCellTest, TheLooksByTypeAndPrice) {
    struct Look {
        const char* what;
        std::int64_t type;
        bool maxCoins;
        bool onSale;
    };
    // The place of a look in this array is its column in `shown`, and that lookup has no bounds
    // check: a new look needs one more bool in each vector.
    const Look looks[] = {
        {"plain, list price", 0, false, false},      {"plain, sale", 0, false, true},
        {"welcome top, list price", 4, true, false}, {"welcome top, sale", 4, true, true},
        {"welcome, list price", 4, false, false},    {"welcome, sale", 4, false, true},
    };
    // The nodes each look shows, in the order of `looks`.
    const std::map<std::string, std::vector<bool>> shown = {
        {"normalSprite", {true, false, true, false, true, false}},
        {"baseCoinLabel", {true, false, false, false, true, false}},
        {"totalLabel", {true, false, false, false, true, false}},
        {"oldPriceLabel", {true, false, false, false, true, false}},
        {"newBaseCoinLabel", {false, true, true, true, false, true}},
        {"newTotalLabel", {false, true, true, true, false, true}},
        {"newOldPriceLabel", {false, true, true, true, false, true}},
        {"newPriceNode", {false, true, false, true, false, true}},
        {"discountLineSp", {false, true, false, true, false, true}},
        {"discountLabel", {true, true, false, false, false, false}},
        {"newDiscountLabel", {false, false, true, true, true, true}},
        {"sale_mark", {false, false, false, false, true, true}},
        {"timerSprite", {false, false, true, true, false, false}},
    };
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        const Look& look = looks[i];
        SCOPED_TRACE(look.what);
        Value p = product(12, 1, 4.99, 2.0, look.type, look.onSale ? Value(2.99) : Value(4.99));
        if (look.maxCoins)
            p.set("maxCoins", true);
        auto r = row(p);
        for (const auto& [name, expected] : shown)
            EXPECT_EQ(visible(r, name), expected[i]) << name;
        EXPECT_EQ(r->getProdInfo().getInt("adId"), look.onSale ? 1 : -1);
        EXPECT_TRUE(r->getProdInfo().sameAs(p)) << "the shop's record itself";
        if (look.onSale) {
            EXPECT_EQ(textIn(r, "newPriceLabel"), "$2.99");
        }
        r->removeFromParent();
    }
    // A welcome product from the table has no buyprice: the list-price look.
    Value welcome = app::ConfigDataCenter::getData("user_spend", 12);
    auto r = row(welcome);
    EXPECT_EQ(welcome.getInt("adId"), -1);
}

TEST_F(ShopCellTest, ARunningSaleCountsDownAndEndsInTheListPriceLook) {
    const double now = kNoon;
    // The server clock runs on with the frames, so it is set back before each row; otherwise the
    // 61 seconds waited below would come off the next count.
    app::TimeManager::syncServerTime(now);
    auto r = row(timedSale(now - 3600, now + 5400));
    EXPECT_TRUE(visible(r, "timerNode"));
    EXPECT_EQ(textIn(r, "timerLabel"), "01:30:00");
    EXPECT_EQ(r->getProdInfo().getDouble("timeLeft"), 5400);
    EXPECT_EQ(r->getProdInfo().getInt("adId"), 1);
    EXPECT_EQ(r->getProdInfo().getString("iap_id"), "store.5");
    seconds(61);
    EXPECT_EQ(textIn(r, "timerLabel"), "01:28:59");
    r->removeFromParent();

    // More than a day left: the count shows its full hours.
    app::TimeManager::syncServerTime(now);
    r = row(timedSale(now - 3600, now + 25 * 3600));
    EXPECT_EQ(textIn(r, "timerLabel"), "25:00:00");
    r->removeFromParent();

    // At zero the row turns to the list price.
    app::TimeManager::syncServerTime(now);
    r = row(timedSale(now - 3600, now + 3));
    ASSERT_TRUE(r->isCounting());
    seconds(3.2);
    EXPECT_FALSE(r->isCounting());
    EXPECT_FALSE(visible(r, "timerNode"));
    EXPECT_FALSE(visible(r, "timerLabel"));
    EXPECT_FALSE(visible(r, "newPriceNode"));
    EXPECT_TRUE(visible(r, "oldPriceLabel"));
    // The end rewrites the record as well as the nodes: adId and timeLeft go to -1, oiap_id
    // replaces iap_id, and buyprice returns from 39.99 to the list price, so that product and
    // price still belong together.
    EXPECT_EQ(r->getProdInfo().getInt("adId"), -1);
    EXPECT_EQ(r->getProdInfo().getDouble("timeLeft"), -1);
    EXPECT_EQ(r->getProdInfo().getString("iap_id"), "store.5.full");
    EXPECT_EQ(r->getProdInfo().get("buyprice"), Value(49.99));
    // Zero covers the two earlier rows too, which were removed with their counts still running.
    EXPECT_EQ(app::TimeManager::countdownCount(), 0u);
}

// The rule is start < now < end. A missing start counts as already begun, a missing end as no
// sale.
TEST_F(ShopCellTest, ASaleRunsOnlyStrictlyBetweenItsStartAndItsEnd) {
    const double now = kNoon;
    struct Case {
        const char* what;
        Value start, end;
        bool runs;
    } cases[] = {
        {"inside", now - 60, now + 60, true},         {"at its start", now, now + 60, false},
        {"at its end", now - 60, now, false},         {"not yet", now + 1, now + 60, false},
        {"over", now - 120, now - 60, false},         {"without an end", now - 60, Value(), false},
        {"without a start", Value(), now + 60, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::TimeManager::syncServerTime(now);
        auto r = row(timedSale(c.start, c.end));
        EXPECT_EQ(r->isCounting(), c.runs);
        EXPECT_EQ(visible(r, "timerNode"), c.runs);
        EXPECT_EQ(r->getProdInfo().getInt("adId"), c.runs ? 1 : -1);
        EXPECT_EQ(r->getProdInfo().getString("iap_id"), c.runs ? "store.5" : "store.5.full");
        r->removeFromParent();
    }
    // A sale that starts while the row stands is not noticed.
    app::TimeManager::syncServerTime(now);
    auto r = row(timedSale(now + 1, now + 600));
    // This takes the clock past the start at now + 1 with the end still far off, so a second look
    // at the start would begin the count.
    seconds(2);
    EXPECT_FALSE(r->isCounting());
    EXPECT_EQ(r->getProdInfo().getInt("adId"), -1);
}

TEST_F(ShopCellTest, ClosingTheShopEndsTheCountOfItsRows) {
    user().actData().set("firstBuyAds", 1);
    const double now = app::TimeManager::getServerTime();
    // With firstBuyAds at 1 there is no welcome offer, and sort 1 comes before sort 0, so the sale
    // is rows()[0]. The entrance uses up about one of its 30 seconds.
    openShop(list({timedSale(now - 3600, now + 30), product(1, 0, 1.99)}));
    ASSERT_TRUE(rows()[0]->isCounting());
    EXPECT_EQ(app::TimeManager::countdownCount(), 1u);
    app::Command::destroyModule("ShopControl");
    frames(1);
    EXPECT_EQ(app::TimeManager::countdownCount(), 0u);
    seconds(31); // nothing reaches a row that is gone
    EXPECT_FALSE(shop());
}

} // namespace
} // namespace shoptest

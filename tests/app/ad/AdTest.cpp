// The purchase offer popup: its three offers filled from the player's
// level, the badges, the store product it buys, and the sequence after its
// own purchase is confirmed.

#include "app/shop/ShopFixture.h"

#include "app/data/ConfigDataCenter.h"
#include "app/ext/money.h"
#include "app/game/PurchasePayout.h"

namespace shoptest {
namespace {

using app::AdControl;
using app::AdPanel;

// Length of one frame at sixty per second. Timed checks keep two of these clear on both sides,
// since events can only fall on a frame.
constexpr double kFrame = 1.0 / 60;

// Opens the popup through the module command, as the game does, with an offer row as conf and the
// pack or packs it sells as spend. Tests then read labels and pictures from its panel and press
// its buttons through the stage.
class AdTest : public ShopFixture {
protected:
    static Value adRow(std::int64_t id) { return app::ConfigDataCenter::getData("dict_ad", id); }
    static Value spendRow(std::int64_t id) { return app::ConfigDataCenter::getData("user_spend", id); }
    // A pack of the table with some prices of the test's own.
    static Value pack(std::int64_t id, Value usd, Value free, Value buyprice = {}) {
        // Writing the test's prices here must leave the table alone: the mega deal test reads row
        // 23 again afterwards and expects its own 40,000 coins.
        Value row = spendRow(id);
        row.set("usd", usd);
        row.set("free", free);
        if (!buyprice.isAbsent())
            row.set("buyprice", buyprice);
        return row;
    }
    std::shared_ptr<AdControl> open(const Value& conf, const Value& spend) {
        // One top bar serves all popups a test opens in turn.
        if (!panel())
            openTopBar();
        // Creation gives null while another offer popup is open, so a test that opens several must
        // close the previous one first. The check below only records the failure and the null is
        // returned.
        auto control = std::dynamic_pointer_cast<AdControl>(
            app::Command::createModule("AdControl", Value::record({{"conf", conf}, {"spend", spend}})));
        EXPECT_TRUE(control);
        seconds(1); // the entrance
        return control;
    }
    // Needed between two opens in the same test, as a second offer popup is refused while the
    // first stands.
    void close() {
        app::Command::destroyModule("AdControl");
        frames(1);
    }
    // Null once the popup is gone. The picture and press helpers use the result unchecked, so they
    // may be called only while a popup is open.
    std::shared_ptr<AdPanel> popup() const { return offer() ? offer()->getPanel() : nullptr; }
    std::string label(const std::string& name) const { return textIn(popup(), name); }
    std::string picture(const std::string& name) const { return pictureOf(popup()->getNode(name)); }
    void press(const std::string& button) {
        // A failed ASSERT leaves just this helper, not the test that called it. The frame after
        // the tap lets the button's effect happen before the caller looks.
        ASSERT_TRUE(stage.tap(*popup()->getNode(button)));
        frames(1);
    }
};

TEST_F(AdTest, TheWelcomeOfferFillsOneSlotPerPackDearestFirst) {
    // The packs come cheapest first, so the test hands them over in reverse to put the dearest in
    // slot 1.
    const Value packs = AdControl::offerProducts(adRow(1));
    ASSERT_EQ(packs.size(), 3u);
    open(adRow(1), Value::list({packs.at(2), packs.at(1), packs.at(0)})); // 13, 12, 11
    EXPECT_EQ(label("newPriceLabel1"), "15,000");                         // $5 x 1000 x (1 + 2)
    EXPECT_EQ(label("oldPriceLabel1"), "5,000");
    EXPECT_EQ(label("newPriceLabel2"), "9,000");
    EXPECT_EQ(label("oldPriceLabel3"), "1,000");
    // A declined purchase is enough here: the request can be read while the popup stays open,
    // without the closing sequence.
    fake->queueAnswer("recharge", {{"Notify_Recharge_Failed", {}}});
    press("buyBtn2");
    ASSERT_EQ(recharges().size(), 1u);
    EXPECT_EQ(recharges()[0].at(1), Value("slots.welcome.299"));
    // Pressing a slot's button fixes the total to that slot's amount with bonus, here the 9,000 of
    // slot 2.
    EXPECT_EQ(offer()->getTotalCoins(), Value(9000));
    close();

    // A slot without a pack keeps the layout's texts and buys nothing.
    open(adRow(1), Value::list({packs.at(2), packs.at(1)}));
    EXPECT_EQ(label("newPriceLabel3"), "0");
    press("buyBtn3");
    // The count spans the whole test, so 1 is still the purchase made in the first popup.
    EXPECT_EQ(recharges().size(), 1u);
}

TEST_F(AdTest, TheSpecialOfferShowsItsCoinsPriceAndBonusBadge) {
    // Coins follow from whole dollars and the level: 4.99 counts as 5 and 0.5 as 1, at 100 coins a
    // dollar on level 2 and 20 on level 3. The bonus is added on top: 500 x (1 + 1.5) = 1,250, and
    // 100 x (1 + 0.15) = 115.
    struct Case {
        std::int64_t level;
        Value usd, free;
        const char* base;
        const char* bonus;
        const char* price;
        const char* badge;
    } cases[] = {
        {2, 4.99, 1.5, "500", "1,250", "$ 4.99", "ad/youhui_2.png"},
        {3, 4.99, 1.5, "100", "250", "$ 4.99", "ad/youhui_2.png"},
        {3, 4.99, 1.25, "100", "225", "$ 4.99", "ad/youhui_1.png"},
        {3, 4.99, 1.0, "100", "200", "$ 4.99", "ad/youhui_badge.png"}, // no badge: the layout's
        {2, 5, 0.15, "500", "575", "$ 5", "ad/youhui_badge.png"},
        {2, 0.5, 0.15, "100", "115", "$ 0.5", "ad/youhui_badge.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bonus) + " at level " + std::to_string(c.level));
        // The level has to be in place before the popup opens, because the amounts depend on it.
        user().set("level", c.level);
        open(adRow(2), pack(21, c.usd, c.free));
        EXPECT_EQ(label("oldPriceLabel"), c.base);
        EXPECT_EQ(label("newPriceLabel"), c.bonus);
        EXPECT_EQ(label("usdLabel"), c.price);
        EXPECT_EQ(picture("specialOffSprite"), c.badge);
        close();
    }
}

TEST_F(AdTest, TheMegaDealShowsBothPricesAndItsDiscountBadge) {
    // The discount is the share taken off the list price. From 9.99 to 4.99 that is 500 of 999
    // cents, just over half, which earns the badge; a sale price of 5.0 takes off 499 cents, just
    // under half, and the layout's picture stays.
    struct Case {
        Value usd, buyprice;
        const char* badge;
    } cases[] = {
        {9.99, 4.99, "ad/zhekou_7.png"},    // 50 %
        {9.99, 1.99, "ad/zhekou_6.png"},    // 80 %
        {19.99, 9.99, "ad/zhekou_7.png"},   // 50 % in cents (doubles give 49.99...)
        {9.99, 5.0, "ad/zhekou_badge.png"}, // 49.9 %: none
        {9.99, Value(), "ad/zhekou_badge.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usd.dump() + " " + c.buyprice.dump());
        open(adRow(4), pack(23, c.usd, 1.0, c.buyprice));
        EXPECT_EQ(picture("megaDealSprite"), c.badge);
        EXPECT_EQ(label("usdLabel"), "$ " + app::money::priceText(c.usd));
        // Without a sale price of its own, the case expects the list price in both labels.
        EXPECT_EQ(label("buyPriceLabel"),
                  "$ " + app::money::priceText(c.buyprice.isNumber() ? c.buyprice : c.usd));
        close();
    }
    // The coins with bonus from the list price: $20 x 1000 x 2.
    open(adRow(4), spendRow(23));
    EXPECT_EQ(label("priceLabel"), "40,000");
    EXPECT_EQ(label("buyPriceLabel"), "$ 9.99");
}

TEST_F(AdTest, AnyOtherOfferIsThePlainPopupWithNothingToBuy) {
    open(adRow(5), Value());
    // These two nodes tell the layouts apart: the plain popup has the empty label and lacks the
    // buy button.
    EXPECT_TRUE(popup()->getNode("emptyLabel"));
    EXPECT_FALSE(popup()->getNode("Button_2"));
    press("closeBtn");
    EXPECT_FALSE(offer());
    // Without its product row (nothing to sell) a special offer buys nothing.
    open(adRow(2), Value());
    press("Button_2");
    EXPECT_TRUE(recharges().empty());
    EXPECT_EQ(label("newPriceLabel"), "0");
}

TEST_F(AdTest, ThePackIsBoughtAsItsOfferProductWhenItHasOne) {
    // Row 23 has an offer product, row 22 none (the store declines both).
    open(adRow(4), spendRow(23));
    // One answer is used up per purchase, so two are queued ahead for the two presses.
    fake->queueAnswer("recharge", {{"Notify_Recharge_Failed", {}}});
    fake->queueAnswer("recharge", {{"Notify_Recharge_Failed", {}}});
    press("Button_2");
    ASSERT_EQ(recharges().size(), 1u);
    // In a recorded request, index 1 holds the product id and index 2 the price. A pack without an
    // offer product is requested under its ordinary id, as the second press shows.
    EXPECT_EQ(recharges()[0].at(1), Value("slots.rebate.1999"));
    EXPECT_EQ(recharges()[0].at(2), Value(9.99)) << "at the sale price it shows";
    close();
    open(adRow(3), spendRow(22));
    press("Button_2");
    ASSERT_EQ(recharges().size(), 2u);
    EXPECT_EQ(recharges()[1].at(1), Value("slots.gift2.999"));
}

TEST_F(AdTest, AConfirmedPurchaseFliesItsCoinsAndClosesAt2_5s) {
    // Both runs share the same timeline; level 0 must end without the extra-coin popup and level 2
    // with it.
    for (std::int64_t vip : {0, 2}) {
        SCOPED_TRACE(vip);
        user().set("vipLevel", vip);
        open(adRow(3), spendRow(22)); // $10 x 1000 x (1 + 1.5)
        press("Button_2");
        const double at = confirm();
        // Steps to a time counted from the confirmation, not from the last step. Frames already
        // spent by other helpers, such as the one in press, are subtracted, so errors do not add
        // up.
        auto stepTo = [&](double t) { seconds(t - (clock() - at)); };
        EXPECT_TRUE(app::Command::isTouchLocked());
        // The close button does nothing meanwhile.
        stepTo(1);
        press("closeBtn");
        EXPECT_TRUE(offer());
        stepTo(1.5 - 2 * kFrame);
        EXPECT_TRUE(named(app::EventNames::Notify_Fly_Coins, at).empty());
        stepTo(1.5 + 2 * kFrame);
        auto flies = named(app::EventNames::Notify_Fly_Coins, at);
        ASSERT_EQ(flies.size(), 1u);
        EXPECT_NEAR(flies[0].at, 1.5, 2 * kFrame);
        EXPECT_EQ(flies[0].data.get("gold"), Value(25000));
        // The lock outlasts the coin flight and is released only when the popup closes, so no
        // second purchase can start in between.
        EXPECT_TRUE(app::Command::isTouchLocked());
        stepTo(2.5 - 2 * kFrame);
        EXPECT_TRUE(offer());
        stepTo(2.5 + 2 * kFrame);
        EXPECT_FALSE(offer());
        EXPECT_FALSE(app::Command::isTouchLocked());
        EXPECT_EQ(static_cast<bool>(extraCoins()), vip > 0);
        if (extraCoins()) {
            // Row 22: 25,000 coins x (1 + 1.5) x its "slver" factor 0.1.
            EXPECT_EQ(textIn(extraCoins()->getPanel(), "goldLabel"), "6,250");
        }
        // Clears the modules of this run, the extra-coin popup included, so the next level starts
        // from an empty scene.
        app::Command::destroyModuleAll();
        frames(1);
    }
}

TEST_F(AdTest, OnlyTheConfirmationOfItsOwnPurchaseCounts) {
    open(adRow(3), spendRow(22));
    // Before any press, and another product's.
    app::Notify::dispatch(app::EventNames::Notify_Purchase_Success,
                          Value::record({{"vipLevel", 2}, {"coinsId", 22}, {"goodsId", "slots.gift2.999"}}));
    // A real purchase of another product while the offer is open: its confirmation must not be
    // taken for the offer's own.
    pay().buy(41, "slots.wheel.199");
    confirm();
    // Longer than the 2.5 s sequence, so a wrongly started one would have closed the popup by now.
    seconds(3);
    EXPECT_TRUE(offer());
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_TRUE(named(app::EventNames::Notify_Fly_Coins).empty());
    EXPECT_FALSE(extraCoins());
    // A second popup while one is open opens nothing.
    EXPECT_FALSE(app::Command::createModule("AdControl",
                                            Value::record({{"conf", adRow(2)}, {"spend", spendRow(21)}})));
}

TEST_F(AdTest, ExtraCoinsComeFromTheBoughtRowAndTheLevelBeforeThePurchase) {
    using app::PurchasePayout;
    // The amount is the row's coins times (1 + free) times the factor in the column for the VIP
    // level. A missing row, column or factor gives 0, not an absent value.
    EXPECT_EQ(PurchasePayout::extraCoins(22, 2), Value(6250));
    EXPECT_EQ(PurchasePayout::extraCoins(2, 1), Value(275)); // 5,000 x 1.1 x 0.05
    EXPECT_EQ(PurchasePayout::extraCoins(1, 5), Value(600)); // no free: 2,000 x 0.3
    EXPECT_EQ(PurchasePayout::extraCoins(22, 6), Value(0));  // a level without a column
    EXPECT_EQ(PurchasePayout::extraCoins(32, 2), Value(0));  // a row without the factor
    EXPECT_EQ(PurchasePayout::extraCoins(404, 2), Value(0)); // no row
    EXPECT_EQ(PurchasePayout::vipFactorColumn(2), "slver");
}

} // namespace
} // namespace shoptest

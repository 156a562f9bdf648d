// The gift window: a frame whose two tabs are modules of their own, made and
// destroyed as the tabs are chosen.

#include "app/gift/GiftFixture.h"

#include "app/game/ui/gift/view/GiftListPanel.h"
#include "app/game/ui/gift/view/GiftPanel.h"
#include "app/game/ui/gift/view/SendGiftCellLayer.h"
#include "engine/ui/ListView.h"

namespace gifttest {
namespace {

class GiftWindowTest : public GiftFixture {
protected:
    // As the lobby's gift button does.
    void openWindow() {
        app::Command::createModule("GiftControl");
        app::Command::createModule("GiftListControl", Value::record({{"isShowAni", true}}));
    }
    std::shared_ptr<app::GiftPanel> frame() const {
        auto c = module<app::GiftControl>("GiftControl");
        return c ? c->panel() : nullptr;
    }
    // The one GiftListPanel on screen.
    static std::shared_ptr<app::GiftListPanel> sendTab() {
        auto c = app::Command::getModuleAs<app::BaseControl>("GiftListControl");
        if (!c) return nullptr;
        for (const auto& v : c->getViews())
            if (auto p = std::dynamic_pointer_cast<app::GiftListPanel>(v)) return p;
        return nullptr;
    }
    static std::size_t sendCells() {
        auto tab = sendTab();
        auto list = tab ? std::dynamic_pointer_cast<engine::ListView>(tab->getNode("lv_gift_list")) : nullptr;
        if (!list) return 0;
        std::size_t n = 0;
        for (const auto& item : list->getItems())
            n += std::dynamic_pointer_cast<app::SendGiftCellLayer>(item) ? 1 : 0;
        return n;
    }
};

TEST_F(GiftWindowTest, OpensOnTheSendTabWithOneCellBothEnteringAnimated) {
    openWindow();
    frames(1);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(visible(*frame(), "sendGift"));
    EXPECT_FALSE(visible(*frame(), "collectGift"));
    EXPECT_EQ(sendCells(), 1u);
    // Both enter with the popup animation: small at first, whole at the end.
    EXPECT_LT(frame()->getScaleX(), 1.0);
    EXPECT_LT(sendTab()->getScaleX(), 1.0);
    frames(60);
    EXPECT_DOUBLE_EQ(frame()->getScaleX(), 1.0);
    EXPECT_DOUBLE_EQ(sendTab()->getScaleX(), 1.0);

    // A tab made by a switch comes at once.
    app::Command::destroyModule("GiftListControl");
    app::Command::createModule("GiftListControl");
    frames(1);
    EXPECT_DOUBLE_EQ(sendTab()->getScaleX(), 1.0);
}

TEST_F(GiftWindowTest, TabsSwapInOrderAndAnActiveTabIsNeitherRebuiltNorReloaded) {
    openWindow();
    frames(60);
    // At the moment each tab module is made, the marker has moved and the
    // other tab is gone already.
    std::vector<std::string> seen;
    auto watch = app::Notify::subscribe(app::EventNames::MsgEvent_EnterModule, [&](const std::string&, const Value& d) {
        const std::string name = d.getString("moduleName");
        if (name == "GiftCollectListControl")
            seen.push_back(std::string("collect: send tab ") + (isOpen("GiftListControl") ? "open" : "gone") +
                           ", marker " + (visible(*frame(), "collectGift") ? "collect" : "send"));
        if (name == "GiftListControl")
            seen.push_back(std::string("send: collect tab ") + (isOpen("GiftCollectListControl") ? "open" : "gone") +
                           ", marker " + (visible(*frame(), "sendGift") ? "send" : "collect"));
    });

    auto firstSend = app::Command::getModule("GiftListControl");
    ASSERT_TRUE(tapHandler("onSendGiftCallback"));  // the active tab
    EXPECT_EQ(app::Command::getModule("GiftListControl"), firstSend);
    EXPECT_EQ(sendCells(), 1u);

    ASSERT_TRUE(tapHandler("onCollectGiftCallback"));
    EXPECT_FALSE(isOpen("GiftListControl"));
    auto collect = app::Command::getModule("GiftCollectListControl");
    ASSERT_TRUE(collect);
    EXPECT_TRUE(visible(*frame(), "collectGift"));
    EXPECT_FALSE(visible(*frame(), "sendGift"));
    ASSERT_EQ(sentNamed("user.giftList").size(), 1u);
    reply("user.giftList");

    ASSERT_TRUE(tapHandler("onCollectGiftCallback"));  // the active tab again: no reload
    EXPECT_EQ(app::Command::getModule("GiftCollectListControl"), collect);
    EXPECT_EQ(sentNamed("user.giftList").size(), 1u);

    ASSERT_TRUE(tapHandler("onSendGiftCallback"));
    EXPECT_FALSE(isOpen("GiftCollectListControl"));
    ASSERT_TRUE(isOpen("GiftListControl"));
    EXPECT_NE(app::Command::getModule("GiftListControl"), firstSend);
    frames(1);
    EXPECT_EQ(sendCells(), 1u);

    EXPECT_EQ(seen, (std::vector<std::string>{"collect: send tab gone, marker collect",
                                              "send: collect tab gone, marker send"}));
}

TEST_F(GiftWindowTest, ClosingFromTheCollectTabLeavesNoTabAndTheDimmedAreaIgnoresTaps) {
    openWindow();
    frames(60);
    stage.tap(engine::Vec2{20, 20});  // outside the window
    EXPECT_TRUE(isOpen("GiftControl"));

    ASSERT_TRUE(tapHandler("onCollectGiftCallback"));
    reply("user.giftList");
    ASSERT_TRUE(tapHandler("onClickCloseCallback"));
    EXPECT_FALSE(isOpen("GiftControl"));
    EXPECT_FALSE(isOpen("GiftCollectListControl"));
    EXPECT_FALSE(isOpen("GiftListControl"));
}

TEST_F(GiftWindowTest, TheSendCellOpensTheSendGiftPicker) {
    openWindow();
    frames(60);
    ASSERT_TRUE(tapHandler("onClickSendCallback"));
    EXPECT_TRUE(isOpen("SendFriendControl"));
}

} // namespace
} // namespace gifttest

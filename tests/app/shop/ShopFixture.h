#pragma once
// The selling screens (the shop, the offer popup, the extra coins) on a
// running lobby-like scene with its top bar, on "android" with the
// scriptable store (it confirms on a later frame) and the real purchase
// flow, whose order queries the recording link lets the test answer; the
// saved settings (where the flow keeps an unconfirmed order) are the
// test's own file. The server clock stands at a UTC noon and runs with the
// frames; the level table is the test's own (coins per dollar 1000, 100
// and 20 at levels 1, 2 and 3), with a few pictures of VIP levels and
// badges; every other table is the game's.

#include "app/lobby/TopBarFixture.h"

#include "app/base/EventNames.h"
#include "app/framework/command/Command.h"
#include "app/game/PayManager.h"
#include "app/game/ui/ad/control/AdControl.h"
#include "app/game/ui/ad/view/AdPanel.h"
#include "app/game/ui/extracoin/control/ExtraCoinControl.h"
#include "app/game/ui/extracoin/view/ExtraCoinPanel.h"
#include "app/game/ui/shop/control/ShopControl.h"
#include "app/game/ui/shop/view/ShopCellLayer.h"
#include "app/game/ui/shop/view/ShopPanel.h"
#include "app/game/util/AnimationUtil.h"
#include "app/game/util/TimeManager.h"
#include "app/game/util/UserDefault.h"
#include "engine/platform/Calendar.h"
#include "engine/scene/Sprite.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace shoptest {

using core::Value;

constexpr double kNoon = 1798718400; // a UTC noon

class ShopFixture : public topbartest::TopBarFixture {
protected:
    void SetUp() override {
        TopBarFixture::SetUp();
        app::UserDefault::init((saved / "UserDefault.json").string());
        // The real screens in place of the bars' stand-ins.
        app::ModuleRegistry::add<app::ShopControl>();
        app::ModuleRegistry::add<app::AdControl>();
        app::ModuleRegistry::add<app::ExtraCoinControl>();
        app::Settings::instance().set("platform", "android");
        app::TimeManager::init();
        app::TimeManager::syncServerTime(kNoon);
        app::AnimationUtil::setRandomSource([](std::int64_t, std::int64_t hi) { return hi; });
        user().set("level", 1);
        user().set("exp", 0);
        user().set("gold", 1000);
        user().set("actData", Value::record({{"firstBuyAds", 0}, {"shopRebateLastTimestamp", 0}}));
        login().zruid = "u1";
        pay().init();
        for (const char* name : {app::EventNames::Notify_Fly_Coins, app::EventNames::Notify_UserInfo_Update,
                                 app::EventNames::Notify_Purchase_Success}) {
            watches.push_back(app::Notify::subscribe(name, [this](const std::string& n, const Value& data) {
                seen.push_back({engine::Director::getInstance().getTotalTime(), n, data});
            }));
        }
    }
    void TearDown() override {
        watches.clear();
        app::Command::destroyModuleAll();
        pay().reset();
        app::UserDefault::reset();
        app::AnimationUtil::setRandomSource({});
        TopBarFixture::TearDown();
    }
    std::vector<std::string> searchPaths() const override {
        return {std::string(SLOTS_FIXTURES_DIR) + "/shop/"};
    }

    static app::PayManager& pay() { return app::PayManager::getInstance(); }
    static double clock() { return engine::Director::getInstance().getTotalTime(); }

    // A product record as the server lists it (coins ids are rows of the
    // game's table, so the purchase flow finds them).
    static Value product(std::int64_t coinsId, std::int64_t sort, double usd, Value free = {},
                         std::int64_t type = 0, Value buyprice = {}) {
        Value p = Value::record({{"sort", sort},
                                 {"coins_id", coinsId},
                                 {"iap_id", "store." + std::to_string(coinsId)},
                                 {"usd", usd},
                                 {"buyprice", buyprice.isNumber() ? buyprice : Value(usd)},
                                 {"icon", coinsId},
                                 {"type", type}});
        if (free.isNumber())
            p.set("free", free);
        return p;
    }
    static Value list(std::initializer_list<Value> items) { return Value::list(items); }

    // Opens the shop and answers its list request with these products.
    std::shared_ptr<app::ShopControl> openShop(const Value& products) {
        if (!panel())
            openTopBar();
        auto control = std::dynamic_pointer_cast<app::ShopControl>(app::Command::createModule("ShopControl"));
        EXPECT_TRUE(control);
        const auto asks = link->named(app::ShopControl::kAction);
        EXPECT_FALSE(asks.empty());
        if (!control || asks.empty())
            return control;
        const Value payload = Value::record({{"userSpendList", products}});
        link->reply(indexOf(asks.back()), payload);
        app::Notify::dispatch(app::ShopControl::kReply, payload);
        seconds(1); // the entrance
        return control;
    }
    static std::shared_ptr<app::ShopControl> shop() {
        return app::Command::getModuleAs<app::ShopControl>("ShopControl");
    }
    static std::shared_ptr<app::AdControl> offer() {
        return app::Command::getModuleAs<app::AdControl>("AdControl");
    }
    static std::shared_ptr<app::ExtraCoinControl> extraCoins() {
        return app::Command::getModuleAs<app::ExtraCoinControl>("ExtraCoinControl");
    }
    static std::vector<std::shared_ptr<app::ShopCellLayer>> rows() { return shop()->getPanel()->cells(); }
    static std::vector<std::int64_t> rowIds() {
        std::vector<std::int64_t> ids;
        for (const auto& row : rows())
            ids.push_back(row->getProdInfo().getInt("coins_id"));
        return ids;
    }
    static std::vector<std::int64_t> selectedIds() {
        std::vector<std::int64_t> ids;
        for (const auto& row : rows()) {
            if (row->isSelected())
                ids.push_back(row->getProdInfo().getInt("coins_id"));
        }
        return ids;
    }

    std::size_t indexOf(const testsupport::RecordingLink::Sent* s) const {
        return static_cast<std::size_t>(s - link->sent.data());
    }
    // The store answers on the next frame; the order query goes 5 s later
    // and the server answers it with `reply` (errcode 0 by default). Returns
    // the clock at the confirmation.
    double confirm(Value reply = Value::record({{"errcode", 0}})) {
        frames(1);
        seconds(app::PayManager::kQueryDelay);
        const auto queries = link->named("user.orderQuery");
        EXPECT_FALSE(queries.empty());
        const double at = clock();
        if (!queries.empty())
            link->reply(indexOf(queries.back()), reply);
        return at;
    }
    // The recorded events of that name, with their time after `from`.
    struct Seen {
        double at;
        std::string name;
        Value data;
    };
    std::vector<Seen> named(const std::string& name, double from = 0) const {
        std::vector<Seen> out;
        for (const auto& s : seen) {
            if (s.name == name && s.at >= from)
                out.push_back({s.at - from, s.name, s.data});
        }
        return out;
    }
    static std::string pictureOf(const engine::Node::Ptr& node) {
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node);
        return sprite ? sprite->getFileName() : "<no sprite>";
    }
    bool visible(const std::shared_ptr<app::BasePanel>& panel, const std::string& name) const {
        auto n = panel->getNode(name);
        return n && n->isVisible();
    }
    std::string text(const std::string& name) const { return stage.textOf(name).value_or("<none>"); }
    static std::string textIn(const std::shared_ptr<app::BasePanel>& panel, const std::string& name) {
        auto n = panel ? panel->getNode(name) : nullptr;
        return n ? n->describeText().value_or("<no text>") : "<none>";
    }
    // The store calls the purchase flow made: {orderId, productId, price, 1}.
    std::vector<Value> recharges() const {
        std::vector<Value> out;
        for (const auto& call : fake->callsNamed("recharge"))
            out.push_back(call.args);
        return out;
    }

    testsupport::TempDir saved;
    std::vector<Seen> seen;
    std::vector<app::Subscription> watches;
};

} // namespace shoptest

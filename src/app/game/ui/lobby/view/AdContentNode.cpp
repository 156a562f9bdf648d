/*
 * Picks the offers from the player's actData and the server time, makes a cell from each dict_ad
 * row and gives it a page and a dot. Creation, an account change and an offer-pack purchase all go
 * through rebuild, which counts the pages in cellsCount before the dots are laid out. The turn
 * timer and the page view's event both move the marker through updateIndicator. After a gift-1
 * purchase, requestGift2 waits for the open popup's module to go, and showGift2 then checks the
 * offer again. schEntry and mGift2Wait are 0 while their timers are not running.
 */
#include "app/game/ui/lobby/view/AdContentNode.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/game/ui/ad/control/AdControl.h"
#include "app/game/ui/lobby/control/LobbyControl.h"
#include "app/game/ui/lobby_cell/view/AdFacebook.h"
#include "app/game/ui/lobby_cell/view/AdSpecialOff.h"
#include "app/game/ui/lobby_cell/view/AdWelcomeOffer.h"
#include "app/game/util/Notify.h"
#include "app/game/util/TimeManager.h"
#include "engine/asset/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace app {

namespace {

const engine::Color3 kDotColour{96, 72, 130};
const engine::Color3 kMarkerColour{255, 214, 90};
constexpr double kDotSize = 10;
constexpr double kMarkerSize = 12;

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }

// Player data that is not a record yields an empty value, which the callers read as "never
// bought".
core::Value actValue(const core::Value& actData, std::string_view key) {
    return actData.isRecord() ? actData.get(key) : core::Value();
}

} // namespace

// A stamp that is missing, not a number, zero or negative counts as never bought and does not
// reach the day comparison.
bool AdContentNode::boughtToday(const core::Value& stamp, double now) {
    if (!stamp.isNumber() || stamp.asDouble() <= 0) return false;
    return TimeManager::diffDays(now, stamp.asDouble()) < 1;
}

// With firstBuyAds 1, gift 1 bought today and no gift-2 stamp, the result is {3, 5}. With no
// actData at all it is {1, 2, 5}. The two gifts share one if/else chain, so they are not offered
// together.
std::vector<std::int64_t> AdContentNode::offerRows(const core::Value& actData, double now) {
    std::vector<std::int64_t> rows;
    if (actValue(actData, "firstBuyAds").asInt(0) == 0) rows.push_back(kWelcomeRow);
    if (!boughtToday(actValue(actData, "gift1LastTimestamp"), now)) {
        rows.push_back(kGift1Row);
    } else if (!boughtToday(actValue(actData, "gift2LastTimestamp"), now)) {
        rows.push_back(kGift2Row);
    }
    rows.push_back(kFanPageRow);
    return rows;
}

// An id without a table row is logged and left out, so the result can be shorter than offerRows;
// the other offers keep their order.
core::Value AdContentNode::configAdData() const {
    core::Value out = core::Value::list();
    const core::Value actData = GameDataCenter::instance().UserInfo->get("actData");
    for (const std::int64_t id : offerRows(actData, TimeManager::getServerTime())) {
        core::Value row = ConfigDataCenter::getData("dict_ad", id);
        if (row.isRecord()) {
            out.push(row);
        } else {
            Debug::logError("AdContentNode: dict_ad has no row %d", id);
        }
    }
    return out;
}

// Null when the owning control is gone or is not a LobbyControl, so callers test the result before
// using it.
std::shared_ptr<LobbyControl> AdContentNode::lobby() const {
    return std::dynamic_pointer_cast<LobbyControl>(getControl());
}

void AdContentNode::onCreate() {
    adPageView = std::dynamic_pointer_cast<engine::PageView>(getNode("adPageView"));
    auto pageView = adPageView.lock();
    if (!pageView) {
        Debug::logError("AdContentNode: the layout has no page view");
        return;
    }
    cellsCount = 0;
    // The callbacks below hold the node weakly: a strong pointer kept by the node's own page view
    // or listener list would keep the node alive for ever.
    std::weak_ptr<AdContentNode> weak = std::static_pointer_cast<AdContentNode>(shared_from_this());
    // A swipe moves the marker as the timer does.
    pageView->addEventListener([weak](const engine::Widget::Ptr&, engine::PageViewEventType) {
        auto self = weak.lock();
        auto view = self ? self->adPageView.lock() : nullptr;
        if (view) self->updateIndicator(view->getCurrentPageIndex());
    });
    // Built afresh each time the carousel enters the screen.
    rebuild();
    // Emptied before subscribing, so that entering the screen again does not leave two
    // subscriptions that each rebuild on one event.
    mListeners.clear();
    mListeners += Notify::subscribe(EventNames::Notify_Purchase_Success,
                                    [weak](const std::string& name, const core::Value& data) {
                                        if (auto self = weak.lock()) self->onPurchaseSuccessCallback(name, data);
                                    });
    mListeners += Notify::subscribe(EventNames::Notify_FBInfo_Update,
                                    [weak](const std::string& name, const core::Value& data) {
                                        if (auto self = weak.lock()) self->onGuestChangeFBCallback(name, data);
                                    });
}

// The handles go back to 0 because addPageList and requestGift2 start a timer only when theirs is
// 0; a stale handle would leave the carousel still after its next entry.
void AdContentNode::onDestroy() {
    mListeners.clear();
    if (schEntry != 0) scheduler().unschedule(schEntry);
    schEntry = 0;
    stopGift2Wait();
}

// Null means "no page for this row": either the ad_type has no cell, or the row names no known
// product. addPageList skips such rows and goes on with the next.
std::shared_ptr<AdCell> AdContentNode::makeCell(const core::Value& row) const {
    auto control = lobby();
    std::shared_ptr<AdCell> cell;
    switch (row.getInt("ad_type")) {
    case 1:
        cell = BasePanel::create<AdWelcomeOffer>(control.get(), "AdWelcomeOffer");
        break;
    case 2:
        cell = BasePanel::create<AdSpecialOff>(control.get(), "AdSpecialOff");
        break;
    case 4:
        cell = BasePanel::create<AdFacebook>(control.get(), "AdFacebook");
        break;
    default:
        Debug::logError("AdContentNode: offer %s has ad_type %s, which no cell shows", row.get("ad_id").toString(),
                        row.get("ad_type").toString());
        return nullptr;
    }
    // The row must be known before the page enters the screen, where the
    // cell fills itself.
    cell->setConf(row);
    // Asked only after setConf, since the products come from the row.
    if (!cell->hasProducts()) {
        Debug::logError("AdContentNode: offer %s names no known product; not shown", row.get("ad_id").toString());
        return nullptr;
    }
    return cell;
}

// Appends to whatever the page view holds and only ever raises cellsCount, so rebuild must empty
// both first.
void AdContentNode::addPageList() {
    auto pageView = adPageView.lock();
    if (!pageView) return;
    const engine::Size size = pageView->getContentSize();
    const core::Value rows = configAdData();
    for (const core::Value& row : rows.items()) {
        auto cell = makeCell(row);
        if (!cell) continue;
        // Counts pages really added, not rows: with three rows of which one gets no cell,
        // cellsCount is 2, and the dots and the wrap in turnPage follow that number.
        ++cellsCount;
        auto page = engine::Layout::create();
        page->setName("adPage_" + std::to_string(cellsCount));
        page->setContentSize(size);
        cell->setName(cell->getName() + "_" + row.get("ad_id").toString());
        cell->setPosition(size.width / 2, size.height / 2);
        page->addChild(cell);
        pageView->addPage(page);
    }
    if (pageView->getPageCount() > 0) pageView->setCurrentPageIndex(0);
    // A rebuild keeps the timer that is already running, so the first turn after it may come
    // sooner than a full interval.
    if (schEntry == 0) {
        std::weak_ptr<AdContentNode> weak = std::static_pointer_cast<AdContentNode>(shared_from_this());
        schEntry = scheduler().scheduleInterval(
            [weak](double) {
                if (auto self = weak.lock()) self->turnPage();
            },
            kTurnInterval, shared_from_this());
    }
}

// With three pages the index goes 0, 1, 2; the next would be 3, which is not below cellsCount, so
// it returns to 0. With a single page it stays at 0.
void AdContentNode::turnPage() {
    auto pageView = adPageView.lock();
    if (!pageView || cellsCount == 0) return;
    long next = pageView->getCurrentPageIndex() + 1;
    if (next >= cellsCount) next = 0;
    pageView->scrollToPage(static_cast<std::size_t>(next));
    updateIndicator(next);
}

// Must run after addPageList, whose cellsCount sets the number of dots.
void AdContentNode::addIndicators() {
    // Dots and marker are children of the page view's parent, so removeAllPages does not take them
    // away; without this step each rebuild would add a second row over the old one.
    for (const auto& weak : mDots) {
        if (auto dot = weak.lock()) dot->removeFromParent();
    }
    mDots.clear();
    if (auto marker = pageIndicator.lock()) marker->removeFromParent();
    pageIndicator.reset();

    auto pageView = adPageView.lock();
    auto parent = pageView ? pageView->getParent() : nullptr;
    if (!parent) return;
    first_x = pageView->getContentSize().width / 2;
    first_y = kDotY;
    // Without the dot pictures (no art installed) plain round-ish swatches
    // stand in, so the row never shows as labelled placeholder boxes.
    auto make = [](const char* picture, const engine::Color3& colour, double side) -> engine::Node::Ptr {
        if (engine::FileUtils::instance().isFileExist(picture)) return engine::Sprite::create(picture);
        auto swatch = engine::Layout::create();
        swatch->setContentSize({side, side});
        // Centres the swatch on the position it is given, so swatches of 10 and 12 units share one
        // middle and the marker covers its dot evenly.
        swatch->setAnchorPoint({0.5, 0.5});
        swatch->setBackgroundColor(colour);
        return swatch;
    };
    for (int i = 0; i < cellsCount; ++i) {
        auto dot = make(kDotPicture, kDotColour, kDotSize);
        dot->setName("adDot_" + std::to_string(i + 1));
        dot->setPosition(first_x + kDotSpacing * i, first_y);
        parent->addChild(dot, pageView->getLocalZOrder() + 1);
        mDots.push_back(dot);
    }
    auto marker = make(kMarkerPicture, kMarkerColour, kMarkerSize);
    marker->setName("adPageIndicator");
    marker->setPosition(first_x, first_y);
    // One level above the dots, so that the marker is drawn over the dot it stands on.
    parent->addChild(marker, pageView->getLocalZOrder() + 2);
    pageIndicator = marker;
}

// Page 2 of four puts the marker at first_x + 42. An index below 0 or past the end is held at the
// nearest dot, and with no pages last is 0, which keeps the marker at the first position.
void AdContentNode::updateIndicator(long pageIndex) {
    auto marker = pageIndicator.lock();
    if (!marker) return;
    // The dot of the page itself, so a swipe and the timer agree and the
    // marker never passes the last dot.
    const long last = std::max(0, cellsCount - 1);
    const long index = std::clamp(pageIndex, 0L, last);
    marker->setPosition(first_x + kDotSpacing * static_cast<double>(index), first_y);
}

// The order matters: the old pages go and the count is zeroed, then the pages are added, then the
// dots are drawn from the new count. The carousel starts again at its first page.
void AdContentNode::rebuild() {
    auto pageView = adPageView.lock();
    if (!pageView) return;
    pageView->removeAllPages();
    cellsCount = 0;
    addPageList();
    addIndicators();
}

// Read from the pages themselves rather than from a list kept beside them, so the answer cannot
// differ from what the page view holds.
std::vector<std::shared_ptr<AdCell>> AdContentNode::cells() const {
    std::vector<std::shared_ptr<AdCell>> out;
    auto pageView = adPageView.lock();
    if (!pageView) return out;
    for (const auto& page : pageView->getPages()) {
        for (const auto& child : page->getChildren()) {
            if (auto cell = std::dynamic_pointer_cast<AdCell>(child)) out.push_back(cell);
        }
    }
    return out;
}

std::vector<engine::Node::Ptr> AdContentNode::getDots() const {
    std::vector<engine::Node::Ptr> out;
    for (const auto& weak : mDots) {
        if (auto dot = weak.lock()) out.push_back(dot);
    }
    return out;
}

// A different account brings different purchase stamps, so the whole choice of offers is made
// again.
void AdContentNode::onGuestChangeFBCallback(const std::string&, const core::Value&) { rebuild(); }

// The product's type decides: below 4 nothing changes, 4 and above rebuilds the pages, and 5 also
// asks for the gift-2 popup. A product missing from user_spend is only logged.
void AdContentNode::onPurchaseSuccessCallback(const std::string&, const core::Value& data) {
    const core::Value spend = ConfigDataCenter::getData("user_spend", data.get("coinsId"));
    if (!spend.isRecord()) {
        Debug::log("AdContentNode: purchase of %s, a product the tables do not know; nothing changes",
                   data.get("coinsId").toString());
        return;
    }
    const std::int64_t type = spend.getInt("type");
    if (type < kOfferPackType) return;
    rebuild();
    if (type == kGift1Type) requestGift2();
}

// Shows the popup at once when no AdControl module is open. Otherwise a per-frame check waits for
// that module to go; a second request during the wait joins the first.
void AdContentNode::requestGift2() {
    if (!Command::getModule(AdControl::kModuleName)) {
        showGift2();
        return;
    }
    // One offer popup at a time: the one still open (the one that sold gift
    // 1, during its payout) goes first.
    if (mGift2Wait != 0) return;
    std::weak_ptr<AdContentNode> weak = std::static_pointer_cast<AdContentNode>(shared_from_this());
    mGift2Wait = scheduler().scheduleUpdate(
        [weak](double) {
            auto self = weak.lock();
            if (!self || Command::getModule(AdControl::kModuleName)) return;
            // Stopped before the popup is shown, so that the check does not fire again on the next
            // frame and ask for a second one.
            self->stopGift2Wait();
            self->showGift2();
        },
        shared_from_this());
}

// May be called with no wait running; it then changes nothing.
void AdContentNode::stopGift2Wait() {
    if (mGift2Wait != 0) scheduler().unschedule(mGift2Wait);
    mGift2Wait = 0;
}

void AdContentNode::showGift2() {
    // Gift 2 may have gone meanwhile (bought, or a new day).
    const core::Value actData = GameDataCenter::instance().UserInfo->get("actData");
    // Applies the same rules as the carousel, at the present server time, so the popup cannot
    // offer a gift that a rebuild at this moment would leave out.
    const auto rows = offerRows(actData, TimeManager::getServerTime());
    if (std::find(rows.begin(), rows.end(), kGift2Row) == rows.end()) return;
    const core::Value conf = ConfigDataCenter::getData("dict_ad", kGift2Row);
    const core::Value products = conf.isRecord() ? AdControl::offerProducts(conf) : core::Value::list();
    if (products.empty()) {
        Debug::logError("AdContentNode: gift 2 names no known product; no popup");
        return;
    }
    // Only the first product of the offer is passed on. The list was found not empty above, so
    // index 0 exists.
    if (auto control = lobby()) control->showAd(conf, products.at(0));
}

} // namespace app

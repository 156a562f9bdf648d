#pragma once
// AdContentNode: the offer carousel on the lobby's first page. One page per
// offer the player may buy now, then the fan page:
//
//   1  the welcome offer, while firstBuyAds is 0
//   2  gift 1, unless it was bought on today's UTC day
//   3  gift 2, only on a UTC day gift 1 was bought on, unless gift 2 was
//      bought on it too
//   5  the fan page, always
//
// "Today" is the server clock's UTC day; the offers are chosen at a build
// only, so a midnight that passes while the lobby is open changes the pages
// at the next build. The row's ad_type chooses the cell (1 AdWelcomeOffer,
// 2 AdSpecialOff, 4 AdFacebook); a row of another type, or a selling row
// whose products the tables do not know, gets no page (logged).
//
// Every 5 s the carousel turns to the next page, from the last back to the
// first. One dot per page stands under the pages, the first at half the
// page view's width and y 20 in the page view's parent, each next one 21
// to the right; the marker stands on the dot of the page shown, whether
// the page came by the timer or by a swipe.
//
// Rebuilt on "Notify_FBInfo_Update" (another account) and after every
// confirmed purchase of a product of `type` 4 or above (the offer packs),
// whose confirmation has already updated actData. A bought gift 1 (`type`
// 5) also asks the lobby for the gift-2 popup; while an offer popup is
// open (the one that sold gift 1 closes after its payout) the request
// waits for it to close, and it lapses if gift 2 no longer applies then.
// The products are named by the platform's column (AdControl::
// productColumn), as in the cells.
//
// Listeners, the turn timer and a waiting request go when the carousel
// leaves the screen.

#include "app/framework/util/Subscription.h"
#include "app/framework/view/BasePanel.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "engine/ui/PageView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {

class AdCell;
class LobbyControl;

class AdContentNode : public BasePanel {
public:
    static constexpr PanelResource<AdContentNode> RESOURCE_FILENAME{"lobby/AdContentNode.csb"};
    static void bindableHandlers(PanelHandlers& h) { BasePanel::bindableHandlers(h); }

    static constexpr const char* kTag = "AdContentNode";
    static constexpr double kTurnInterval = 5;
    static constexpr double kDotSpacing = 21;
    static constexpr double kDotY = 20;
    static constexpr const char* kDotPicture = "images/dating_dian_01.png";
    static constexpr const char* kMarkerPicture = "images/dating_dian_02.png";
    static constexpr std::int64_t kWelcomeRow = 1;
    static constexpr std::int64_t kGift1Row = 2;
    static constexpr std::int64_t kGift2Row = 3;
    static constexpr std::int64_t kFanPageRow = 5;
    static constexpr std::int64_t kOfferPackType = 4;
    static constexpr std::int64_t kGift1Type = 5;

    // True when a purchase stamp (server seconds, 0 = never) lies on the
    // UTC day of `now`.
    static bool boughtToday(const core::Value& stamp, double now);
    // The dict_ad ids to show for this player data at `now`, in page order.
    static std::vector<std::int64_t> offerRows(const core::Value& actData, double now);

    // The dict_ad rows to show now, in page order.
    core::Value configAdData() const;
    void addPageList();
    void addIndicators();
    void updateIndicator(long pageIndex);

    void onGuestChangeFBCallback(const std::string& name, const core::Value& data);
    void onPurchaseSuccessCallback(const std::string& name, const core::Value& data);

    std::shared_ptr<engine::PageView> getPageView() const { return adPageView.lock(); }
    int getCellsCount() const { return cellsCount; }
    // The cells of the current build, in page order.
    std::vector<std::shared_ptr<AdCell>> cells() const;
    engine::Node::Ptr getPageIndicator() const { return pageIndicator.lock(); }
    std::vector<engine::Node::Ptr> getDots() const;
    engine::Vec2 firstDotPosition() const { return {first_x, first_y}; }
    bool isGift2Waiting() const { return mGift2Wait != 0; }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::shared_ptr<LobbyControl> lobby() const;
    std::shared_ptr<AdCell> makeCell(const core::Value& row) const;
    void rebuild();
    void turnPage();
    void requestGift2();
    void showGift2();
    void stopGift2Wait();

    std::weak_ptr<engine::PageView> adPageView;
    int cellsCount = 0;
    engine::TimerHandle schEntry = 0;
    double first_x = 0;
    double first_y = kDotY;
    std::weak_ptr<engine::Node> pageIndicator;
    std::vector<std::weak_ptr<engine::Node>> mDots;
    Subscriptions mListeners;
    engine::TimerHandle mGift2Wait = 0;
};

} // namespace app

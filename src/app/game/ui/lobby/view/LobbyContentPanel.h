#pragma once
// LobbyContentPanel: the lobby's pages ("pageview_content") with the arrows
// and the page indicator ("pageIndicator", the marker over one dot per
// page).
//
// The pages are built once, when the panel enters the scene, from the
// lobby control's page lists; afterwards every change is the tiles' own.
// Each page is a container of the page view's size holding its machine
// tiles (MachineCellNode, {machineID}) in two rows of ceil(c / 2) columns,
// 240 apart, from x 600 on the first page and 118 on the others, the upper
// row at 3/4 of the page's height and the lower at 1/4; the first half of a
// page's tiles fills the upper row from the left. The first page also
// holds the offer carousel (AdContentNode) at x 120 and the new-game tile
// (NewGameNode) at x 360, both at half the height.
//
// Arrows turn to the previous and the next page; each shows only where
// there is a page to turn to. The marker stands over the current page's
// dot, kMargin px apart from the first (its place in the layout),
// whichever way the page turned.

#include "app/framework/view/BasePanel.h"
#include "engine/scene/Vec2.h"
#include "engine/ui/PageView.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace app {

class LobbyControl;

class LobbyContentPanel : public BasePanel {
public:
    static constexpr PanelResource<LobbyContentPanel> RESOURCE_FILENAME{"lobby/LobbyContentLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("leftListCallback", &LobbyContentPanel::leftListCallback);
        h.add("rightListCallback", &LobbyContentPanel::rightListCallback);
        h.add("onGameListListener", &LobbyContentPanel::onGameListListener);
    }

    static constexpr double kMargin = 21;
    static constexpr double kColumnSpacing = 240;
    static constexpr double kFirstPageStartX = 600;
    static constexpr double kPageStartX = 118;
    static constexpr double kCarouselX = 120;
    static constexpr double kNewGameX = 360;

    void leftListCallback(const engine::Widget::Ptr& sender);
    void rightListCallback(const engine::Widget::Ptr& sender);
    void onGameListListener(const engine::Widget::Ptr& sender, engine::TouchEventType phase);

    // Where tile k (1-based) of c stands on a page of the given height.
    static engine::Vec2 tilePosition(int k, int c, bool firstPage, double pageHeight);

    std::shared_ptr<engine::PageView> getPageView() const { return mPageView.lock(); }
    engine::Vec2 getMarkerOrigin() const { return mMarkerOrigin; }
    // The marker's place for a page index (0-based).
    engine::Vec2 markerPositionOf(std::size_t pageIndex) const;

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    std::shared_ptr<LobbyControl> lobby() const;
    void buildPages();
    void buildIndicator(std::size_t pages);
    void turnTo(long pageIndex);
    void followPage();

    bool mCreated = false;
    std::weak_ptr<engine::PageView> mPageView;
    std::weak_ptr<engine::Node> mMarker;
    engine::Vec2 mMarkerOrigin;
};

} // namespace app

/*
 * Fills a page view once from the control's page lists, then keeps a marker and two arrows in step
 * with the page on show. onCreate finds the nodes, subscribes to page events and starts
 * buildPages, which adds the pages, then the dots, and ends in followPage. Drags and arrows both
 * lead to followPage too. It reads the index back from the page view each time, so no page number
 * is stored here that could fall out of step.
 */
#include "app/game/ui/lobby/view/LobbyContentPanel.h"

#include "app/base/Debug.h"
#include "app/game/ui/lobby/control/LobbyControl.h"
#include "app/game/ui/lobby/view/AdContentNode.h"
#include "app/game/ui/lobby/view/NewGameNode.h"
#include "app/game/ui/lobby_cell/view/MachineCellNode.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace app {

namespace {
// The dots under the marker.
const engine::Color3 kDotColour{96, 72, 130};
constexpr double kDotSize = 10;
} // namespace

std::shared_ptr<LobbyControl> LobbyContentPanel::lobby() const {
    return std::dynamic_pointer_cast<LobbyControl>(getControl());
}

// With c = 5 there are 3 columns: tiles 1 to 3 fill the upper row, and tile 5 wraps to column (5 -
// 1) % 3 = 1 of the lower one, at x 600 + 240 = 840 on the first page. The floor of one column
// keeps the modulo from dividing by zero when c is 0.
engine::Vec2 LobbyContentPanel::tilePosition(int k, int c, bool firstPage, double pageHeight) {
    // Odd counts round the columns up, so no tile stands between two columns.
    const int columns = std::max(1, (c + 1) / 2);
    const double start = firstPage ? kFirstPageStartX : kPageStartX;
    const double x = start + static_cast<double>((k - 1) % columns) * kColumnSpacing;
    const double y = k <= columns ? pageHeight * 3 / 4 : pageHeight / 4;
    return {x, y};
}

void LobbyContentPanel::onCreate() {
    // A second run would add every page and dot again. The flag is set before the page view is
    // looked up, so a layout without one is not tried again either.
    if (mCreated) return;
    mCreated = true;
    auto pageView = std::dynamic_pointer_cast<engine::PageView>(getNode("pageview_content"));
    mPageView = pageView;
    mMarker = getNode("pageIndicator");
    // Taken before followPage first moves the marker, since every dot and marker position is
    // measured from this point.
    if (auto marker = mMarker.lock()) mMarkerOrigin = marker->getPosition();
    if (!pageView) {
        Debug::logError("LobbyContentPanel: the layout has no page view");
        return;
    }
    // Turns come from drags as well as the arrows.
    std::weak_ptr<LobbyContentPanel> weak = std::static_pointer_cast<LobbyContentPanel>(shared_from_this());
    // The listener holds the panel weakly, so it does not keep the panel alive and does nothing
    // once the panel is gone. The event type is ignored, and Ended only fills the handler's
    // signature.
    pageView->addEventListener([weak](const engine::Widget::Ptr& sender, engine::PageViewEventType) {
        if (auto self = weak.lock()) self->onGameListListener(sender, engine::TouchEventType::Ended);
    });
    buildPages();
}

void LobbyContentPanel::buildPages() {
    auto pageView = mPageView.lock();
    auto control = lobby();
    if (!pageView || !control) return;
    const engine::Size size = pageView->getContentSize();
    const int pages = control->getPages();
    // The control counts pages from 1, while the page view and the dots count from 0.
    for (int p = 1; p <= pages; ++p) {
        auto page = engine::Layout::create();
        page->setName("page_" + std::to_string(p));
        page->setContentSize(size);
        page->setAnchorPoint({0.5, 0.5});
        pageView->addPage(page);
        if (p == 1) {
            auto carousel = BasePanel::create<AdContentNode>(control.get(), "AdContentNode");
            carousel->setPosition(kCarouselX, size.height / 2);
            page->addChild(carousel);
            auto newGame = BasePanel::create<NewGameNode>(control.get(), "NewGameNode");
            newGame->setPosition(kNewGameX, size.height / 2);
            page->addChild(newGame);
        }
        const std::vector<core::Value> ids = control->getMachineConfigs(p);
        const int c = static_cast<int>(ids.size());
        for (int k = 1; k <= c; ++k) {
            auto tile = BasePanel::create<MachineCellNode>(control.get(), "MachineCellNode",
                                                           core::Value::record({{"machineID", ids[k - 1]}}));
            tile->setName("MachineCellNode_" + ids[k - 1].toString());
            tile->setPosition(tilePosition(k, c, p == 1, size.height));
            page->addChild(tile);
        }
    }
    // The first page has to be current before followPage reads the index, or the marker and arrows
    // would be set for another page.
    pageView->setCurrentPageIndex(0);
    buildIndicator(static_cast<std::size_t>(pages));
    followPage();
}

// The dots become siblings of the marker, so markerPositionOf serves both in the same coordinates,
// and one z-order lower keeps them beneath it. The third dot has index 2 and stands 2 * 21 = 42 px
// right of the origin.
void LobbyContentPanel::buildIndicator(std::size_t pages) {
    auto marker = mMarker.lock();
    if (!marker || !marker->getParent()) return;
    for (std::size_t i = 0; i < pages; ++i) {
        auto dot = engine::Layout::create();
        dot->setName("pageDot_" + std::to_string(i + 1));
        dot->setContentSize({kDotSize, kDotSize});
        dot->setAnchorPoint({0.5, 0.5});
        dot->setBackgroundColor(kDotColour);
        dot->setPosition(markerPositionOf(i));
        marker->getParent()->addChild(dot, marker->getLocalZOrder() - 1);
    }
}

engine::Vec2 LobbyContentPanel::markerPositionOf(std::size_t pageIndex) const {
    return {mMarkerOrigin.x + kMargin * static_cast<double>(pageIndex), mMarkerOrigin.y};
}

// The index is signed so that "one before the first page" arrives as -1 and is clamped to 0. The
// early return for an empty view matters to the clamp as well: last would be -1, below the lower
// bound.
void LobbyContentPanel::turnTo(long pageIndex) {
    auto pageView = mPageView.lock();
    if (!pageView || pageView->getPageCount() == 0) return;
    const long last = static_cast<long>(pageView->getPageCount()) - 1;
    pageView->scrollToPage(static_cast<std::size_t>(std::clamp(pageIndex, 0L, last)));
    followPage();
}

void LobbyContentPanel::followPage() {
    auto pageView = mPageView.lock();
    // A negative index means no current page; cast to an unsigned type it would become a huge page
    // number.
    if (!pageView || pageView->getCurrentPageIndex() < 0) return;
    const auto current = static_cast<std::size_t>(pageView->getCurrentPageIndex());
    if (auto marker = mMarker.lock()) marker->setPosition(markerPositionOf(current));
    // An arrow that leads nowhere is not shown.
    if (auto left = getNode("btn_left")) left->setVisible(current > 0);
    // Adding 1 to the index avoids subtracting from an unsigned count. With 3 pages, index 2 gives
    // 3 < 3, so the right arrow is hidden.
    if (auto right = getNode("btn_right")) right->setVisible(current + 1 < pageView->getPageCount());
}

void LobbyContentPanel::leftListCallback(const engine::Widget::Ptr&) {
    if (auto pageView = mPageView.lock()) turnTo(pageView->getCurrentPageIndex() - 1);
}

void LobbyContentPanel::rightListCallback(const engine::Widget::Ptr&) {
    if (auto pageView = mPageView.lock()) turnTo(pageView->getCurrentPageIndex() + 1);
}

void LobbyContentPanel::onGameListListener(const engine::Widget::Ptr&, engine::TouchEventType) { followPage(); }

} // namespace app

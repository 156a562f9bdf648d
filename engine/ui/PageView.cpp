/*
 * Lays pages side by side in a scroll view's inner container and shows one by moving that
 * container. pages_ holds the order and current_ the shown index; changes to the pages or the size
 * go through layoutPages, which resizes everything, brings current_ back into range and snaps to
 * it. Releasing a drag picks a target page and scrolls there.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine {

PageView::PageView() { setDirection(ScrollDirection::Horizontal); }

std::shared_ptr<PageView> PageView::create() {
    return std::make_shared<PageView>();
}

Vec2 PageView::offsetOfPage(std::size_t index) const {
    // Later pages come into view as the container moves left: with a width of 300, page 2 needs x
    // = -600.
    return {-static_cast<double>(index) * getContentSize().width, 0};
}

void PageView::layoutPages() {
    const Size view = getContentSize();
    setInnerContainerSize({view.width * static_cast<double>(pages_.size()), view.height});
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        auto& page = pages_[i];
        page->setContentSize(view);
        page->setIgnoreAnchorPointForPosition(false);
        // Page i covers the x range from i to i + 1 widths; the anchor's share is added because
        // the position is that of the anchor point.
        page->setPosition(view.width * static_cast<double>(i) + page->getAnchorPoint().x * view.width,
                          page->getAnchorPoint().y * view.height);
    }
    // Removing pages can leave the index past the end: with current_ at 2 and two pages left, it
    // becomes 1.
    if (!pages_.empty()) current_ = std::min(current_, pages_.size() - 1);
    else current_ = 0;
    // A scroll still running would head for an offset worked out before this layout.
    stopAutoScroll();
    setInnerContainerPosition(pages_.empty() ? Vec2{} : offsetOfPage(current_));
}

void PageView::setContentSize(const Size& s) {
    ScrollView::setContentSize(s);
    layoutPages();
}

void PageView::addPage(const std::shared_ptr<Layout>& page) { insertPage(page, pages_.size()); }

void PageView::insertPage(const std::shared_ptr<Layout>& page, std::size_t index) {
    if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    index = std::min(index, pages_.size());
    pages_.insert(pages_.begin() + static_cast<long>(index), page);
    getInnerContainer()->addChild(page);
    layoutPages();
}

void PageView::removePage(const std::shared_ptr<Layout>& page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it != pages_.end()) removePageAtIndex(static_cast<std::size_t>(it - pages_.begin()));
}

void PageView::removePageAtIndex(std::size_t index) {
    if (index >= pages_.size()) return;
    auto page = pages_[index];
    pages_.erase(pages_.begin() + static_cast<long>(index));
    page->removeFromParent();
    layoutPages();
}

void PageView::removeAllPages() {
    auto pages = std::move(pages_);
    pages_.clear();
    for (auto& p : pages) p->removeFromParent();
    current_ = 0;
    layoutPages();
}

void PageView::removeAllChildren(bool cleanup) {
    pages_.clear();
    ScrollView::removeAllChildren(cleanup);
    current_ = 0;
    layoutPages();
}

void PageView::setCurrentPageIndex(std::size_t index) {
    if (index >= pages_.size()) return;
    // Without this, a running scroll could move the container away from the page set here.
    stopAutoScroll();
    current_ = index;
    setInnerContainerPosition(offsetOfPage(index));
}

void PageView::turnTo(std::size_t index) {
    const bool changed = index != current_;
    current_ = index;
    if (changed && pageCallback_) {
        // The copied callback and the held view stay valid until the listener returns, even if it
        // replaces the callback or lets go of the view.
        auto cb = pageCallback_;
        auto self = selfPtr();
        callGuarded("page view listener", [&] { cb(self, PageViewEventType::Turning); });
    }
}

void PageView::scrollToPage(std::size_t index, double seconds) {
    if (index >= pages_.size()) return;
    // The index changes and the listener runs before the scroll starts, so getCurrentPageIndex
    // already reports the target.
    turnTo(index);
    startAutoScroll(offsetOfPage(index), seconds);
}

void PageView::handleRelease() {
    if (pages_.empty()) return;
    const double width = getContentSize().width;
    // Positive: dragged to the right, towards the previous page.
    const double dragged = getInnerContainerPosition().x - offsetOfPage(current_).x;
    std::size_t target = current_;
    // With a width of 300 the limit is 45: a drag of -50 turns to the next page, one of -40 does
    // not. The first and last pages have no neighbour on their outer side.
    if (dragged > width * kTurnShare && current_ > 0) target = current_ - 1;
    else if (dragged < -width * kTurnShare && current_ + 1 < pages_.size()) target = current_ + 1;
    // Also runs for an unchanged target: no event fires, and the scroll brings the page back.
    scrollToPage(target, kPageScrollTime);
}

}  // namespace engine

#pragma once
// PageView: horizontal pages the size of the view, side by side; a drag turns
// to the neighbouring page once it has gone far enough, otherwise the page
// springs back. Buttons on a page keep working for taps, and a drag that
// starts on one still turns the page (see Widget).

#include "engine/ui/ScrollView.h"

#include <vector>

namespace engine {

enum class PageViewEventType { Turning };

class PageView : public ScrollView {
public:
    using PageCallback = std::function<void(const Widget::Ptr& sender, PageViewEventType type)>;

    // The share of a page width a drag must cover to turn the page.
    static constexpr double kTurnShare = 0.15;
    static constexpr double kPageScrollTime = 0.3;

    PageView();
    static std::shared_ptr<PageView> create();
    std::string kindName() const override { return "PageView"; }

    // A page takes the view's size.
    void addPage(const std::shared_ptr<Layout>& page);
    void insertPage(const std::shared_ptr<Layout>& page, std::size_t index);
    void removePage(const std::shared_ptr<Layout>& page);
    void removePageAtIndex(std::size_t index);
    void removeAllPages();
    // The pages go, and anything else in the inner container.
    void removeAllChildren(bool cleanup = true);
    const std::vector<std::shared_ptr<Layout>>& getPages() const { return pages_; }
    std::size_t getPageCount() const { return pages_.size(); }

    // The page shown (or being scrolled to); -1 without pages.
    long getCurrentPageIndex() const { return pages_.empty() ? -1 : static_cast<long>(current_); }
    // Shows the page at once, without scrolling and without an event.
    void setCurrentPageIndex(std::size_t index);
    // Scrolls to the page; the page-turn event fires when the page changes.
    void scrollToPage(std::size_t index, double seconds = kPageScrollTime);

    void addEventListener(PageCallback cb) { pageCallback_ = std::move(cb); }
    void setContentSize(const Size& s) override;

protected:
    void handleRelease() override;

private:
    void layoutPages();
    void turnTo(std::size_t index);
    Vec2 offsetOfPage(std::size_t index) const;

    std::vector<std::shared_ptr<Layout>> pages_;
    std::size_t current_ = 0;
    PageCallback pageCallback_;
};

}  // namespace engine

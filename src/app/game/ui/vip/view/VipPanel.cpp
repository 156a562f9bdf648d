/*
 * Fills the window's page view once, on the first onCreate, with two containers that each centre
 * one cell layer. The cell layers are created with the panel's own control, so that control must
 * still be alive at this point. A tap on the close button goes through the same control, which
 * removes the module.
 */
#include "app/game/ui/vip/view/VipPanel.h"

#include "app/base/Debug.h"
#include "app/game/ui/vip/control/VipControl.h"
#include "app/game/ui/vip/view/VipLevelCellLayer.h"
#include "app/game/ui/vip/view/VipStatusCellLayer.h"
#include "engine/ui/Layout.h"

namespace app {

namespace {

// A page of the view's size holding `content` at its centre.
std::shared_ptr<engine::Layout> pageWith(const engine::Size& size, const engine::Node::Ptr& content,
                                         const std::string& name) {
    auto page = engine::Layout::create();
    page->setName(name);
    page->setContentSize(size);
    page->setAnchorPoint({0.5, 0.5});
    // The anchor has to count for the position here: if it were ignored, the content's corner and
    // not its middle would land on the page's centre.
    content->setIgnoreAnchorPointForPosition(false);
    content->setAnchorPoint({0.5, 0.5});
    content->setPosition(size.width / 2, size.height / 2);
    page->addChild(content);
    return page;
}

} // namespace

void VipPanel::onCreate() {
    if (mCreated)
        return;
    mCreated = true;
    addPageList();
}

void VipPanel::addPageList() {
    auto pageView = std::dynamic_pointer_cast<engine::PageView>(getNode("pageview_content"));
    mPageView = pageView;
    auto control = getControl();
    if (!pageView || !control) {
        Debug::logError("VipPanel: the layout has no page view");
        return;
    }
    const engine::Size size = pageView->getContentSize();
    pageView->addPage(pageWith(
        size, BasePanel::create<VipStatusCellLayer>(control.get(), "VipStatusCellLayer"), "page_status"));
    pageView->addPage(pageWith(size, BasePanel::create<VipLevelCellLayer>(control.get(), "VipLevelCellLayer"),
                               "page_levels"));
    // Page 0 is the status page because it was added first; swapping the two addPage calls would
    // change where the window opens.
    pageView->setCurrentPageIndex(0);
}

void VipPanel::onClickCloseCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<VipControl>(getControl()))
        control->onClose();
}

} // namespace app

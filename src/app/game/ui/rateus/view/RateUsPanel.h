#pragma once
// RateUsPanel: five star buttons ("starClick1" to "starClick5"), each with
// the picture of a lit star above it ("star1" to "star5"), and OK
// ("okBtn"). A tap on star k lights stars 1 to k and puts out the ones
// above, except that a tap on the highest lit star puts it out (3 lit, a
// tap on 3 leaves 2); OK is enabled while at least one star is lit. On
// entering, no star is lit and OK is disabled.

#include "app/framework/view/BasePanel.h"
#include "engine/ui/Button.h"

#include <memory>
#include <vector>

namespace app {

class RateUsPanel : public BasePanel {
public:
    static constexpr PanelResource<RateUsPanel> RESOURCE_FILENAME{"rateus/RateUsLayer.csb"};
    static constexpr int kStars = 5;

    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickStarCallback", &RateUsPanel::onClickStarCallback);
        h.add("onClickOkCallback", &RateUsPanel::onClickOkCallback);
    }

    void onClickStarCallback(const engine::Widget::Ptr& sender);
    // After a tap on the star at `position` (1 to 5); other positions change nothing.
    void updateStarsView(int position);
    void onClickOkCallback(const engine::Widget::Ptr& sender);

    int getStarCount() const { return starCount; }
    // Whether the star at `position` is lit.
    bool isStarLit(int position) const;

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    std::weak_ptr<engine::Button> mOKBtn;
    std::vector<std::weak_ptr<engine::Node>> mSprStarList;
    std::vector<std::weak_ptr<engine::Node>> mBtnStarList;
    int starCount = 0;
};

} // namespace app

#pragma once
// VipStatusCellLayer: the VIP window's first page, with L = vipLevel and P =
// vipExp of the player, read once when the page is built:
//
//   "vipSprite"            the large badge "vip/vip_" + L + ".png"
//   "vip_high"1 to 5       mark i shown when L >= i
//   "vipPointsLabel"       P + "/" + X, X the vip_exp of user_vip row L + 1
//   "nextVipPointsLabel"   the points still missing, X - P
//   "progressSprite"       made a bar filling from the left, at 100 x P / X %
//   "currentStatusSprite"  the small badge "vip/vip_vip_" + L + ".png"
//   "nextStatusSprite"     the small badge of L + 1 (of 5 at the top)
//
// At the highest level (no row for L + 1) the points read P/P, none are
// missing and the bar is full. The bar always stands within 0-100 %: points
// beyond the next level's (the server ahead of the table) fill it and
// leave none missing, and a next level at 0 points counts as reached. The
// numbers are plain, without grouping; a level outside 0 to 5 shows as the
// nearest one.

#include "app/framework/view/BasePanel.h"
#include "engine/ui/ProgressNode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class VipStatusCellLayer : public BasePanel {
public:
    static constexpr PanelResource<VipStatusCellLayer> RESOURCE_FILENAME{"vip/VipStatusCellLayer.csb"};
    static constexpr std::int64_t kTopLevel = 5;

    struct Progress {
        std::string points;   // "P/X"
        std::int64_t missing; // X - P, at least 0
        double percent;       // 0 to 100
    };
    // The points towards the level after `level`, from the user_vip table.
    static Progress progressOf(std::int64_t level, std::int64_t points);

    void initExpView();
    std::shared_ptr<engine::ProgressBar> getBar() const { return mBar.lock(); }

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    std::weak_ptr<engine::ProgressBar> mBar;
    bool mCreated = false;
};

} // namespace app

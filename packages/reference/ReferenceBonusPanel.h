#pragma once
// The bonus screen of a reference machine ("reference/BonusLayer.csb"):
// three chests to pick from, then the amount the server paid.

#include "app/framework/view/BasePanel.h"

#include <cstdint>
#include <string>

namespace refpkg {

class ReferenceBonusPanel : public app::BasePanel {
public:
    static constexpr app::PanelResource<ReferenceBonusPanel> RESOURCE_FILENAME{"reference/BonusLayer.csb"};
    static void bindableHandlers(app::PanelHandlers& h) {
        app::BasePanel::bindableHandlers(h);
        h.add("onPickOneCallback", &ReferenceBonusPanel::onPickOneCallback);
        h.add("onPickTwoCallback", &ReferenceBonusPanel::onPickTwoCallback);
        h.add("onPickThreeCallback", &ReferenceBonusPanel::onPickThreeCallback);
    }

    void onPickOneCallback(const engine::Widget::Ptr& sender) { pick(1); }
    void onPickTwoCallback(const engine::Widget::Ptr& sender) { pick(2); }
    void onPickThreeCallback(const engine::Widget::Ptr& sender) { pick(3); }

    // The chests stop taking taps once one is picked.
    void setChestsEnabled(bool enabled);
    void showWin(std::int64_t winGold);
    void showText(const std::string& text);

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    void pick(int choice);
};

} // namespace refpkg

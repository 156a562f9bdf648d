#pragma once
// PigBankUIPanel: the piggy bank's saved coins and its break button.
// "txt_save_coins" shows pigBank of the player as a plain number (no
// grouping) when the panel enters the screen, and again only when a break
// is confirmed; "btn_break_pig" (onBreakPigClick) buys the break product.
// The coin flight of a confirmed break starts from the break button, with
// the shine above it.

#include "app/framework/view/BasePanel.h"
#include "engine/ui/Widget.h"

#include <cstdint>

namespace app {

class PigBankUIPanel : public BasePanel {
public:
    static constexpr PanelResource<PigBankUIPanel> RESOURCE_FILENAME{"pigbank/PigBankUILayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onBreakPigClick", &PigBankUIPanel::onBreakPigClick);
    }

    void onBreakPigClick(const engine::Widget::Ptr& sender);
    void flyCoinsView();
    // Writes the player's pigBank into the label.
    void showSaved();
    // The amount the label shows.
    std::int64_t shownSaved() const { return mShown; }

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    std::int64_t mShown = 0;
    bool mCreated = false;
};

} // namespace app

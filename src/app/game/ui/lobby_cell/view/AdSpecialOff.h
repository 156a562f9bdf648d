#pragma once
// AdSpecialOff: the carousel's page of a special offer (gift 1 or gift 2):
// one pack, the first the row names in the platform's column
// (AdControl::productColumn). It shows the bonus badge by the pack's `free`
// (the offer popup's table; another value keeps the layout's picture), the
// price ("usdLabel") and the coins at the player's level when the carousel
// was built; a tap opens the offer popup with the pack.

#include "app/game/ui/lobby_cell/view/AdCell.h"

namespace app {

class AdSpecialOff : public AdCell {
public:
    static constexpr PanelResource<AdSpecialOff> RESOURCE_FILENAME{"cell/Ad_Special_Off.csb"};
    static void bindableHandlers(PanelHandlers& h) { AdCell::bindableHandlers(h); }

    void setConf(const core::Value& conf) override;
    bool hasProducts() const override { return spendConf.isRecord(); }
    const core::Value& getSpendConf() const { return spendConf; }

protected:
    void fill() override;
    void handlerAd() override;

private:
    core::Value spendConf;
};

} // namespace app

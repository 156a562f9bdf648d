#pragma once
// AdWelcomeOffer: the carousel's page of the welcome offer (first purchase).
// Its packs are the user_spend rows the row names in the platform's column
// (AdControl::productColumn), dearest first; the cell shows the dearest
// pack's coins at the player's level when the carousel was built
// ("newPriceLabel" with the bonus, "oldPriceLabel" without), and a tap
// opens the offer popup with all the packs.

#include "app/game/ui/lobby_cell/view/AdCell.h"

namespace app {

class AdWelcomeOffer : public AdCell {
public:
    static constexpr PanelResource<AdWelcomeOffer> RESOURCE_FILENAME{"cell/Ad_Welcome_Offer.csb"};
    static void bindableHandlers(PanelHandlers& h) { AdCell::bindableHandlers(h); }

    void setConf(const core::Value& conf) override;
    // False when the row names no pack the tables know.
    bool hasProducts() const override { return spendConfList.isList() && !spendConfList.empty(); }
    const core::Value& getSpendConfList() const { return spendConfList; }

protected:
    void fill() override;
    void handlerAd() override;

private:
    core::Value spendConfList = core::Value::list();
};

} // namespace app

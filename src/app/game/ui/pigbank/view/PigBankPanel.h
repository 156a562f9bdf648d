#pragma once
// PigBankPanel: the piggy bank's artwork ("pigbank/PigBankLayer"). It has no
// behaviour of its own; the payout of a confirmed break runs as its delayed
// steps, so they end with the popup.

#include "app/framework/view/BasePanel.h"
#include "app/game/PurchasePayout.h"

namespace app {

class PigBankPanel : public BasePanel {
public:
    static constexpr PanelResource<PigBankPanel> RESOURCE_FILENAME{"pigbank/PigBankLayer.csb"};

    PurchasePayout& payout() { return mPayout; }

protected:
    void onCreate() override {}
    void onDestroy() override { mPayout.release(); }

private:
    PurchasePayout mPayout;
};

} // namespace app

/*
 * Keeps the packs of the welcome offer as AdControl lists them, shows the coins of the first one
 * and hands the whole list to the offer popup on a tap.
 */
#include "app/game/ui/lobby_cell/view/AdWelcomeOffer.h"

#include "app/base/Debug.h"
#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "app/framework/command/Command.h"
#include "app/game/ui/ad/control/AdControl.h"
#include "app/game/ui/ad/view/AdPanel.h"

namespace app {

void AdWelcomeOffer::setConf(const core::Value& conf) {
    AdCell::setConf(conf);
    spendConfList = conf.isRecord() ? AdControl::welcomePacks(conf) : core::Value::list();
}

void AdWelcomeOffer::fill() {
    if (!hasProducts()) return;
    // The first entry exists only because hasProducts has ruled out the empty list, which setConf
    // stores for a row that is no record.
    const core::Value& dearest = spendConfList.at(0);
    LabelText::set(getNode("newPriceLabel"), number::commaSeperate(AdPanel::bonusCoins(dearest)));
    LabelText::set(getNode("oldPriceLabel"), number::commaSeperate(AdPanel::baseCoins(dearest)));
}

void AdWelcomeOffer::handlerAd() {
    if (!conf_.isRecord()) return;
    if (!hasProducts()) {
        Debug::log("AdWelcomeOffer: the welcome offer has no pack to sell");
        return;
    }
    Command::createModule(AdControl::kModuleName, core::Value::record({{"conf", conf_}, {"spend", spendConfList}}));
}

} // namespace app

/*
 * Sells one pack from the carousel: setConf picks it from the offer row, fill shows its badge,
 * price and coins, and a tap sends it to the offer popup. setConf has to come before fill, because
 * the pack it stores decides whether there is anything to show.
 */
#include "app/game/ui/lobby_cell/view/AdSpecialOff.h"

#include "app/base/Debug.h"
#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "app/framework/command/Command.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/ad/control/AdControl.h"
#include "app/game/ui/ad/view/AdPanel.h"
#include "engine/scene/Sprite.h"

namespace app {

void AdSpecialOff::setConf(const core::Value& conf) {
    AdCell::setConf(conf);
    const core::Value products = conf.isRecord() ? AdControl::offerProducts(conf) : core::Value::list();
    // The empty value is no record, which is what makes hasProducts false for a row without packs.
    spendConf = products.empty() ? core::Value() : products.at(0);
}

void AdSpecialOff::fill() {
    if (!hasProducts()) return;
    if (const auto badge = AdPanel::specialOfferBadge(spendConf.get("free")))
        ResourceManager::loadSpriteTexture(std::dynamic_pointer_cast<engine::Sprite>(getNode("specialOffSprite")),
                                           *badge);
    LabelText::set(getNode("usdLabel"), AdPanel::priceText(spendConf.get("usd")));
    LabelText::set(getNode("newPriceLabel"), number::commaSeperate(AdPanel::bonusCoins(spendConf)));
    LabelText::set(getNode("oldPriceLabel"), number::commaSeperate(AdPanel::baseCoins(spendConf)));
}

void AdSpecialOff::handlerAd() {
    if (!conf_.isRecord()) return;
    if (!hasProducts()) {
        Debug::log("AdSpecialOff: offer %s has no pack to sell", conf_.get("ad_id").toString());
        return;
    }
    // "spend" is a single record here, while AdWelcomeOffer sends a list under the same key.
    Command::createModule(AdControl::kModuleName, core::Value::record({{"conf", conf_}, {"spend", spendConf}}));
}

} // namespace app

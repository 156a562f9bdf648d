/*
 * Starts from the struct's defaults: the platform is overwritten in every case, the store address
 * only when CommonDefine gives one, and the address check is left to engine::AddressRule.
 */
#include "init/UpdateSettings.h"

#include "app/game/CommonDefine.h"
#include "config/Settings.h"
#include "engine/platform/AddressRule.h"

namespace app {

UpdateSettings UpdateSettings::fromSettings() {
    UpdateSettings s;
    const auto& settings = Settings::instance();
    s.platform = settings.platform();
    s.updateUrl = settings.getString("GAME_UPDATE_URL", s.updateUrl);
    if (auto store = CommonDefine::STORE_URL()) {
        s.storeUrl = *store;
    }
    return s;
}

bool UpdateSettings::isAcceptableAddress(std::string_view url) { return engine::AddressRule::allows(url); }

} // namespace app

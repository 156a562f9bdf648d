/*
 * Finds the loading screen's nodes, puts in the machine's logo and rewrites the percentage text as
 * progress arrives. A node that is missing or of another type is passed over, so the text is the
 * only thing refreshPercent changes.
 */
#include "app/game/ui/loading/view/ResLoadingPanel.h"

#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/game/ResourceManager.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace app {

std::string ResLoadingPanel::percentText(double percent) {
    // Converting a double that does not fit into int is undefined, so NaN and infinity become 0
    // and the rest is held within a range int can represent.
    if (!std::isfinite(percent)) percent = 0;
    percent = std::clamp(percent, -1e9, 1e9);
    char buf[64];
    std::snprintf(buf, sizeof buf, "loading...%d%%", static_cast<int>(std::trunc(percent)));
    return buf;
}

void ResLoadingPanel::onCreate() {
    txtPercent_ = getNode("txt_percent");
    logo_ = getNode("logo_2");
    loadingBar_ = getNode("LoadingBar_1");
    barFrame_ = getNode("loading_jindutiao1_1");

    const auto& machine = GameDataCenter::instance().MachineInfo;
    // Without a machine in play conf stays an empty value, and no logo is loaded.
    conf = machine ? ConfigDataCenter::getData("dict_machine", machine->machineID()) : core::Value();
    const std::string icon = conf.getString("icon");
    if (!icon.empty()) {
        ResourceManager::loadSpriteTexture(std::dynamic_pointer_cast<engine::Sprite>(logo_), icon);
    }
    if (loadingBar_) {
        loadingBar_->setVisible(false);
        if (auto bar = std::dynamic_pointer_cast<engine::LoadingBar>(loadingBar_)) bar->setPercent(0);
    }
    if (barFrame_) barFrame_->setVisible(false);
}

void ResLoadingPanel::refreshPercent(double percent) {
    if (auto text = std::dynamic_pointer_cast<engine::Text>(txtPercent_)) text->setString(percentText(percent));
}

void ResLoadingPanel::onDestroy() {
    txtPercent_.reset();
    logo_.reset();
    loadingBar_.reset();
    barFrame_.reset();
}

} // namespace app

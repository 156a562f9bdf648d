/*
 * Reads the machine ids once when the lobby opens, then shows the backdrop, the content panel and
 * the music. The page methods cut that stored list into a short first page and longer following
 * ones, so both must use the same two page sizes.
 */
#include "app/game/ui/lobby/control/LobbyControl.h"

#include "app/data/ConfigDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/game/CommonDefine.h"
#include "app/game/ui/lobby/view/LobbyContentPanel.h"
#include "app/game/util/AudioManager.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace app {

void LobbyControl::createView(const core::Value&) {
    // Starts from an empty list so that a second call cannot list the machines twice.
    mAllMachineIds.clear();
    const core::Value ids = ConfigDataCenter::getAllIds("dict_machine");
    for (const auto& id : ids.items()) mAllMachineIds.push_back(id);

    auto bg = engine::Sprite::create(kBackground);
    bg->setName("dating_beijing");
    Command::sizeMissingBackdrop(bg);
    Command::showBackgroud(this, bg, 1);

    auto content = BasePanel::create<LobbyContentPanel>(this, "LobbyContentPanel");
    lobbyContent = content;
    Command::showPanel(this, content);

    AudioManager::play(CommonDefine::AudioID::Music_Lobby_Bg);
}

void LobbyControl::destroyModule() {
    BaseControl::destroyModule();
    AudioManager::stopBgMusice();
}

int LobbyControl::getPages() const {
    const int n = static_cast<int>(mAllMachineIds.size());
    if (n <= kFirstPageMachines) return 1;
    // Adding kPageMachines - 1 rounds the division up: 13 machines leave 9 after the first page,
    // (9 + 7) / 8 is 2, so there are 3 pages.
    return 1 + (n - kFirstPageMachines + kPageMachines - 1) / kPageMachines;
}

std::vector<core::Value> LobbyControl::getMachineConfigs(int page) const {
    if (page < 1) return {};
    // Page 3 starts at index 4 + 1 * 8 = 12. With 13 machines it holds just one, because last is
    // cut to the list's size.
    const std::size_t first = page == 1 ? 0 : kFirstPageMachines + static_cast<std::size_t>(page - 2) * kPageMachines;
    const std::size_t count = page == 1 ? kFirstPageMachines : kPageMachines;
    // Must come before the iterators are built, which would otherwise point past the end.
    if (first >= mAllMachineIds.size()) return {};
    const std::size_t last = std::min(mAllMachineIds.size(), first + count);
    return {mAllMachineIds.begin() + static_cast<long>(first), mAllMachineIds.begin() + static_cast<long>(last)};
}

void LobbyControl::showAd(const core::Value& conf, const core::Value& spendConf) {
    Command::createModule("AdControl", core::Value::record({{"conf", conf}, {"spend", spendConf}}));
}

} // namespace app

#pragma once
// LobbyControl: the lobby, the first module of the lobby scene. It shows the
// lobby's backdrop, plays the lobby music, and shows LobbyContentPanel, the
// pages of machine tiles; closing it (the scene ending, for a machine or the
// login) stops the music.
//
// Pages. The machines are dict_machine's rows in file order. The first page
// holds the first four of them beside the offer carousel and the new-game
// tile; every further page holds the next eight. There are 1 page for up to
// four machines, else 1 + ceil((N - 4) / 8).

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "core/Value.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace app {

class LobbyContentPanel;

class LobbyControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "LobbyControl";
    static constexpr ModuleId kModule{"lobby", kModuleName};
    static constexpr const char* kBackground = "lobby/dating_beijing.png";
    static constexpr int kFirstPageMachines = 4;
    static constexpr int kPageMachines = 8;

    void createView(const core::Value& argu) override;
    void addSlot() override {}
    void removeSlot() override {}
    void destroyModule() override;

    // At least 1.
    int getPages() const;
    // The machine ids of a page (pages count from 1), in lobby order; none
    // for a page that does not exist.
    std::vector<core::Value> getMachineConfigs(int page) const;
    // The purchase-offer popup with an offer row of dict_ad and its product
    // row(s) of user_spend.
    void showAd(const core::Value& conf, const core::Value& spendConf);

    const std::vector<core::Value>& getAllMachineIds() const { return mAllMachineIds; }
    std::shared_ptr<LobbyContentPanel> getContent() const { return lobbyContent.lock(); }

private:
    std::vector<core::Value> mAllMachineIds;
    std::weak_ptr<LobbyContentPanel> lobbyContent;
};

} // namespace app

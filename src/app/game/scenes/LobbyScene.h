#pragma once
// LobbyScene: the common layers, then at once its modules: "LobbyControl",
// "BottomBarControl", "CollectBonusControl", "TopBarControl" (true), and
// "DailyBonusControl" last while the player has not signed in today.
// Leaving it closes every module and releases what the native loader loaded.

#include "app/game/scenes/BaseScene.h"

namespace app {

class LobbyScene : public BaseScene {
public:
    explicit LobbyScene(core::Value args = {}) : BaseScene("LobbyScene", std::move(args)) {}

    void onEnterGameCallback();

protected:
    void onEnterScene() override;
    void onExitScene() override;
};

} // namespace app

#pragma once
// LoginScene: the common layers, then the login screen ("LoginControl").
// Leaving it closes every module and releases what the native loader loaded.

#include "app/game/scenes/BaseScene.h"

namespace app {

class LoginScene : public BaseScene {
public:
    explicit LoginScene(core::Value args = {}) : BaseScene("LoginScene", std::move(args)) {}

protected:
    void onEnterScene() override;
    void onExitScene() override;
};

} // namespace app

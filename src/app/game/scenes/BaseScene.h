#pragma once
// BaseScene: what every scene of the game does on entering and leaving.
//
// Entering, first thing: under the main layer (tag 1000, added by the scene
// switch) the five common layers, each with its tag as its depth: 502 the
// modules' layer, 503 DialogLayer, 504 tips, 505 TopLayer, 506 LoadingLayer;
// then a key-release listener on 506 whose handler (onKeyReleased) ignores
// every key, the back key included. Modules can only be created once 502
// exists, so the layers come before any module. Then the scene's own
// onEnterScene.
//
// Leaving: onExitScene. Scenes are never reused: the switch builds a new one
// each time.

#include "core/Value.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"

#include <string>

namespace app {

class BaseScene : public engine::Scene {
public:
    BaseScene(std::string sceneName, core::Value args);

    const std::string& getSceneName() const { return sceneName_; }
    const core::Value& getArgs() const { return args_; }

    void onEnter() final;
    void onExit() final;
    virtual void onKeyReleased(engine::KeyCode key);

    // Whether the scene is the one the switch recorded last and is running:
    // work that arrives late (a timer of a scene that has been left) checks it.
    bool isCurrentScene() const;

protected:
    virtual void onEnterScene() = 0;
    virtual void onExitScene() = 0;

private:
    void buildCommonLayers();

    std::string sceneName_;
    core::Value args_;
};

} // namespace app

/*
 * Registers a factory for each scene type with GameManager, under the name by which the scene is
 * later asked for.
 */
#include "app/game/scenes/GameScenes.h"

#include "app/game/GameManager.h"
#include "app/game/scenes/DropWildScene.h"
#include "app/game/scenes/FloatWildScene.h"
#include "app/game/scenes/HoldWildScene.h"
#include "app/game/scenes/JackpotWildScene.h"
#include "app/game/scenes/LobbyScene.h"
#include "app/game/scenes/LoginScene.h"
#include "app/game/scenes/MagicWildScene.h"
#include "app/game/scenes/StepWildScene.h"

namespace app {

namespace {

// T must derive from engine::Scene and be constructible from the arguments. The lambda makes a new
// T at each call, so registering builds no scene and no two calls share one.
template <typename T> void add(const char* name) {
    GameManager::registerScene(name, [](const core::Value& args) {
        return std::static_pointer_cast<engine::Scene>(std::make_shared<T>(args));
    });
}

} // namespace

void GameScenes::registerAll() {
    add<LoginScene>("LoginScene");
    add<LobbyScene>("LobbyScene");
    add<MagicWildScene>("MagicWildScene");
    add<HoldWildScene>("HoldWildScene");
    add<DropWildScene>("DropWildScene");
    add<StepWildScene>("StepWildScene");
    add<JackpotWildScene>("JackpotWildScene");
    add<FloatWildScene>("FloatWildScene");
}

} // namespace app

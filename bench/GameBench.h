#pragma once
// The whole game for the machine benchmarks, as the desktop entry starts it:
// the built resources, the game's services and scenes, the compiled-in
// machine packages, and a quiet log (its lines would otherwise be most of
// what is measured).

#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/game/GameApp.h"
#include "app/game/GameManager.h"
#include "app/game/ResourceManager.h"
#include "app/game/slots/PackageRegistry.h"
#include "app/game/slots/SlotsManager.h"
#include "app/game/ui/lobby/control/SlotsInterfaceControl.h"
#include "app/game/ui/lobby/view/SlotsInterfacePanel.h"
#include "app/network/NetworkDelegate.h"
#include "app/network/ServerLink.h"
#include "app/network/UserInterface.h"
#include "config/Settings.h"
#include "core/Log.h"
#include "engine/audio/AudioBackend.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "init/Entry.h"
#include "qz/AudioLoader.h"
#include "qz/ResLoad.h"

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace gamebench {

inline void resetGame() {
    engine::Director::reset();
    app::Command::reset();
    app::GameApp::reset();
    app::GameManager::reset();
    app::PackageRegistry::reset();
    app::SlotsManager::reset();
    app::ResourceManager::reset();
    app::Entry::reset();
    app::GameDataCenter::instance().reset();
    engine::SpriteFrameCache::reset();
    engine::FileUtils::reset();
    qz::ResLoad::reset();
    qz::AudioLoader::reset();
    app::Settings::instance().reset();
}

// Sound as a device plays it, kept nowhere. The headless default writes
// down every call for the tests to read, which a long run would measure.
class SilentAudioBackend : public engine::AudioBackend {
public:
    void playMusic(const std::string&, bool) override { playing_ = true; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override { playing_ = false; }
    bool isMusicPlaying() const override { return playing_; }
    int playEffect(const std::string&, bool) override { return ++handle_; }
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void setMusicEnabled(bool on) override { music_ = on; }
    bool isMusicEnabled() const override { return music_; }
    void setEffectsEnabled(bool on) override { effects_ = on; }
    bool isEffectsEnabled() const override { return effects_; }

private:
    bool playing_ = false;
    bool music_ = true;
    bool effects_ = true;
    int handle_ = 0;
};

// The game up to its login screen on a desktop platform.
inline bool startGame(const std::string& serverUrl = {}) {
    resetGame();
    qz::AudioLoader::getInstance().setBackend(std::make_shared<SilentAudioBackend>());
    auto& settings = app::Settings::instance();
    settings.set("RES_ROOT", std::string(SLOTS_RUNTIME_RES_DIR) + "/..");
    settings.set("platform", "linux");
    if (!serverUrl.empty()) settings.set("GAME_CONFIG_URL", serverUrl);
    if (!app::Entry::start()) return false;
    for (int i = 0; i < 10; ++i) engine::Director::getInstance().drawFrame(1.0 / 60);
    return true;
}

// Frames of 1/60 s until `done` holds or `limit` frames have passed.
inline bool framesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        engine::Director::getInstance().drawFrame(1.0 / 60);
    }
    return done();
}

inline std::shared_ptr<app::SlotsInterfaceControl> bar(const std::string& name) {
    return app::Command::getModuleAs<app::SlotsInterfaceControl>(name);
}

// A guest logged in on the in-process game server, with coins for a whole
// run on both sides, in machine 1 with its set-up done: the machine's bar,
// or none with `error` saying what did not happen.
template <typename Server>
std::shared_ptr<app::SlotsInterfaceControl> guestInMachineOne(Server& server, const std::string& deviceId,
                                                              std::string& error) {
    app::UserInterface::login(core::Value::record({{"id", 0},
                                                   {"lang", "en"},
                                                   {"sso", ""},
                                                   {"person", ""},
                                                   {"deviceType", 3},
                                                   {"deviceId", deviceId},
                                                   {"guest", 1}}));
    if (!framesUntil([] { return app::Command::getCurScene().name == "LobbyScene"; }, 100000)) {
        error = "no lobby";
        return nullptr;
    }
    const std::string token = app::GameDataCenter::instance().LoginInfo->token;
    server.withGame([&token](auto& g) { return g.patchPlayer(token, core::Value::record({{"gold", 1000000000}})); });
    app::GameDataCenter::instance().UserInfo->set("gold", 1000000000);
    app::UserInterface::enterMachine(1);
    const std::string barName = "MagicSlotsInterfaceControl";
    if (!framesUntil([&] { return bar(barName) != nullptr; }, 100000)) {
        error = "machine 1 did not open";
        return nullptr;
    }
    framesUntil([] { return false; }, 90);
    return bar(barName);
}

// The process's resident memory in kB (VmRSS), 0 when unknown.
inline double residentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb;
        }
        std::string rest;
        std::getline(status, rest);
    }
    return 0;
}

// A server link that takes every request and answers none: the spin it
// gets keeps the reels spinning for as long as the benchmark runs.
class SilentLink : public app::ServerLink {
public:
    void send(std::string_view, const core::Value&, ReplyHandler) override { ++sent; }
    int sent = 0;
};

} // namespace gamebench

#include "app/game/util/AudioManager.h"

#include "app/base/Debug.h"
#include "engine/asset/FileUtils.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/CsvTable.h"

#include <map>
#include <string>

namespace app {

namespace {

struct State {
    std::shared_ptr<engine::AudioBackend> player;
    AudioManager::RowLookup lookup;
    std::map<std::string, std::shared_ptr<engine::CsvTable>, std::less<>> tables;
};

State& state() {
    static State s;
    return s;
}

core::Value fileLookup(std::string_view table, const core::Value& id) {
    auto& tables = state().tables;
    auto it = tables.find(table);
    if (it == tables.end()) {
        auto parsed = std::make_shared<engine::CsvTable>();
        const std::string file = "config/" + std::string(table) + ".csv";
        if (auto text = engine::FileUtils::instance().getContents(file)) {
            auto result = parsed->parse(*text, file);
            if (!result.ok) {
                Debug::logError("AudioManager: %s", result.error);
            }
        } else {
            Debug::logError("AudioManager: no table %s", file);
        }
        // Kept even when empty, so a missing table is reported once.
        it = tables.emplace(std::string(table), std::move(parsed)).first;
    }
    return it->second->row(id);
}

bool isNoId(const core::Value& id) {
    if (id.isAbsent()) return true;
    if (id.isNumber()) return id.asDouble() == 0.0;
    if (id.isString()) return id.asString().empty() || id.asString() == "0";
    return false;
}

} // namespace

int AudioManager::play(const core::Value& id) {
    if (isNoId(id)) {
        return -1;
    }
    const core::Value row = getRow(id);
    if (!row.isRecord()) {
        Debug::logError("AudioManager.play id:%d", id);
        return -1;
    }
    const std::string file = row.getString("file");
    if (row.getInt("type") == 1) {
        player().playMusic(file, true);
        return -1;
    }
    return player().playEffect(file, row.getInt("isloop") != 0);
}

void AudioManager::playFlyCoins() { play(kFlyCoinsId); }

void AudioManager::playLuckyWheel() { play(kLuckyWheelId); }

void AudioManager::pauseBgMusic() { player().pauseMusic(); }

void AudioManager::stopBgMusice() { player().stopMusic(); }

void AudioManager::stopEffect(int handle) { player().stopEffect(handle); }

bool AudioManager::isOpenMusic() { return player().isMusicEnabled(); }

void AudioManager::setIsOpenMusic(bool on) {
    player().setMusicEnabled(on);
    player().setEffectsEnabled(on);
}

void AudioManager::setPlayer(std::shared_ptr<engine::AudioBackend> player) { state().player = std::move(player); }

engine::AudioBackend& AudioManager::player() {
    auto& p = state().player;
    if (!p) {
        p = std::make_shared<engine::NullAudioBackend>();
    }
    return *p;
}

void AudioManager::setRowLookup(RowLookup lookup) { state().lookup = std::move(lookup); }

core::Value AudioManager::getRow(const core::Value& id) {
    const auto& lookup = state().lookup;
    return lookup ? lookup(kTable, id) : fileLookup(kTable, id);
}

void AudioManager::reset() {
    auto& s = state();
    s.player.reset();
    s.lookup = nullptr;
    s.tables.clear();
}

} // namespace app

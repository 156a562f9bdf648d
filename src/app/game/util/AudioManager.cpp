/*
 * Turns a sound id into a call on the native audio player. play drops ids that mean no sound,
 * looks the rest up in the configuration table and lets the row's type choose between music and
 * effect; the other functions pass straight through to the player.
 */
#include "app/game/util/AudioManager.h"

#include "app/base/Debug.h"
#include "app/data/ConfigDataCenter.h"
#include "qz/AudioLoader.h"

#include <string>

namespace app {

namespace {

// Numeric 0, an empty string and exactly "0" mean no sound; a string such as "00" does not and
// goes on to the table lookup.
bool isNoId(const core::Value& id) {
    if (id.isAbsent()) return true;
    if (id.isNumber()) return id.asDouble() == 0.0;
    if (id.isString()) return id.asString().empty() || id.asString() == "0";
    return false;
}

} // namespace

core::Value AudioManager::getRow(const core::Value& id) {
    return ConfigDataCenter::getData(kTable, id);
}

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
        qz::AudioLoader::getInstance().playBgMusic(file);
        return -1;
    }
    return qz::AudioLoader::getInstance().playEffect(file, row.getInt("isloop") != 0);
}

void AudioManager::playFlyCoins() { play(kFlyCoinsId); }

void AudioManager::playLuckyWheel() { play(kLuckyWheelId); }

void AudioManager::pauseBgMusic() { qz::AudioLoader::getInstance().pauseBgMusic(); }

void AudioManager::stopBgMusice() { qz::AudioLoader::getInstance().stopBgMusic(); }

void AudioManager::stopEffect(int handle) { qz::AudioLoader::getInstance().stopEffect(handle); }

bool AudioManager::isOpenMusic() { return qz::AudioLoader::getInstance().isPlayBgMusic(); }

// Both player switches move together because isOpenMusic reads back the music one alone and
// answers for effects too.
void AudioManager::setIsOpenMusic(bool on) {
    qz::AudioLoader::getInstance().setIsPlayBgMusic(on);
    qz::AudioLoader::getInstance().setIsPlayEffectMusic(on);
}

} // namespace app

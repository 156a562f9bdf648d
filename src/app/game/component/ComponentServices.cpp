/*
 * Routes table lookups and sounds either to a function installed from outside or to a default
 * built on the native reader and player. The three slots live in one shared object and are checked
 * separately at each call, so one can be replaced while the others keep their defaults.
 */
#include "app/game/component/ComponentServices.h"

#include "app/base/Debug.h"
#include "qz/AudioLoader.h"
#include "qz/CsvReader.h"

#include <string>

namespace app {

namespace {

core::Value defaultRow(std::string_view table, std::int64_t id) {
    auto file = qz::CsvReader::getInstance().getCSVFileByName("config/" + std::string(table) + ".csv");
    return file ? file->getRowData(core::Value(id)) : core::Value();
}

int defaultPlay(std::int64_t soundId) {
    // Id 0 gives -1 quietly, without the error logged for an id that has no row.
    if (soundId == 0) {
        return -1;
    }
    // The row comes through getData and not defaultRow, so an installed lookup also feeds the
    // default player.
    core::Value row = ComponentServices::getData("dict_music", soundId);
    if (!row.isRecord()) {
        Debug::logError("AudioManager.play id:%d", soundId);
        return -1;
    }
    auto& audio = qz::AudioLoader::getInstance();
    // Type 1 is background music: it gives no effect handle, so stopEffect cannot end it. Any
    // other type plays as an effect, repeating only when isloop is 1.
    if (row.getInt("type") == 1) {
        audio.playBgMusic(row.getString("file"));
        return -1;
    }
    return audio.playEffect(row.getString("file"), row.getInt("isloop") == 1);
}

void defaultStop(int handle) {
    qz::AudioLoader::getInstance().stopEffect(handle);
}

struct Services {
    ComponentServices::RowLookup rows;
    ComponentServices::SoundPlayer play;
    ComponentServices::EffectStopper stop;
};

// Built on first use, so a setter can run even during static initialisation.
Services& services() {
    static Services s;
    return s;
}

} // namespace

core::Value ComponentServices::getData(std::string_view table, std::int64_t id) {
    const auto& fn = services().rows;
    return fn ? fn(table, id) : defaultRow(table, id);
}

int ComponentServices::playSound(std::int64_t soundId) {
    const auto& fn = services().play;
    return fn ? fn(soundId) : defaultPlay(soundId);
}

void ComponentServices::stopEffect(int handle) {
    const auto& fn = services().stop;
    if (fn) {
        fn(handle);
    } else {
        defaultStop(handle);
    }
}

void ComponentServices::setRowLookup(RowLookup lookup) {
    services().rows = std::move(lookup);
}

void ComponentServices::setSoundPlayer(SoundPlayer player) {
    services().play = std::move(player);
}

void ComponentServices::setEffectStopper(EffectStopper stopper) {
    services().stop = std::move(stopper);
}

void ComponentServices::reset() {
    services() = Services{};
}

} // namespace app

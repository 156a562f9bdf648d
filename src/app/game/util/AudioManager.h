#pragma once
// Sound by id: every sound of the game is a row of the table dict_music
// (columns file, isloop, type). A row of type 1 is background music, which
// replaces the music playing; any other row is an effect, whose handle
// (> 0) can be stopped. The service keeps no state of its own: the native
// audio player keeps the sound switch, and play hands every sound over
// whatever the switch says.

#include "core/Value.h"

#include <cstdint>

namespace app {

class AudioManager {
public:
    static constexpr std::int64_t kFlyCoinsId = 888206;
    static constexpr std::int64_t kLuckyWheelId = 8882016;
    static constexpr const char* kTable = "dict_music";

    // The effect's handle, or -1: music, an absent id or 0 (nothing logged),
    // an id without a row ("AudioManager.play id:%d" logged).
    static int play(const core::Value& id);
    // Played by the coin flight and the lucky wheel.
    static void playFlyCoins();
    static void playLuckyWheel();
    static void pauseBgMusic();
    static void stopBgMusice();
    static void stopEffect(int handle);
    // The one switch for music and effects.
    static bool isOpenMusic();
    static void setIsOpenMusic(bool on);

    // The dict_music row of an id, or absent.
    static core::Value getRow(const core::Value& id);
};

} // namespace app

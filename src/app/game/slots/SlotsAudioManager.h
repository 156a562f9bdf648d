#pragma once
// SlotsAudioManager: the sound set of the machine that is open, one row of
// dict_slots_music chosen by the machine's `music` option. Every column but
// `scatter` is a dict_music id played through sound by id (music rows
// replace the music, others are effects; 0 or none plays nothing); `scatter`
// lists the sounds for 1, 2, 3, ... scatter or bonus symbols.
//
// One set at a time, from setup to destroy (the reel coordinator runs both).
// In between, the listeners of "Notify_Spin_Stop" and "Notify_Reel_Stop" are
// registered under the tag "SlotsAudioManager" and every play operation
// plays from the set; outside it every play operation is silent and nothing
// listens. A second setup replaces the set and its listeners (the tag is
// removed first), so sounds never double.
//
// At the end of every spin and cascade step the scatter sounds play by the
// counts on the result (stopDataList of the spin result, over reels 1 to 5,
// every cell counted): with as many scatters as bonus symbols the entry of
// that count plays once, otherwise the entry of the scatter count and then
// the entry of the bonus count.
//
// The anticipation sound (speedUp) runs at most once at a time; destroy
// stops it, so a looping one never outlives its machine.

#include "core/Value.h"

#include <string>

namespace app {

class SlotsAudioManager {
public:
    static constexpr const char* kTag = "SlotsAudioManager";
    static constexpr const char* kTable = "dict_slots_music";

    // Loads the set of that id and starts listening. False (logged, no set,
    // nothing listening) when the table has no such row.
    static bool setup(const core::Value& id);
    static void destroy();

    static void onSpinStopCallback(const std::string& eventName, const core::Value& data);
    static void onReelStopCallback(const std::string& eventName, const core::Value& data);

    // Stops the music, then plays `start`.
    static void enterGame();
    // `backgroud`, the spin music.
    static void startSpin();
    // `reel_speedup`, unless it is already running.
    static void speedUp();
    static void stopSpeedUp();
    static void reelStop();
    static void showFreeSpin();
    static void endFreeSpin();
    static void showBonus();
    static void showEnterBonusMusic();
    static void endBonus();
    static void playWin();
    static void playBigWin();
    static void playMegaWin();

    // The set's row, absent without a set.
    static const core::Value& getConf();
    // The running anticipation effect's handle, -1 when none runs.
    static int getSpeedUpRet();

    // Forgets the set and the handle without touching the bus or the sound
    // (tests, after those were rebuilt).
    static void reset();

private:
    static int playColumn(const char* column);
    static void playScatterEntry(int count);
};

} // namespace app

#pragma once
// What the animation players need from the services around them: a row of a
// configuration table by id, and sound effects by sound id with a handle to
// stop them. Until the configuration centre and the sound service are
// plugged in, rows come straight from "config/<table>.csv" through the
// native CSV reader, and sounds are played from the sound table's row
// through the native audio player (music rows start the music and give -1).
//
// reset() puts the defaults back (tests).

#include "core/Value.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace app {

class ComponentServices {
public:
    // A new record the caller owns, or absent when the table has no such row.
    using RowLookup = std::function<core::Value(std::string_view table, std::int64_t id)>;
    // An effect handle > 0, or -1 when nothing was started.
    using SoundPlayer = std::function<int(std::int64_t soundId)>;
    using EffectStopper = std::function<void(int handle)>;

    static core::Value getData(std::string_view table, std::int64_t id);
    static int playSound(std::int64_t soundId);
    static void stopEffect(int handle);

    // An empty function puts the default back.
    static void setRowLookup(RowLookup lookup);
    static void setSoundPlayer(SoundPlayer player);
    static void setEffectStopper(EffectStopper stopper);
    static void reset();
};

} // namespace app

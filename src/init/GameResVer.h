#pragma once
// The version of the game's resources, known once the start-up update has
// ended (the remote version when nothing changed, the new local one after an
// update). Absent on the desktop platforms and before the update ends.

#include <optional>
#include <string>

namespace app {

// The process-wide value; reset it to nothing between tests.
std::optional<std::string>& GAME_RES_VER();

} // namespace app

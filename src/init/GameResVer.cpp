/*
 * Keeps one optional string in a function-local static, empty until assigned.
 */
#include "init/GameResVer.h"

namespace app {

std::optional<std::string>& GAME_RES_VER() {
    static std::optional<std::string> version;
    return version;
}

} // namespace app

#pragma once
// ControlFactory: the control classes the game can instantiate, by control
// path. The game's own controls and each compiled-in machine package's
// register here at start; nothing is ever loaded from disk, so a
// downloaded package can bring art and layouts but never code.
//
// The table is code, not state: Command::reset() leaves it as it is.

#include "app/framework/control/IControl.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace app {

class ControlFactory {
public:
    using Maker = std::function<IControl::Ptr()>;

    // Registers or replaces the class made for a path.
    static void registerControl(std::string controlPath, Maker maker);
    template <typename T> static void registerControl(std::string controlPath) {
        registerControl(std::move(controlPath),
                        [] { return std::static_pointer_cast<IControl>(std::make_shared<T>()); });
    }
    static void unregisterControl(std::string_view controlPath);
    static bool has(std::string_view controlPath);
    // A new instance, or none when no class is registered for the path.
    static IControl::Ptr create(std::string_view controlPath);
};

} // namespace app

#pragma once
// Parts of the framework's own small views (the tip's background, the popup
// frame's close button and hint, the waiting spinner) come from layout files,
// so their pictures, sizes and places are set where every layout is. A view
// takes the part it needs by name; when the layout is missing it builds the
// part in code instead, so a broken resource folder never leaves a screen
// without its close button.

#include "engine/scene/Node.h"

#include <memory>
#include <string_view>

namespace app {

class LayoutParts {
public:
    // The node named `name` in the layout, taken out of it (actions and all
    // kept), or none when the layout or the node is missing.
    static std::shared_ptr<engine::Node> take(std::string_view layout, std::string_view name);
    template <typename T> static std::shared_ptr<T> takeAs(std::string_view layout, std::string_view name) {
        return std::dynamic_pointer_cast<T>(take(layout, name));
    }
};

} // namespace app

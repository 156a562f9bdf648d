#pragma once
// A picture a widget shows: a file found through the search paths, or a
// sprite frame by name. Widgets keep the reference even when the picture is
// missing; the renderer then draws a placeholder of the widget's size.

#include "engine/scene/Size.h"

#include <string>

namespace engine {

struct Picture {
    std::string name;
    bool isFrame = false;

    bool empty() const { return name.empty(); }
    bool operator==(const Picture&) const = default;
    // The picture's own size; zero when it is missing or its size unknown.
    Size size() const;
    std::string describe() const { return (isFrame ? "frame=" : "file=") + name; }
};

}  // namespace engine

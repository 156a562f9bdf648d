#pragma once
// One finger (or the mouse) on the screen, in world coordinates.

#include "engine/scene/Vec2.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;          // where it is now
    Vec2 previousLocation;  // where it was at the previous event
    Vec2 startLocation;     // where it went down

    Vec2 delta() const { return location - previousLocation; }
};

}  // namespace engine

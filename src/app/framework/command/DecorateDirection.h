#pragma once
// Where showDecoratePanel pins a decoration: an edge or corner of the
// visible screen, or its centre. Any value outside the list leaves the
// node's anchor and position as they are.

namespace app {

enum class DecorateDirection {
    LeftTop = 1,
    LeftBottom,
    RightTop,
    RightBottom,
    CentreTop,
    CentreBottom,
    LeftCentre,
    RightCentre,
    Centre,
};

} // namespace app

#pragma once
// Where the design (1136 x 640 by default) lands in a window of any size,
// under the fixed-width policy the Director uses: the design width fills the
// window and the world grows upwards with the window's height, y = 0 on the
// bottom row of pixels. A window wider than the design's shape would cut off
// the design's top, so there the height fills instead and the sides are
// letterbox, drawn black.
//
// The Director should be given contentPixelWidth() x outputHeight as its frame
// size, so its win size and this map agree.

#include <algorithm>

namespace engine {

struct Viewport {
    float designWidth = 1136;
    float designHeight = 640;
    int outputWidth = 1136;
    int outputHeight = 640;
    float scale = 1;       // pixels per design unit
    float offsetX = 0;     // pixel column of world x = 0
    float offsetY = 0;     // pixel row of world y = designHeight

    static Viewport fit(float designW, float designH, int outW, int outH) {
        Viewport v;
        v.designWidth = designW;
        v.designHeight = designH;
        v.outputWidth = std::max(outW, 1);
        v.outputHeight = std::max(outH, 1);
        const float byWidth = static_cast<float>(v.outputWidth) / designW;
        if (byWidth * designH <= static_cast<float>(v.outputHeight)) {
            v.scale = byWidth;
            v.offsetX = 0;
        } else {
            v.scale = static_cast<float>(v.outputHeight) / designH;
            v.offsetX = (static_cast<float>(v.outputWidth) - designW * v.scale) / 2;
        }
        v.offsetY = static_cast<float>(v.outputHeight) - designH * v.scale;
        return v;
    }

    // World point (y up) to pixel (y down) and back.
    float toPixelX(float x) const { return offsetX + x * scale; }
    float toPixelY(float y) const { return offsetY + (designHeight - y) * scale; }
    float toDesignX(float px) const { return (px - offsetX) / scale; }
    float toDesignY(float py) const { return designHeight - (py - offsetY) / scale; }

    // The world shown: designWidth wide, at least designHeight tall.
    float visibleHeight() const { return static_cast<float>(outputHeight) / scale; }
    // Pixels covered by the world (the window less the letterbox).
    float contentPixelWidth() const { return designWidth * scale; }
};

}  // namespace engine

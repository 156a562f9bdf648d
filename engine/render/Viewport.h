#pragma once
// Where the design (1136 x 640 by default) lands in a window of any size.
// The design keeps its proportions: it fills the window's width (the
// fixed-width policy) unless that would cut off its top and bottom, in which
// case it fills the height instead; the rest is letterbox, drawn black.

#include <algorithm>

namespace engine {

struct Viewport {
    float designWidth = 1136;
    float designHeight = 640;
    int outputWidth = 1136;
    int outputHeight = 640;
    float scale = 1;       // pixels per design unit
    float offsetX = 0;     // pixel position of the design's left edge
    float offsetY = 0;     // pixel position of the design's top edge

    static Viewport fit(float designW, float designH, int outW, int outH) {
        Viewport v;
        v.designWidth = designW;
        v.designHeight = designH;
        v.outputWidth = std::max(outW, 1);
        v.outputHeight = std::max(outH, 1);
        const float byWidth = static_cast<float>(v.outputWidth) / designW;
        const float byHeight = static_cast<float>(v.outputHeight) / designH;
        v.scale = byWidth * designH <= static_cast<float>(v.outputHeight) ? byWidth : byHeight;
        v.offsetX = (static_cast<float>(v.outputWidth) - designW * v.scale) / 2;
        v.offsetY = (static_cast<float>(v.outputHeight) - designH * v.scale) / 2;
        return v;
    }

    // Design point (y up) to pixel (y down) and back.
    float toPixelX(float x) const { return offsetX + x * scale; }
    float toPixelY(float y) const { return offsetY + (designHeight - y) * scale; }
    float toDesignX(float px) const { return (px - offsetX) / scale; }
    float toDesignY(float py) const { return designHeight - (py - offsetY) / scale; }
};

}  // namespace engine

#pragma once
// One named picture inside an atlas picture. Rectangles and sizes are in the
// atlas picture's pixels; y grows downwards there, as the packer writes it.

#include <string>

namespace engine {

struct FrameRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};

struct FrameSize {
    float width = 0, height = 0;
    bool operator==(const FrameSize&) const = default;
};

struct FramePoint {
    float x = 0, y = 0;
    bool operator==(const FramePoint&) const = default;
};

struct SpriteFrame {
    std::string name;
    std::string atlas;        // the ".plist" it came from
    std::string textureName;  // the atlas picture, a resource name
    // Origin in the atlas picture and the size as drawn. A rotated frame
    // occupies rect.height x rect.width pixels of the picture (turned 90
    // degrees clockwise), as the packers write it.
    FrameRect rect;
    FramePoint offset;        // centre offset of the trimmed picture in its source
    bool rotated = false;
    FrameSize sourceSize;     // the untrimmed size; what a sprite of the frame measures

    FrameSize size() const { return {rect.width, rect.height}; }
};

}  // namespace engine

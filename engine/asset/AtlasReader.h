#pragma once
// Reads ".plist" sprite atlases: Apple property-list XML whose "frames"
// dictionary maps frame names to their rectangles, in the packer formats 0 to
// 3. Bad input yields an error text, never a partial atlas.

#include "engine/asset/SpriteFrame.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Atlas {
    std::string textureName;  // resource name of the atlas picture
    std::vector<SpriteFrame> frames;
};

class AtlasReader {
public:
    // `plistName` names the atlas for the frames and locates the picture,
    // which the metadata names relative to the atlas's folder (default: the
    // atlas name with ".png"). Returns false with `error` set on bad input.
    static bool parse(std::string_view xml, std::string_view plistName, Atlas& out, std::string& error);
};

}  // namespace engine

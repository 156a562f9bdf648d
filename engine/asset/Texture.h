#pragma once
// A picture known to the texture cache. The cache only reads what layout and
// sizing need (where the file is, its pixel size); a renderer that draws real
// pixels loads them itself and may park its own data in `native`.

#include <memory>
#include <string>

namespace engine {

struct Texture {
    std::string name;  // the key: the name the picture was asked for by
    std::string path;  // the resolved file
    int width = 0;     // pixels; 0 when the header could not be read
    int height = 0;
    std::shared_ptr<void> native;
};

}  // namespace engine

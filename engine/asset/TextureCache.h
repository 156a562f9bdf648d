#pragma once
// Pictures by name. A picture is read once and shared; scenes that load big
// backgrounds drop them again by key when they leave.

#include "engine/asset/Texture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();
    static void reset();

    // The cached picture, loading it through the search paths on first use;
    // none (logged once per name) when the file is missing. A miss is
    // remembered until the search paths change (FileUtils::lookupGeneration),
    // so a screen full of missing pictures does not search the disk again
    // on every load.
    std::shared_ptr<Texture> addImage(std::string_view name);
    std::shared_ptr<Texture> getTextureForKey(std::string_view name) const;
    bool removeTextureForKey(std::string_view name);
    void removeAllTextures();
    std::size_t count() const { return textures_.size(); }

    // Pixel size from a PNG header; false when the bytes are not a PNG.
    static bool readPngSize(std::string_view bytes, int& width, int& height);

private:
    TextureCache() = default;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, bool, std::less<>> reportedMissing_;
    // Names found missing, by the lookup generation they were searched in.
    std::map<std::string, std::uint64_t, std::less<>> misses_;
};

}  // namespace engine

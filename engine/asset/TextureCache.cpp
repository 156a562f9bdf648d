/*
 * Serves pictures by name from textures_ and on first use resolves the file and reads its size
 * from the header. Failed lookups are stored in misses_ with the lookup generation they happened
 * in, and addImage() searches again once that number differs. reportedMissing_ is separate, so a
 * repeated search does not log the same name twice.
 */
#include "engine/asset/TextureCache.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

std::unique_ptr<TextureCache>& slot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

std::uint32_t bigEndian32(const unsigned char* p) {
    // The casts come before the shifts because a plain byte promotes to signed int, where a top
    // byte of 0x80 or more would not fit. Bytes 00 00 01 00 give 256.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

}  // namespace

TextureCache& TextureCache::instance() {
    auto& p = slot();
    if (!p) p.reset(new TextureCache());
    return *p;
}

void TextureCache::reset() { slot().reset(new TextureCache()); }

bool TextureCache::readPngSize(std::string_view bytes, int& width, int& height) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: 8 signature, 4 chunk length, 4 chunk type, 4 width, 4
    // height. The outputs are written only on success.
    if (bytes.size() < 24) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::memcmp(p, signature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    const std::uint32_t w = bigEndian32(p + 16);
    const std::uint32_t h = bigEndian32(p + 20);
    // The format caps both sides at 2^31 - 1; anything larger is a broken header.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Texture> TextureCache::addImage(std::string_view name) {
    // A hit skips the file lookup, so a cached picture keeps its path even after the search paths
    // change.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    FileUtils& files = FileUtils::instance();
    const std::uint64_t generation = files.lookupGeneration();
    auto miss = misses_.find(name);
    if (miss != misses_.end() && miss->second == generation) return nullptr;
    const std::string path = files.findFile(name);
    if (path.empty()) {
        if (miss != misses_.end()) miss->second = generation;
        else misses_.emplace(std::string(name), generation);
        auto [it, fresh] = reportedMissing_.emplace(std::string(name), true);
        if (fresh) core::Log::warning("TextureCache: missing picture " + std::string(name));
        return nullptr;
    }
    if (miss != misses_.end()) misses_.erase(miss);
    auto texture = std::make_shared<Texture>();
    texture->name = std::string(name);
    texture->path = path;
    // Only the header is needed for the size.
    std::ifstream in(path, std::ios::binary);
    char header[24] = {};
    in.read(header, sizeof header);
    // gcount() passes on only the bytes really read, so a short or unopened file fails the size
    // check. The picture is still cached, with size 0 x 0.
    if (!readPngSize(std::string_view(header, static_cast<std::size_t>(in.gcount())), texture->width,
                     texture->height)) {
        texture->width = texture->height = 0;
    }
    textures_.emplace(texture->name, texture);
    return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

bool TextureCache::removeTextureForKey(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return false;
    textures_.erase(it);
    return true;
}

// Misses and the record of logged names stay; holders of a texture keep theirs, and the next
// addImage() makes a new object.
void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine

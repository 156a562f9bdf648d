#pragma once
// Text drawn once and kept as a texture, keyed by everything that changes its
// pixels (text, font, size, colour, wrap width, alignment). The least recently
// used entries are dropped once the cache holds more than its byte budget, so
// a counter that changes every frame cannot grow it without end.

#include "engine/render/SdlHandles.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextStyle.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace engine {

struct CachedTexture {
    SDL_Texture* texture = nullptr;  // owned by the cache; valid until the next get()
    int width = 0;
    int height = 0;
    explicit operator bool() const { return texture != nullptr; }
};

class TextTextureCache {
public:
    TextTextureCache(SDL_Renderer* renderer, TextRasterizer& rasterizer,
                     std::size_t byteBudget = 64u << 20);

    // Null texture for empty text.
    CachedTexture get(const std::string& text, const TextStyle& style);

    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    std::size_t misses() const { return misses_; }
    void clear();

private:
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::list<std::string>::iterator age;
    };

    SDL_Renderer* renderer_;
    TextRasterizer& rasterizer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t misses_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> ages_;  // most recent first
};

}  // namespace engine

#pragma once
// Text drawn once and kept as a texture, keyed by everything that changes its
// pixels (text, font, size, colour, wrap width, alignment). The least recently
// used entries are dropped once the cache holds more than its byte budget, so
// a counter that changes every frame cannot grow it without end.

#include "engine/render/Bitmap.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextStyle.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace engine {

struct CachedTexture {
    const Bitmap* bitmap = nullptr;  // owned by the cache; valid until the next get()
    int width = 0;
    int height = 0;
    explicit operator bool() const { return bitmap != nullptr; }
};

class TextTextureCache {
public:
    TextTextureCache(const BitmapFactory& bitmaps, TextRasterizer& rasterizer,
                     std::size_t byteBudget = 64u << 20);

    // Null texture for empty text.
    CachedTexture get(const std::string& text, const TextStyle& style);

    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    std::size_t misses() const { return misses_; }
    void clear();

private:
    struct Entry {
        BitmapPtr bitmap;
        int width = 0;
        int height = 0;
        std::list<std::string>::iterator age;
    };

    const BitmapFactory& bitmaps_;
    TextRasterizer& rasterizer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t misses_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> ages_;  // most recent first
};

}  // namespace engine

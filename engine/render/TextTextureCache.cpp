/*
 * Serves textures from a map keyed by style and text; a miss renders the text, makes a bitmap from
 * it and evicts from the old end of ages_ until it fits. The map and the list must change
 * together: each entry holds the iterator of its key in the list. bytes_ is the sum of width x
 * height x 4 over the entries.
 */
#include "engine/render/TextTextureCache.h"

#include <SDL.h>

namespace engine {

namespace {
std::string keyOf(const std::string& text, const TextStyle& s) {
    std::string key;
    key.reserve(text.size() + s.font.size() + 32);
    key += s.font;
    key += '\x1f';
    // The commas keep neighbouring numbers apart: size 1 with wrap 20 gives "1,20,", size 12 with
    // wrap 0 gives "12,0,".
    key += std::to_string(s.size) + ',' + std::to_string(s.wrapWidth) + ',' +
           std::to_string(static_cast<int>(s.align)) + ',';
    key += static_cast<char>(s.color.r);
    key += static_cast<char>(s.color.g);
    key += static_cast<char>(s.color.b);
    key += static_cast<char>(s.color.a);
    key += '\x1f';
    key += text;
    return key;
}
}  // namespace

TextTextureCache::TextTextureCache(const BitmapFactory& bitmaps, TextRasterizer& rasterizer,
                                   std::size_t byteBudget)
    : bitmaps_(bitmaps), rasterizer_(rasterizer), budget_(byteBudget) {}

CachedTexture TextTextureCache::get(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    std::string key = keyOf(text, style);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Moves the list node without copying it, so the iterator kept in the entry stays valid.
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return {it->second.bitmap.get(), it->second.width, it->second.height};
    }
    ++misses_;
    SurfacePtr surface = rasterizer_.render(text, style);
    // Failures are not stored, so the next call renders again and counts another miss.
    if (!surface) return {};
    BitmapPtr bitmap = bitmaps_.make(surface.get());
    if (!bitmap) return {};
    const std::size_t cost = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    // Keep the newest entry even when it alone exceeds the budget: it is
    // about to be drawn.
    while (!ages_.empty() && bytes_ + cost > budget_) {
        // The list's back names the victim, so it must be looked up before pop_back().
        auto victim = entries_.find(ages_.back());
        bytes_ -= static_cast<std::size_t>(victim->second.width) *
                  static_cast<std::size_t>(victim->second.height) * 4;
        entries_.erase(victim);
        ages_.pop_back();
    }
    ages_.push_front(key);
    Entry entry{std::move(bitmap), surface->w, surface->h, ages_.begin()};
    bytes_ += cost;
    auto& stored = entries_.emplace(std::move(key), std::move(entry)).first->second;
    return {stored.bitmap.get(), stored.width, stored.height};
}

void TextTextureCache::clear() {
    entries_.clear();
    ages_.clear();
    bytes_ = 0;
}

}  // namespace engine

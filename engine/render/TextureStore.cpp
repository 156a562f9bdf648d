/*
 * Loads a picture on the first request for its name and answers later requests from the map. A
 * failed load stores an entry without a bitmap, which is how a miss is remembered until remove(),
 * clear() or adopt() changes it.
 */
#include "engine/render/TextureStore.h"

#include "core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace engine {

TextureStore::TextureStore(const BitmapFactory& bitmaps, Resolver resolver)
    : bitmaps_(bitmaps), resolver_(std::move(resolver)) {}

PictureTexture TextureStore::get(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        Entry entry;
        std::string path = resolver_ ? resolver_(name) : name;
        // With an error code, a failing file check returns false instead of throwing.
        std::error_code ec;
        if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
            SurfacePtr surface(IMG_Load(path.c_str()));
            if (surface) {
                entry.bitmap = bitmaps_.make(surface.get());
                entry.width = surface->w;
                entry.height = surface->h;
            }
            if (!entry.bitmap) {
                core::Log::warning("render: cannot read picture \"" + name + "\": " + IMG_GetError());
            }
        }
        // Reached on failure too, so an empty entry stops further disk reads for this name.
        it = entries_.emplace(name, std::move(entry)).first;
    }
    return {it->second.bitmap.get(), it->second.width, it->second.height};
}

PictureTexture TextureStore::adopt(const std::string& name, SDL_Surface* surface) {
    Entry entry;
    if (surface) {
        entry.bitmap = bitmaps_.make(surface);
        entry.width = surface->w;
        entry.height = surface->h;
    }
    // Replaces an existing entry and releases its bitmap, so pointers handed out earlier for this
    // name must not be used again. A null surface records the name as missing.
    auto& stored = entries_[name] = std::move(entry);
    return {stored.bitmap.get(), stored.width, stored.height};
}

void TextureStore::remove(const std::string& name) {
    auto it = entries_.find(name);
    if (it != entries_.end()) entries_.erase(it);
}

void TextureStore::clear() { entries_.clear(); }

}  // namespace engine

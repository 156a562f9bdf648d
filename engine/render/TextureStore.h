#pragma once
// Pictures from disk as textures of one renderer, loaded once by name. A name
// that does not resolve is remembered as missing (silently: placeholders are
// the normal case without art), one that does not decode too (logged once),
// so the placeholder stands in without retrying every frame.

#include "engine/render/Bitmap.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

struct PictureTexture {
    const Bitmap* bitmap = nullptr;  // owned by the store
    int width = 0;
    int height = 0;
    explicit operator bool() const { return bitmap != nullptr; }
};

class TextureStore {
public:
    // Maps a picture name to a file path; empty when there is none. The
    // default takes the name as a path.
    using Resolver = std::function<std::string(const std::string& name)>;

    TextureStore(const BitmapFactory& bitmaps, Resolver resolver = {});

    // Null texture when the picture is missing.
    PictureTexture get(const std::string& name);
    // A texture from a surface the caller made, stored under a name.
    PictureTexture adopt(const std::string& name, SDL_Surface* surface);
    // Forgets one picture (loaded or missing) so the next get() reads it again.
    void remove(const std::string& name);
    void clear();
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }

private:
    struct Entry {
        BitmapPtr bitmap;
        int width = 0;
        int height = 0;
    };
    const BitmapFactory& bitmaps_;
    Resolver resolver_;
    std::map<std::string, Entry, std::less<>> entries_;  // missing pictures hold no texture
};

}  // namespace engine

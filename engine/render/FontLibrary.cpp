/*
 * Turns a font name and pixel size into an ordered chain of open SDL_ttf faces. faces() drives the
 * work: it resolves the name to a path, opens that path and the two fallbacks at the wanted size,
 * and caches the result of each stage. The chains hold raw pointers to fonts that opened_ owns and
 * keeps until the library is destroyed.
 */
#include "engine/render/FontLibrary.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace engine {

FontLibrary::FontLibrary(Resolver resolver) : resolver_(std::move(resolver)) {
    if (TTF_Init() != 0) {
        core::Log::error(std::string("text: font engine failed to start: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
}

FontLibrary::~FontLibrary() {
    // The fonts must be closed before TTF_Quit; left to the member destructors, they would be
    // closed after it.
    chains_.clear();
    opened_.clear();
    if (ttfReady_) TTF_Quit();
}

std::string FontLibrary::resolve(const std::string& name) {
    auto it = resolved_.find(name);
    if (it != resolved_.end()) return it->second;
    std::string path;
    if (!name.empty()) {
        path = resolver_ ? resolver_(name) : FileUtils::instance().findFile(name);
        std::error_code ec;
        // With an error_code a failed lookup gives false instead of throwing, so the name falls
        // back like an unknown one.
        if (!path.empty() && !std::filesystem::is_regular_file(path, ec)) path.clear();
    }
    resolved_.emplace(name, path);
    return path;
}

_TTF_Font* FontLibrary::open(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    auto it = opened_.find(key);
    if (it != opened_.end()) return it->second.get();
    // Failure is remembered by path alone: a file that failed at one size is neither tried nor
    // logged again at another.
    if (unopenable_.count(path)) return nullptr;
    FontPtr font(TTF_OpenFont(path.c_str(), pixelSize));
    if (!font) {
        unopenable_.insert(path);
        core::Log::warning("text: cannot open font \"" + path + "\": " + TTF_GetError());
        return nullptr;
    }
    _TTF_Font* raw = font.get();
    opened_.emplace(key, std::move(font));
    return raw;
}

const std::vector<_TTF_Font*>& FontLibrary::faces(const std::string& name, int pixelSize) {
    // Clamped before the key is built, so sizes 0 and -3 share the chain of size 1.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(name, pixelSize);
    auto it = chains_.find(key);
    if (it != chains_.end()) return it->second;

    std::vector<_TTF_Font*> chain;
    if (ttfReady_) {
        const std::string own = resolve(name);
        for (const std::string& path : {own, std::string(kLatinFace), std::string(kCjkFace)}) {
            if (path.empty()) continue;
            if (_TTF_Font* f = open(path, pixelSize)) {
                // A name that resolves to a fallback face gets the same pointer from open(), which
                // must not be listed twice.
                if (std::find(chain.begin(), chain.end(), f) == chain.end()) chain.push_back(f);
            }
        }
    }
    return chains_.emplace(key, std::move(chain)).first->second;
}

std::size_t FontLibrary::faceFor(const std::vector<_TTF_Font*>& chain, char32_t codePoint) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (TTF_GlyphIsProvided32(chain[i], static_cast<Uint32>(codePoint))) return i;
    }
    // An empty chain also gives 0, so check for that before indexing with the result.
    return 0;
}

}  // namespace engine

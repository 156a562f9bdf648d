#pragma once
// The faces text is drawn with. A font is named as a layout names it (a file
// under the resource folders, or a family name); a name that resolves to a
// font file is used, anything else falls back to the default Latin face.
// Every face is followed by a CJK fallback, chosen glyph by glyph, so Chinese
// text shows whatever face the layout asked for.

#include "engine/render/SdlHandles.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FontLibrary {
public:
    static constexpr const char* kLatinFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kCjkFace = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // Maps a font name to a file path; empty when there is none. The default
    // looks the name up through the resource search paths (an absolute path
    // is taken as it is), so a font dropped into the resources is used.
    using Resolver = std::function<std::string(const std::string& name)>;

    explicit FontLibrary(Resolver resolver = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The faces to try, in order, for each glyph of text in this font at this
    // pixel size. Empty only when not one face could be opened (logged once).
    const std::vector<_TTF_Font*>& faces(const std::string& name, int pixelSize);

    // Which face of the chain draws a code point: the first that has it, or
    // the first face when none does (it draws its missing-glyph box).
    static std::size_t faceFor(const std::vector<_TTF_Font*>& chain, char32_t codePoint);

private:
    _TTF_Font* open(const std::string& path, int pixelSize);
    std::string resolve(const std::string& name);

    Resolver resolver_;
    bool ttfReady_ = false;
    std::map<std::pair<std::string, int>, FontPtr> opened_;   // path, size
    std::set<std::string> unopenable_;                        // paths that failed
    std::map<std::pair<std::string, int>, std::vector<_TTF_Font*>> chains_;
    std::map<std::string, std::string> resolved_;             // name -> path ("" = default)
};

}  // namespace engine

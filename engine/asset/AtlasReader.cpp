/*
 * Turns the XML text of a sprite atlas into a picture name and a list of frames. parse loads the
 * document, finds the frames dictionary, settles the format and the picture from the metadata,
 * then hands each frame's dictionary to readFrame, which reads the keys that belong to that
 * format. The small value readers underneath report a missing, mistyped or malformed value, and
 * their caller decides whether that is an error or a default. Frames collect in a local Atlas that
 * is moved to the caller at the very end, so a failure halfway leaves `out` as it was.
 */
#include "engine/asset/AtlasReader.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {

// Values of a plist <dict>: children alternate <key> and a value element.
pugi::xml_node dictValue(pugi::xml_node dict, std::string_view key) {
    // Steps from key to key, passing over the values between them. The first match wins when a key
    // is repeated.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (key == k.child_value()) {
            // A key without a value yields an empty node or the next key element; numberValue,
            // boolValue, rectValue and pairValue turn both away by looking at the element name.
            pugi::xml_node v = k.next_sibling();
            return v;
        }
    }
    return {};
}

// Accepts one finite number and nothing else, so "12px" or a blank text gives no value instead of
// 12 or 0.
std::optional<float> parseNumber(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    float v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, hence the check that it reached the
    // end. It also understands "inf" and "nan", which isfinite rejects.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "{a,b}" or "{{a,b},{c,d}}": the numbers in order, braces and spaces ignored.
bool parseNumbers(std::string_view text, float* out, std::size_t count) {
    std::size_t n = 0;
    std::size_t i = 0;
    int depth = 0;
    // Index where the current number began, or npos while between numbers.
    std::size_t start = std::string_view::npos;
    // Ends the number in progress at `end`. With none in progress it succeeds and counts nothing,
    // which is what lets the comma in "},{" and the second of two closing braces pass. A number
    // beyond `count` fails before anything is written past the end of `out`.
    auto flush = [&](std::size_t end) -> bool {
        if (start == std::string_view::npos) return true;
        if (n >= count) return false;
        auto v = parseNumber(text.substr(start, end - start));
        if (!v) return false;
        out[n++] = *v;
        start = std::string_view::npos;
        return true;
    };
    // For "{{1,2},{3,4}}" the depth runs 1, 2, 1, 2, 1, 0 and four numbers are flushed, so n ends
    // at 4.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            if (start != std::string_view::npos) return false;
            ++depth;
        } else if (c == '}' || c == ',') {
            if (!flush(i)) return false;
            // Checked at once, because "}1,2{" would otherwise come back to depth 0 and look
            // balanced.
            if (c == '}' && --depth < 0) return false;
        } else if (start == std::string_view::npos && c != ' ' && c != '\t' && c != '\n') {
            start = i;
        }
    }
    // Picks up a last number that no brace or comma closed, as in a bare "1,2".
    if (!flush(text.size())) return false;
    return depth == 0 && n == count;
}

std::optional<float> numberValue(pugi::xml_node v) {
    if (!v) return std::nullopt;
    std::string_view name = v.name();
    if (name != "integer" && name != "real" && name != "string") return std::nullopt;
    return parseNumber(v.child_value());
}

// A plist boolean is an empty element whose name is the value, so a missing node or another type
// reads as false.
bool boolValue(pugi::xml_node v) { return v && std::string_view(v.name()) == "true"; }

bool rectValue(pugi::xml_node v, FrameRect& r) {
    float n[4];
    if (!v || std::string_view(v.name()) != "string" || !parseNumbers(v.child_value(), n, 4)) return false;
    r = {n[0], n[1], n[2], n[3]};
    return true;
}

// Both outputs are written after the whole text has parsed, so a failed read leaves them alone.
bool pairValue(pugi::xml_node v, float& a, float& b) {
    float n[2];
    if (!v || std::string_view(v.name()) != "string" || !parseNumbers(v.child_value(), n, 2)) return false;
    a = n[0];
    b = n[1];
    return true;
}

// Keeps the trailing '/' so a file name can be appended directly: "ui/lobby.plist" gives "ui/", a
// bare "lobby.plist" gives "".
std::string folderOf(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// `f.name` must be set beforehand, since the error texts quote it. On failure `f` may be half
// filled; parse then discards it.
bool readFrame(pugi::xml_node dict, int format, SpriteFrame& f, std::string& error) {
    auto fail = [&](const char* what) {
        error = "frame \"" + f.name + "\": " + what;
        return false;
    };
    switch (format) {
    case 0: {
        auto x = numberValue(dictValue(dict, "x")), y = numberValue(dictValue(dict, "y"));
        auto w = numberValue(dictValue(dict, "width")), h = numberValue(dictValue(dict, "height"));
        if (!x || !y || !w || !h) return fail("needs x, y, width and height");
        f.rect = {*x, *y, *w, *h};
        // In this format an unreadable offset or original size counts as absent: 0 for the offset,
        // the frame's own size for the original.
        f.offset = {numberValue(dictValue(dict, "offsetX")).value_or(0.f),
                    numberValue(dictValue(dict, "offsetY")).value_or(0.f)};
        auto ow = numberValue(dictValue(dict, "originalWidth")), oh = numberValue(dictValue(dict, "originalHeight"));
        // The sign is dropped, so an original width of -64 becomes 64 and passes the negative
        // check below.
        f.sourceSize = {std::fabs(ow.value_or(*w)), std::fabs(oh.value_or(*h))};
        break;
    }
    case 1:
    case 2: {
        if (!rectValue(dictValue(dict, "frame"), f.rect)) return fail("bad or missing frame rectangle");
        // Optional, but once present it has to parse, unlike the offsets of format 0.
        if (auto v = dictValue(dict, "offset"); v && !pairValue(v, f.offset.x, f.offset.y)) return fail("bad offset");
        // A "rotated" key in format 1 is ignored.
        f.rotated = format == 2 && boolValue(dictValue(dict, "rotated"));
        if (auto v = dictValue(dict, "sourceSize")) {
            if (!pairValue(v, f.sourceSize.width, f.sourceSize.height)) return fail("bad sourceSize");
        } else {
            // Asked for after the rectangle and the rotation have been filled in.
            f.sourceSize = f.size();
        }
        break;
    }
    case 3: {
        if (!rectValue(dictValue(dict, "textureRect"), f.rect)) return fail("bad or missing textureRect");
        f.rotated = boolValue(dictValue(dict, "textureRotated"));
        if (auto v = dictValue(dict, "spriteOffset"); v && !pairValue(v, f.offset.x, f.offset.y))
            return fail("bad spriteOffset");
        if (auto v = dictValue(dict, "spriteSourceSize")) {
            if (!pairValue(v, f.sourceSize.width, f.sourceSize.height)) return fail("bad spriteSourceSize");
        } else {
            f.sourceSize = f.size();
        }
        break;
    }
    default: return fail("unsupported format");
    }
    // Offsets are left out because they may be negative; zero sizes pass.
    if (f.rect.x < 0 || f.rect.y < 0 || f.rect.width < 0 || f.rect.height < 0 || f.sourceSize.width < 0 ||
        f.sourceSize.height < 0)
        return fail("negative rectangle or size");
    return true;
}

}  // namespace

bool AtlasReader::parse(std::string_view xml, std::string_view plistName, Atlas& out, std::string& error) {
    pugi::xml_document doc;
    // No entity expansion beyond the XML built-ins: pugixml never fetches or
    // expands external entities, so a hostile atlas cannot reach the disk.
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) {
        error = std::string("not XML: ") + res.description();
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) {
        error = "not a property list with a top-level dictionary";
        return false;
    }
    pugi::xml_node frames = dictValue(root, "frames");
    if (!frames || std::string_view(frames.name()) != "dict") {
        error = "no frames dictionary";
        return false;
    }
    // Stays 0 when there is no metadata or its format is not a readable number.
    int format = 0;
    std::string textureFile;
    if (pugi::xml_node meta = dictValue(root, "metadata"); meta && std::string_view(meta.name()) == "dict") {
        if (auto f = numberValue(dictValue(meta, "format"))) {
            // A fraction such as 2.5 is refused here; the cast below would cut it to 2.
            if (*f < 0 || *f > 3 || *f != std::floor(*f)) {
                error = "unsupported format";
                return false;
            }
            format = static_cast<int>(*f);
        }
        pugi::xml_node tex = dictValue(meta, "realTextureFileName");
        if (!tex) tex = dictValue(meta, "textureFileName");
        if (tex) textureFile = tex.child_value();
    }

    Atlas atlas;
    const std::string folder = folderOf(plistName);
    if (textureFile.empty()) {
        std::string base(plistName);
        // The dot has to belong to the last path part: "ui/lobby.plist" becomes "ui/lobby.png",
        // while "ui.v2/lobby" keeps its folder and becomes "ui.v2/lobby.png".
        if (auto dot = base.rfind('.'); dot != std::string::npos && base.find('/', dot) == std::string::npos)
            base.erase(dot);
        atlas.textureName = base + ".png";
    } else if (textureFile.front() == '/') {
        error = "picture name must be relative to the atlas";
        return false;
    } else {
        atlas.textureName = folder + textureFile;
    }

    // Frames keep the order of the file, and a repeated name is stored twice. One bad frame
    // refuses the whole atlas.
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        SpriteFrame f;
        f.name = k.child_value();
        f.atlas = std::string(plistName);
        f.textureName = atlas.textureName;
        pugi::xml_node dict = k.next_sibling();
        if (!dict || std::string_view(dict.name()) != "dict") {
            error = "frame \"" + f.name + "\" has no dictionary";
            return false;
        }
        if (f.name.empty()) {
            error = "frame with an empty name";
            return false;
        }
        if (!readFrame(dict, format, f, error)) return false;
        atlas.frames.push_back(std::move(f));
    }
    out = std::move(atlas);
    return true;
}

}  // namespace engine

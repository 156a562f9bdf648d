/*
 * Turns a markup string into a flat list of styled pieces. parse walks the split pieces once and
 * carries a format read by getFormat forward to the next text run, while textPiece supplies the
 * default style. plain builds its single run without any splitting.
 */
#include "app/framework/view/RichTextMarkup.h"

#include "app/ext/number.h"
#include "app/ext/string.h"
#include "app/framework/util/NodeHelpers.h"

namespace app {

namespace {

RichPiece textPiece(int tag, std::string text, const RichStyle& style) {
    RichPiece p;
    p.kind = RichPiece::Kind::Text;
    p.tag = tag;
    p.text = std::move(text);
    p.color = style.color;
    p.fontName = style.fontName;
    p.fontSize = style.fontSize;
    return p;
}

} // namespace

RichTextMarkup::Format RichTextMarkup::getFormat(std::string_view formatStr) {
    Format f;
    const auto parts = string::split(formatStr, ":");
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string& key = parts[i];
        const std::string& value = parts[i + 1];
        if (key == "size") {
            // Text that is not a number leaves the size unset, so the run keeps the default size.
            const core::Value n = number::fromText(value);
            if (n.isNumber()) f.size = n.asDouble();
        } else if (key == "color") {
            f.color = value;
        }
        // "font", "outlineColor", "outlineSize" and unknown keys change nothing.
    }
    return f;
}

std::vector<RichPiece> RichTextMarkup::parse(std::string_view content, const RichStyle& style) {
    std::vector<RichPiece> out;
    std::optional<Format> pending;
    int tag = 0;
    for (const std::string& piece : string::split(content, "|")) {
        // Format pieces count too although they yield no output: in "format=size:28|Hi" the text
        // has tag 2.
        ++tag;
        if (piece.compare(0, 3, "img") == 0) {
            // A picture leaves a pending format alone, so the format still reaches the text after
            // it.
            RichPiece p;
            p.kind = RichPiece::Kind::Image;
            p.tag = tag;
            // substr throws when it starts past the end, as it would for a bare "img".
            p.text = piece.size() > 4 ? piece.substr(4) : std::string();
            out.push_back(std::move(p));
            continue;
        }
        if (piece.compare(0, 6, "format") == 0) {
            // Replaces an unused earlier format as a whole: after
            // "format=size:28|format=color:ff8800" the next run gets the colour but the default
            // size.
            pending = getFormat(piece.size() > 7 ? std::string_view(piece).substr(7) : std::string_view());
            continue;
        }
        if (pending) {
            RichPiece p = textPiece(tag, piece, style);
            p.kind = RichPiece::Kind::Label;
            if (pending->size) p.fontSize = *pending->size;
            if (pending->color) {
                if (auto c = TOCOLOR(core::Value(*pending->color))) p.color = {c->r, c->g, c->b};
            }
            pending.reset();
            out.push_back(std::move(p));
            continue;
        }
        RichPiece p = textPiece(tag, piece, style);
        if (style.outlineColor) p.kind = RichPiece::Kind::Label;
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<RichPiece> RichTextMarkup::plain(std::string_view text, const RichStyle& style) {
    if (text.empty()) return {};
    RichPiece p = textPiece(1, std::string(text), style);
    if (style.outlineColor) p.kind = RichPiece::Kind::Label;
    return {std::move(p)};
}

} // namespace app

/*
 * Checks how RichTextMarkup cuts a text at its bars into text, label and image pieces, and how
 * plain() skips that step. A table pairs each markup text with the pieces it must give, compared
 * as whole values.
 */
#include "app/framework/view/RichTextMarkup.h"

#include <gtest/gtest.h>

using app::RichPiece;
using app::RichStyle;
using app::RichTextMarkup;

namespace {

// The default colour and size equal those of the tip style below, so a row names them just where
// the markup changes them.
RichPiece piece(RichPiece::Kind kind, int tag, std::string text, engine::Color3 color = {252, 255, 0},
                double size = 24) {
    RichPiece p;
    p.kind = kind;
    p.tag = tag;
    p.text = std::move(text);
    p.color = color;
    p.fontSize = size;
    return p;
}

TEST(RichTextMarkupTest, PiecesOfTheMarkup) {
    using K = RichPiece::Kind;
    RichStyle tip;
    tip.color = {252, 255, 0};
    tip.fontSize = 24;
    const engine::Color3 yellow{252, 255, 0};
    // A tag is the segment's position, counting style segments but not empty ones: the "Win" row
    // gives 1, 3 and 4, while "|a||b|" gives 1 and 2. A style turns the next text into a Label,
    // then is spent. A second style replaces the first whole, so x after size:10 and color:0000ff
    // is back at 24.
    struct Case {
        const char* text;
        std::vector<RichPiece> pieces;
    } cases[] = {
        {"Collect Success!", {piece(K::Text, 1, "Collect Success!")}},
        {"Win|format=size:30:color:ff0000|100|coins",
         {piece(K::Text, 1, "Win"), piece(K::Label, 3, "100", {255, 0, 0}, 30), piece(K::Text, 4, "coins")}},
        // A picture does not use up the pending style.
        {"format=color:00ff00|img=star.png|Go",
         {piece(K::Image, 2, "star.png", {255, 255, 255}, 20), piece(K::Label, 3, "Go", {0, 255, 0})}},
        {"format=size:10|format=color:0000ff|x", {piece(K::Label, 3, "x", {0, 0, 255})}},
        // Words that begin like a picture or a style are read as one.
        {"imgur.com|formatted", {piece(K::Image, 1, "r.com", {255, 255, 255}, 20)}},
        {"format=color:ff00f|x", {piece(K::Label, 2, "x", yellow)}},
        {"format=color:zz0000|x", {piece(K::Label, 2, "x", {0, 0, 0})}},
        {"format=size:big:color|x", {piece(K::Label, 2, "x", yellow)}},
        {"|a||b|", {piece(K::Text, 1, "a"), piece(K::Text, 2, "b")}},
        {"a|format=size:40", {piece(K::Text, 1, "a")}},
        {"", {}},
    };
    for (const auto& c : cases) {
        auto got = RichTextMarkup::parse(c.text, tip);
        for (auto& p : got) {
            // Image colour and size are overwritten with the table's values, so pictures are
            // compared by kind, tag and text alone.
            if (p.kind == K::Image) {
                p.color = {255, 255, 255};
                p.fontSize = 20;
            }
        }
        EXPECT_EQ(got, c.pieces) << c.text;
    }
}

TEST(RichTextMarkupTest, AnOutlineColourMakesEveryRunALabel) {
    RichStyle style;
    style.outlineColor = engine::Color3{0, 0, 0};
    auto pieces = RichTextMarkup::parse("a|b", style);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].kind, RichPiece::Kind::Label);
    EXPECT_EQ(pieces[1].kind, RichPiece::Kind::Label);
}

TEST(RichTextMarkupTest, PlainTextIsNeverParsed) {
    RichStyle style;
    auto pieces = RichTextMarkup::plain("未知错误：img=coin.png|format=size:99|x", style);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].kind, RichPiece::Kind::Text);
    EXPECT_EQ(pieces[0].text, "未知错误：img=coin.png|format=size:99|x");
    // An empty text gives no piece at all, not one empty piece.
    EXPECT_TRUE(RichTextMarkup::plain("", style).empty());
}

} // namespace

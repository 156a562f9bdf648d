/*
 * Compares the helpers of app::string with exact expected text, odd input included: empty strings,
 * unknown format letters, broken escapes and absent values. The helpers are free functions called
 * with literals, and the tests share no fixture or state, so they can run alone and in any order.
 * Malformed input is expected to come back as readable text or false, not as an exception.
 */
#include "app/ext/string.h"

#include <gtest/gtest.h>

namespace s = app::string;
using core::Value;
using Fields = std::vector<std::string>;

TEST(String, SplitTakesEverySeparatorLiterallyAndDropsEmptyFields) {
    struct Case {
        const char* text;
        const char* seps;
        Fields out;
    };
    // The second text is a set of characters, not one delimiter: with a comma and a blank, "1001,
    // 1002,1003" is cut at both, and the empty field between them is dropped. An empty set cuts
    // nothing.
    const Case cases[] = {
        {"", "/", {}},
        {"///", "/", {}},
        {"/a//b/", "/", {"a", "b"}},
        {"a|b||c|", "|", {"a", "b", "c"}},
        {"lobby/TopBarLayer.csb", "/", {"lobby", "TopBarLayer.csb"}},
        {"1001, 1002,1003", ", ", {"1001", "1002", "1003"}},
        {"color:FF0000", ":", {"color", "FF0000"}},
        // Pattern characters are plain characters here.
        {"a.b%c", ".%", {"a", "b", "c"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s::split(c.text, c.seps), c.out) << c.text << " at " << c.seps;
    }
    EXPECT_EQ(s::split("  two  words "), (Fields{"two", "words"}));
}

TEST(String, FormatReadsEachArgumentByItsKind) {
    EXPECT_EQ(s::format("%s has %d coins", "Ann", 1500), "Ann has 1500 coins");
    EXPECT_EQ(s::format("%d_%s", 123, "slot_download7"), "123_slot_download7");
    // One decimal of 3.14159 is 3.1, and zeros fill it to five characters; the minus pads 7 on its
    // right.
    EXPECT_EQ(s::format("%05.1f|%-4d|%4s|%x|%X|%%", 3.14159, 7, "ab", 255, 255), "003.1|7   |  ab|ff|FF|%");
    // Nine trillion does not fit in 32 bits, so the integer must stay 64 bits wide on its way
    // through.
    EXPECT_EQ(s::format("%d", std::int64_t{9'000'000'000'000}), "9000000000000");
    EXPECT_EQ(s::format("%.3s", "abcdef"), "abc");
    EXPECT_EQ(s::format("%d and %f", "12", "2.5"), "12 and 2.500000");
    // Mismatches never read the wrong thing: the argument's text is shown.
    EXPECT_EQ(s::format("%d", "many"), "many");
    EXPECT_EQ(s::format("%s %s", "one"), "one nil");
    // An unsupported letter stays in the text and uses up no argument, so "x" still reaches %s.
    EXPECT_EQ(s::format("%n %s", "x"), "%n x");
    EXPECT_EQ(s::format("%lld %s", 5, true), "5 true");
    EXPECT_EQ(s::format("tail %"), "tail %");
    EXPECT_EQ(s::format("%q", "a\"b\nc"), "\"a\\\"b\\nc\"");
    // A width far beyond any line is capped, not allocated.
    EXPECT_EQ(s::format("%999999999d", 1).size(), 512u);
    EXPECT_EQ(s::format("%s", Value::record({{"gold", 5}})), "{gold = 5}");
}

TEST(String, EscapeAndUnescape) {
    // A blank becomes a plus, so a real plus has to be written %2B or unescape would turn it into
    // a blank.
    EXPECT_EQ(s::escape("a b+c&d=é\n"), "a+b%2Bc%26d%3D\xC3\xA9%0A");
    EXPECT_EQ(
        s::escape("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"),
        "%21%22%23%24%25%26%27%28%29%2A%2B%2C%2D%2E%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%5F%60%7B%7C%7D%7E");
    EXPECT_EQ(s::unescape("a+b%2Bc%26d%3d%zz%4"), "a b+c&d=%zz%4");
    const std::string text = "Price: 5$ (50% off) & more\t!";
    EXPECT_EQ(s::unescape(s::escape(text)), text);
}

TEST(String, StripCamelCaseEntitiesAndCase) {
    EXPECT_EQ(s::strip("  hello world \n"), "hello world");
    // With a pattern of its own, strip takes one match off either end, not the whole run.
    EXPECT_EQ(s::strip("--x--", "-"), "-x-");
    EXPECT_EQ(s::strip("(x", "("), "(x") << "a bad pattern leaves the text alone";

    EXPECT_EQ(s::camelCase("user_level-max"), "userLevelMax");
    EXPECT_EQ(s::camelCase("__a__b"), "aB");
    EXPECT_EQ(s::camelCase(""), "");

    EXPECT_EQ(s::decodeEntities("a &amp; b &lt;c&gt; &quot;&apos;&nbsp;&copy;&times;&divide;&iquest;"),
              "a & b <c> \"' \xC2\xA9\xC3\x97\xC3\xB7\xC2\xBF");
    // Unknown names, a missing semicolon and numeric entities are left exactly as written.
    EXPECT_EQ(s::decodeEntities("&not; &unknown; &amp &; &#38;"), "&not; &unknown; &amp &; &#38;");

    EXPECT_EQ(s::caseInsensitive("Ab1"), "[aA][bB]1");
}

TEST(String, PrefixAndSuffixAreLiteral) {
    EXPECT_TRUE(s::hasPrefix("slots_games/x", "slots_games"));
    EXPECT_FALSE(s::hasPrefix("axb", "a.")) << "the prefix is not a pattern";
    EXPECT_TRUE(s::hasPrefix("a.b", "a."));
    EXPECT_FALSE(s::hasPrefix(Value(), "a"));
    EXPECT_FALSE(s::hasPrefix("a", Value()));
    EXPECT_TRUE(s::hasSuffix("TopBarLayer.csb", ".csb"));
    EXPECT_FALSE(s::hasSuffix("csb", ".csb"));
    EXPECT_FALSE(s::hasSuffix(Value(), ".csb"));
}

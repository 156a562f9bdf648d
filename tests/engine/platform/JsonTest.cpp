/*
 * Checks Json::parse and Json::stringify against literal texts and against each other. Parsing
 * reports through a result, with an error text and an absent value on failure. Integers and
 * doubles must keep their kinds in both directions, and record keys keep their order. Values that
 * JSON cannot express must still give text that parses.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using core::Value;
using engine::Json;

namespace {

TEST(Json, ParseKeepsIntegerVersusDoubleAndOrder) {
    auto r = Json::parse(R"({"z":1,"a":1.0,"big":9007199254740993,"neg":-3,"e":1e2,
                             "s":"\u00e9\n","t":true,"n":null,"l":[1,null,"x"],"o":{}})");
    ASSERT_TRUE(r.ok) << r.error;
    const Value& v = r.value;
    EXPECT_TRUE(v["z"].isInt());
    EXPECT_TRUE(v["a"].isDouble());
    EXPECT_TRUE(v["e"].isDouble());
    EXPECT_EQ(v["big"].asInt(), 9007199254740993LL);  // beyond double precision, still exact
    EXPECT_EQ(v["neg"].asInt(), -3);
    EXPECT_EQ(v["s"].asString(), "\xc3\xa9\n");
    EXPECT_TRUE(v["t"].asBool());
    EXPECT_FALSE(v.has("n"));  // null reads as absent
    EXPECT_EQ(v["l"].size(), 3u);
    // A null in a list keeps its place as an absent item, so the items after it do not move and
    // the size stays 3.
    EXPECT_TRUE(v["l"][1].isAbsent());
    EXPECT_TRUE(v["o"].isRecord());
    EXPECT_EQ(v.keys().front(), "z");
    EXPECT_EQ(v.keys()[1], "a");
}

TEST(Json, StringifyRoundTripsAndKeepsKinds) {
    Value v = Value::record({{"b", 3}, {"a", 3.0}, {"c", Value::list({true, "q\"", 0.1})}, {"d", Value::record()}});
    std::string text = Json::stringify(v);
    // The whole double 3.0 is written with its fraction; as a plain 3 it would be read back as an
    // integer.
    EXPECT_EQ(text, R"({"b":3,"a":3.0,"c":[true,"q\"",0.1],"d":{}})");
    auto back = Json::parse(text);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.value, v);
    EXPECT_TRUE(back.value["a"].isDouble());
    EXPECT_NE(Json::stringify(v, 2).find("\n  \"b\": 3"), std::string::npos);
}

TEST(Json, OddValuesWriteAsSafeJson) {
    Value v = Value::record({{"inf", std::numeric_limits<double>::infinity()},
                             {"nan", std::nan("")},
                             {"bytes", Value::bytes("ok\xff")},
                             {"cb", Value::callback([](const Value&) { return Value(); })}});
    std::string text = Json::stringify(v);
    auto back = Json::parse(text);
    ASSERT_TRUE(back.ok) << text;
    // Absence after reading is all that is asked of these three; a null would pass as well as a
    // missing key.
    EXPECT_FALSE(back.value.has("inf"));
    EXPECT_FALSE(back.value.has("nan"));
    EXPECT_FALSE(back.value.has("cb"));
    EXPECT_EQ(back.value["bytes"].asString().substr(0, 2), "ok");

    Value loop = Value::list();
    // The list now contains itself, so a writer without a depth limit would not return. Erasing
    // the item afterwards breaks the cycle so that the list can be freed.
    loop.push(loop);
    EXPECT_FALSE(Json::stringify(loop).empty());  // no endless recursion
    loop.eraseAt(0);
}

TEST(Json, ParseErrorsAreResults) {
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "tru", "\"\\x\"", "1 2", "{\"a\":1}}", "\xff"}) {
        auto r = Json::parse(text);
        EXPECT_FALSE(r.ok) << text;
        EXPECT_FALSE(r.error.empty()) << text;
        EXPECT_TRUE(r.value.isAbsent()) << text;
    }
    std::string deep(100000, '[');
    auto r = Json::parse(deep);
    EXPECT_FALSE(r.ok);
    // Nesting of exactly kMaxDepth is still accepted, while the 100000 brackets above must be
    // refused before the stack runs out.
    EXPECT_TRUE(Json::parse(std::string(Json::kMaxDepth, '[') + std::string(Json::kMaxDepth, ']')).ok);
}

}  // namespace

/*
 * Checks ProtoCodec, which turns records into protobuf bytes and back by message name, using
 * schemas registered at run time. The fixture registers the test schema before each of its tests,
 * and roundTrip sends a record both ways so that input and output can be compared. Failures are
 * part of the contract: encode must then give an error and no bytes, decode an error and an absent
 * value. The registration test starts from an empty codec of its own.
 */
#include "engine/platform/ProtoCodec.h"

#include "core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using core::Value;
using engine::ProtoCodec;

namespace {

class ProtoCodecTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes the framework skip the test body, so no test runs against a codec
    // without its schema.
    void SetUp() override { ASSERT_TRUE(codec.registerDescriptorSetFile(SLOTS_TEST_SCHEMA)); }

    // A failed encode is reported but does not stop the test: its empty bytes are then decoded,
    // which gives a record without fields.
    Value roundTrip(const std::string& type, const Value& record) {
        auto enc = codec.encode(type, record);
        EXPECT_TRUE(enc.ok) << enc.error;
        auto dec = codec.decode(type, enc.bytes);
        EXPECT_TRUE(dec.ok) << dec.error;
        return dec.value;
    }

    ProtoCodec codec;
};

TEST_F(ProtoCodecTest, ScalarsKeepTheirKindsAndExtremes) {
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    const std::int64_t small = std::numeric_limits<std::int64_t>::min();
    // The value 4000000000 is above the int32 maximum of 2147483647, so the unsigned field must be
    // widened to 64 bits or it would come back negative.
    Value in = Value::record({{"i32", -5}, {"i64", big}, {"u32", 4000000000LL}, {"u64", 1LL << 60},
                              {"s32", -7}, {"s64", small}, {"fx32", 9}, {"fx64", 10}, {"sfx64", -11},
                              {"fl", 0.1}, {"db", 2.5}, {"flag", false}, {"text", "héllo"},
                              {"blob", Value::bytes(std::string("\0\xff\x01", 3))}, {"suit", 2}});
    Value out = roundTrip("codectest.Sample", in);
    EXPECT_EQ(out, in);
    EXPECT_TRUE(out["i64"].isInt());
    EXPECT_EQ(out["i64"].asInt(), big);
    EXPECT_EQ(out["s64"].asInt(), small);
    EXPECT_TRUE(out["fl"].isDouble());
    EXPECT_EQ(out["fl"].asDouble(), 0.1);  // shortest float text, not 0.10000000149
    EXPECT_TRUE(out["blob"].isBytes());
    // Three bytes must come back although the first is zero, which would end a C string at once.
    EXPECT_EQ(out["blob"].asString().size(), 3u);
    EXPECT_TRUE(out["suit"].isInt());  // enums as numbers
    EXPECT_TRUE(out["flag"].isBool());  // a false that was set is still present
}

TEST_F(ProtoCodecTest, OnlySetFieldsArePresent) {
    Value out = roundTrip("codectest.Sample", Value::record({{"i32", 0}}));
    EXPECT_EQ(out.keys(), std::vector<std::string>{"i32"});
    // The fallback of -1 tells a stored 0 from a missing value.
    EXPECT_EQ(out["i32"].asInt(-1), 0);
    // A field with a schema default but never set stays absent.
    EXPECT_TRUE(out["withDefault"].isAbsent());
    EXPECT_TRUE(roundTrip("codectest.Sample", Value::record()).isRecord());
    EXPECT_EQ(roundTrip("codectest.Sample", Value::record()).size(), 0u);
}

TEST_F(ProtoCodecTest, RepeatedNestedAndMaps) {
    Value kid = Value::record({{"id", 3}, {"name", "kid"}});
    // Maps are given as records, so even the integer keys of byId are written as text, here "7".
    // The empty string and the empty record must survive as items, or the lists would come back
    // shorter.
    Value in = Value::record({
        {"inner", Value::record({{"id", 1}, {"kids", Value::list({kid, Value::record({{"id", 4}})})}})},
        {"nums", Value::list({1, -2, 3})},
        {"items", Value::list({Value::record({{"name", "a"}}), Value::record()})},
        {"words", Value::list({"x", ""})},
        {"blobs", Value::list({Value::bytes("b1")})},
        {"scores", Value::record({{"ann", 5}, {"bob", 1LL << 40}})},
        {"byId", Value::record({{"7", Value::record({{"name", "seven"}})}})},
    });
    Value out = roundTrip("codectest.Sample", in);
    EXPECT_EQ(out, in);
    EXPECT_EQ(out["inner"]["kids"][0]["name"].asString(), "kid");
    EXPECT_EQ(out["items"].size(), 2u);
    EXPECT_TRUE(out["items"][1].isRecord());
    EXPECT_TRUE(out["blobs"][0].isBytes());
    EXPECT_EQ(out["byId"]["7"]["name"].asString(), "seven");
}

TEST_F(ProtoCodecTest, EnvelopeFromAnImportedFileCarriesAnInnerMessage) {
    // The inner message travels as plain bytes next to its type name, and the receiver uses that
    // name to decode them in a second step.
    auto inner = codec.encode("codectest.Inner", Value::record({{"id", 42}}));
    ASSERT_TRUE(inner.ok);
    Value env = roundTrip("codecenv.Envelope", Value::record({{"respProto", "codectest.Inner"},
                                                              {"respData", Value::bytes(inner.bytes)},
                                                              {"serverTime", 1700000000.25}}));
    auto payload = codec.decode(env["respProto"].asString(), env["respData"].asString());
    ASSERT_TRUE(payload.ok);
    EXPECT_EQ(payload.value["id"].asInt(), 42);
    // This number is exact in a double; a 32-bit float has too few digits and would lose the
    // fraction.
    EXPECT_EQ(env["serverTime"].asDouble(), 1700000000.25);
}

TEST_F(ProtoCodecTest, UnknownKeysAreLoggedAndSkipped) {
    std::vector<std::string> lines;
    core::ScopedLogSink sink([&](core::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // The key is dropped on encoding, so one line is logged for the whole trip and the known field
    // beside it still arrives.
    Value out = roundTrip("codectest.Inner", Value::record({{"id", 1}, {"nosuch", 2}}));
    EXPECT_EQ(out, Value::record({{"id", 1}}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nosuch"), std::string::npos);
}

TEST_F(ProtoCodecTest, EncodeErrorsAreReportedNotGuessed) {
    // Each case holds one value of the wrong kind or range, such as 1LL << 40 for an int32 or -1
    // for an unsigned field. None may be cut, parsed or converted to fit.
    struct Case {
        const char* what;
        Value record;
    } cases[] = {
        {"string for int", Value::record({{"i32", "12"}})},
        {"fraction for int", Value::record({{"i32", 1.5}})},
        {"int32 overflow", Value::record({{"i32", 1LL << 40}})},
        {"negative unsigned", Value::record({{"u64", -1}})},
        {"int for bool", Value::record({{"flag", 1}})},
        {"number for string", Value::record({{"text", 5}})},
        {"scalar for repeated", Value::record({{"nums", 5}})},
        {"scalar for message", Value::record({{"inner", 5}})},
        {"unknown enum number", Value::record({{"suit", 9}})},
        {"bad int map key", Value::record({{"byId", Value::record({{"x", Value::record()}})}})},
        {"not a record", Value(3)},
    };
    for (const Case& c : cases) {
        auto r = codec.encode("codectest.Sample", c.record);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        // Nothing written before the error may be handed out, since a half message could still be
        // readable.
        EXPECT_TRUE(r.bytes.empty()) << c.what;
    }
    EXPECT_FALSE(codec.encode("codectest.NoSuch", Value::record()).ok);
    // Whole doubles and enum names are accepted.
    auto ok = codec.encode("codectest.Sample", Value::record({{"i32", 3.0}, {"suit", "HEART"}}));
    ASSERT_TRUE(ok.ok) << ok.error;
    // The double 3.0 has no fraction and goes out as 3. The name HEART goes out as its number and
    // comes back as 2, not as the name.
    EXPECT_EQ(codec.decode("codectest.Sample", ok.bytes).value, Value::record({{"i32", 3}, {"suit", 2}}));
}

TEST_F(ProtoCodecTest, SelfContainingRecordIsAnErrorNotAStackOverflow) {
    Value loop = Value::record();
    loop.set("id", 1);
    // The list holds the record it is put into, so encoding would go down without end unless the
    // depth is limited.
    loop.set("kids", Value::list({loop}));
    auto r = codec.encode("codectest.Inner", loop);
    EXPECT_FALSE(r.ok);
    loop.erase("kids");  // break the cycle so the test itself does not leak
}

TEST_F(ProtoCodecTest, GarbageDecodesToAnErrorAndNoRecord) {
    auto good = codec.encode("codectest.Sample", Value::record({{"text", "abcdef"}, {"i64", 1}}));
    ASSERT_TRUE(good.ok);
    const std::vector<std::string> inputs = {
        std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 11),  // varint too long
        good.bytes.substr(0, good.bytes.size() - 2),                      // truncated string
        std::string("\x0c", 1),                                           // stray end-group tag
        std::string("\x07", 1),                                           // wire type 7
    };
    for (const std::string& bytes : inputs) {
        auto r = codec.decode("codectest.Sample", bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.value.isAbsent());
        EXPECT_FALSE(r.error.empty());
    }
    // Nested Inner.kids 200 deep: refused by the depth limit, not the stack.
    std::string nested;
    for (int i = 0; i < 200; ++i) {
        // The byte 0x1a is the tag of field 3 with wire type 2: 3 << 3 | 2 is 26.
        std::string wrapped = "\x1a";
        std::size_t n = nested.size();
        // The length is written seven bits at a time, lowest first, with the high bit set while
        // more follow: 200 becomes c8 01. Testing at the end lets the innermost length 0 still
        // take its one byte.
        do {
            wrapped += static_cast<char>((n & 0x7f) | (n >= 0x80 ? 0x80 : 0));
            n >>= 7;
        } while (n);
        nested = wrapped + nested;
    }
    auto r = codec.decode("codectest.Inner", nested);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.value.isAbsent());
    // The type is looked up even when there is nothing to read, so empty bytes do not hide a wrong
    // name.
    EXPECT_FALSE(codec.decode("codectest.NoSuch", "").ok);
}

TEST(ProtoCodecRegistration, BadInputFailsAndEarlierRegistrationsStay) {
    // The fixture's codec is already registered, so a fresh one is needed to see that failures
    // before the first success do no harm.
    ProtoCodec codec;
    EXPECT_FALSE(codec.registerDescriptorSetFile("/nonexistent/schema.pb"));
    EXPECT_FALSE(codec.registerDescriptorSet("not a descriptor set \xff"));
    ASSERT_TRUE(codec.registerDescriptorSetFile(SLOTS_TEST_SCHEMA));
    // The same set again is accepted as the one already there.
    EXPECT_TRUE(codec.registerDescriptorSetFile(SLOTS_TEST_SCHEMA));
    // A file whose import was never registered is refused with the reason.
    const std::string file = std::string("\x0a\x07x.proto\x1a\x0dmissing.proto");
    // The byte 0x0a is the tag of the set's file field. One length byte is enough because the file
    // takes 2 + 7 + 2 + 13 = 24 bytes, less than the 128 at which a second would be needed.
    EXPECT_FALSE(codec.registerDescriptorSet(std::string("\x0a") + static_cast<char>(file.size()) + file));
    // The refused file must leave the types registered before it usable. A package name alone is
    // not a message.
    EXPECT_TRUE(codec.hasMessage("codectest.Sample"));
    EXPECT_TRUE(codec.hasMessage("codecenv.Envelope"));
    EXPECT_FALSE(codec.hasMessage("codectest"));
}

}  // namespace

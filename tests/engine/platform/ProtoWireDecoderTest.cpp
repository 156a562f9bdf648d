// The codec reads wire bytes straight into records; the library's own reading
// through a dynamic message (decodeByReflection) is the reference it must
// agree with, byte for byte of input and kind for kind of output.

#include "engine/platform/ProtoCodec.h"

#include "core/Log.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

using core::Value;
using engine::ProtoCodec;

namespace {

// Equal kinds (an integer is no double), equal order of record keys, except
// inside the records that hold maps, whose order the library does not keep.
bool strictlyEqual(const Value& a, const Value& b, bool ordered, std::string& why, const std::string& at,
                   const std::set<std::string>& maps) {
    // Kinds are compared before values, so 1 and 1.0 already differ here. The path in at grows on
    // the way down, and the deepest mismatch fills why, which the callers pass up unchanged.
    if (a.kind() != b.kind()) {
        why = at + ": " + Value::kindName(a.kind()) + " vs " + Value::kindName(b.kind());
        return false;
    }
    if (a.isList()) {
        if (a.size() != b.size()) {
            why = at + ": " + std::to_string(a.size()) + " vs " + std::to_string(b.size()) + " items";
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            // The items are compared in order whatever was asked of the list, because leniency
            // belongs to a map record itself and not to what it holds.
            if (!strictlyEqual(a.items()[i], b.items()[i], true, why, at + "[" + std::to_string(i) + "]", maps)) {
                return false;
            }
        }
        return true;
    }
    if (a.isRecord()) {
        // With ordered set, the key lists must match position by position. Without it only the
        // counts are compared here; equal counts plus the has() test in the loop mean the same set
        // of keys.
        if (a.keys() != b.keys() && (ordered || a.size() != b.size())) {
            why = at + ": keys differ: " + a.dump() + " vs " + b.dump();
            return false;
        }
        for (const auto& [key, value] : a.entries()) {
            if (!b.has(key)) {
                why = at + ": no " + key;
                return false;
            }
            // Whether order counts is decided by the name of the key: a child stored under a name
            // in maps is compared without it, at any depth.
            if (!strictlyEqual(value, b.get(key), maps.count(key) == 0, why, at + "." + key, maps)) {
                return false;
            }
        }
        return true;
    }
    if (a.isDouble()) {
        const double x = a.asDouble(), y = b.asDouble();
        // Comparing bits tells -0.0 from 0.0, which == treats as equal. A NaN is unequal to
        // itself, so the second half accepts two NaNs even when their bits differ.
        if (std::memcmp(&x, &y, sizeof x) != 0 && !(x != x && y != y)) {
            why = at + ": " + a.toString() + " vs " + b.toString();
            return false;
        }
        return true;
    }
    if (a != b) {
        why = at + ": " + a.toString() + " vs " + b.toString();
        return false;
    }
    return true;
}

// Wire bytes written by hand, for the cases no encoder sends.
struct Wire {
    // Calls append to this string and return the object, so they chain, and the order of calls is
    // the order on the wire.
    std::string bytes;
    // Seven bits go out at a time, lowest first, with the high bit set while more follow: 300
    // becomes ac 02. Testing at the end makes 0 a single zero byte.
    Wire& varint(std::uint64_t v) {
        do {
            bytes += static_cast<char>((v & 0x7f) | (v >= 0x80 ? 0x80 : 0));
            v >>= 7;
        } while (v);
        return *this;
    }
    // The number is shifted past the three bits of the wire type, so field 16 with wire type 2 is
    // 130 and takes two bytes, 82 01.
    Wire& tag(int number, int wire) { return varint(static_cast<std::uint64_t>(number) << 3 | static_cast<unsigned>(wire)); }
    Wire& field(int number, std::uint64_t v) { return tag(number, 0).varint(v); }
    // The length is taken from the body and so is right by construction; cases with a wrong length
    // use tag, varint and raw instead.
    Wire& len(int number, const std::string& body) {
        tag(number, 2).varint(body.size());
        bytes += body;
        return *this;
    }
    Wire& fixed32(int number, std::uint32_t v) {
        tag(number, 5);
        // The bytes are copied as they lie in memory, which matches the wire's little-endian order
        // on a little-endian machine. The same goes for fixed64.
        bytes.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Wire& fixed64(int number, std::uint64_t v) {
        tag(number, 1);
        bytes.append(reinterpret_cast<const char*>(&v), 8);
        return *this;
    }
    // Adds bytes with no tag or length, to break a message on purpose or to put a prepared part
    // inside a group.
    Wire& raw(const std::string& s) {
        bytes += s;
        return *this;
    }
};

class ProtoWireDecoderTest : public ::testing::Test {
protected:
    // Three schemas go into one codec: the test messages, the protocol file from the runtime
    // resources, and a proto3 file built below. Their packages differ, so the tests can tell them
    // apart by type name alone.
    void SetUp() override {
        ASSERT_TRUE(codec.registerDescriptorSetFile(SLOTS_TEST_SCHEMA));
        ASSERT_TRUE(codec.registerDescriptorSetFile(std::string(SLOTS_RUNTIME_RES_DIR) + "/pb/protocol.pb"));
        ASSERT_TRUE(codec.registerDescriptorSet(proto3Schema()));
    }

    // A proto3 file, for presence, open enums and text checks.
    static std::string proto3Schema() {
        google::protobuf::FileDescriptorSet set;
        // In a descriptor, a proto3 optional field is the sole member of a oneof made for it, and
        // such oneofs must follow the real ones. That is why "_kept" is listed second and the
        // field points to index 1.
        const bool parsed = google::protobuf::TextFormat::ParseFromString(R"(
          file {
            name: "wire3.proto" package: "wire3" syntax: "proto3"
            enum_type { name: "Mode" value { name: "OFF" number: 0 } value { name: "ON" number: 1 } }
            message_type { name: "Cell" field { name: "x" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 } }
            message_type {
              name: "Reply"
              field { name: "count" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
              field { name: "text" number: 2 label: LABEL_OPTIONAL type: TYPE_STRING }
              field { name: "nums" number: 3 label: LABEL_REPEATED type: TYPE_INT32 }
              field { name: "mode" number: 4 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".wire3.Mode" }
              field { name: "kept" number: 5 label: LABEL_OPTIONAL type: TYPE_INT32 oneof_index: 1
                      proto3_optional: true }
              field { name: "small" number: 6 label: LABEL_OPTIONAL type: TYPE_INT32 oneof_index: 0 }
              field { name: "cell" number: 7 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".wire3.Cell"
                      oneof_index: 0 }
              field { name: "ratio" number: 8 label: LABEL_OPTIONAL type: TYPE_DOUBLE }
              oneof_decl { name: "choice" }
              oneof_decl { name: "_kept" }
            }
          })",
                                                                          &set);
        EXPECT_TRUE(parsed);
        // The codec registers serialized bytes, so the set parsed from text is written out again.
        return set.SerializeAsString();
    }

    // Decodes both ways and checks they agree; the fast record.
    Value agree(const std::string& type, const std::string& bytes, const std::string& what) {
        // The two readings must agree on acceptance first, and their records are compared only if
        // both succeed. The error texts may differ; on a disagreement the message shows the one
        // from the side that failed.
        auto fast = codec.decode(type, bytes);
        auto reference = codec.decodeByReflection(type, bytes);
        EXPECT_EQ(fast.ok, reference.ok) << what << ": " << (fast.ok ? reference.error : fast.error);
        if (fast.ok && reference.ok) {
            std::string why;
            // Records under the names scores and byId are compared without order, since those are
            // the map fields of the sample message.
            EXPECT_TRUE(strictlyEqual(fast.value, reference.value, true, why, type, {"scores", "byId"}))
                << what << ": " << why;
        }
        if (!fast.ok) {
            // When both readings refuse the bytes, the fast one must still have left no partial
            // record and given a reason.
            EXPECT_TRUE(fast.value.isAbsent()) << what;
            EXPECT_FALSE(fast.error.empty()) << what;
        }
        return fast.value;
    }

    // Fills singular, repeated, nested and map fields in one message, so that cutting or damaging
    // its bytes can hit each of these forms. The negative zero checks that the sign bit is kept.
    std::string richSample() {
        Value kid = Value::record({{"id", 3}, {"name", "kid"}});
        auto enc = codec.encode(
            "codectest.Sample",
            Value::record({{"i32", -5}, {"i64", -1}, {"u32", 4000000000LL}, {"u64", 1LL << 62}, {"s32", -7},
                           {"s64", -9}, {"fx32", 9}, {"fx64", 10}, {"sfx64", -11}, {"fl", 0.1}, {"db", -0.0},
                           {"flag", true}, {"text", "héllo"}, {"blob", Value::bytes(std::string("\0\xff", 2))},
                           {"suit", 2}, {"inner", Value::record({{"id", 1}, {"kids", Value::list({kid, kid})}})},
                           {"nums", Value::list({1, -2, 300})}, {"items", Value::list({kid, Value::record()})},
                           {"words", Value::list({"x", ""})}, {"scores", Value::record({{"a", 1}, {"b", 2}})},
                           {"byId", Value::record({{"7", kid}, {"-1", Value::record()}})}, {"withDefault", 7},
                           {"blobs", Value::list({Value::bytes("b")})}}));
        EXPECT_TRUE(enc.ok) << enc.error;
        return enc.bytes;
    }

    ProtoCodec codec;
    // Swallows log lines for as long as the fixture lives, registration in SetUp included. A test
    // that wants to count lines puts its own sink in front for its scope.
    core::ScopedLogSink quiet{[](core::LogLevel, std::string_view) {}};
};

TEST_F(ProtoWireDecoderTest, WireCornersReadAsTheLibraryReadsThem) {
    const Wire kid = Wire().field(1, 4).len(2, "k");
    // In the sample, field 1 is i32, 13 text, 15 suit, 16 inner and 17 nums, while 20 and 21 are
    // the maps; numbers from 90 up are unknown to it. Some worked values: the wide varint
    // 0x100000005 has 5 in its low 32 bits, zigzag 0xffffffff stands for -2147483648, and in the
    // tag past 32 bits the fifth byte adds 0x10 << 28, which is 2^32.
    struct Case {
        const char* what;
        // A std::string is needed because many cases contain zero bytes; those written as literals
        // with zeros inside carry their length.
        std::string bytes;
    } cases[] = {
        {"fields out of number order", Wire().len(13, "t").field(1, 5).field(12, 1).bytes},
        {"a singular field twice: the last wins", Wire().field(1, 5).field(1, 6).len(13, "a").len(13, "b").bytes},
        {"a singular message twice: merged",
         Wire().len(16, Wire().field(1, 1).len(3, kid.bytes).bytes).len(16, Wire().len(2, "n").len(3, kid.bytes).bytes).bytes},
        {"a repeated field in two runs", Wire().field(17, 1).field(17, 2).field(1, 9).field(17, 3).bytes},
        {"packed and unpacked numbers mixed",
         Wire().len(17, Wire().varint(1).varint(static_cast<std::uint64_t>(-2)).varint(3).bytes).field(17, 4).bytes},
        {"an empty packed run", Wire().len(17, "").bytes},
        {"a negative int32 as ten bytes", Wire().field(1, static_cast<std::uint64_t>(-1)).bytes},
        {"an int32 from a wider varint", Wire().field(1, 0x1'0000'0005ull).bytes},
        {"zigzag extremes", Wire().field(5, 0xffffffffu).field(6, ~0ull).bytes},
        {"a uint64 past int64", Wire().field(4, ~0ull).fixed64(8, ~0ull).bytes},
        {"float and double bits", Wire().fixed32(10, 0x7fc00000u).fixed64(11, 0x8000000000000000ull).bytes},
        {"an unknown proto2 enum number is dropped", Wire().field(15, 9).field(1, 1).bytes},
        {"unknown enum numbers inside a packed run", Wire().len(15, "").field(15, 2).field(15, 7).bytes},
        {"unknown fields of every wire type",
         Wire().field(99, 1).fixed64(98, 2).len(97, "xyz").fixed32(96, 3).tag(95, 3).field(1, 2).tag(95, 4).field(1, 8).bytes},
        {"nested unknown groups", Wire().tag(90, 3).tag(91, 3).field(1, 1).tag(91, 4).tag(90, 4).field(2, 3).bytes},
        {"a known field with another wire type is skipped", Wire().fixed32(1, 7).len(2, "ab").field(13, 5).field(12, 1).bytes},
        {"map entries: duplicate keys, missing key, missing value",
         Wire().len(20, Wire().len(1, "a").field(2, 1).bytes).len(20, Wire().len(1, "a").field(2, 2).bytes)
             .len(20, Wire().field(2, 3).bytes).len(20, Wire().len(1, "z").bytes)
             .len(21, Wire().field(1, 5).bytes).len(21, Wire().len(2, kid.bytes).bytes).bytes},
        {"map entry fields in reverse order", Wire().len(20, Wire().field(2, 9).len(1, "r").bytes).bytes},
        {"truncated varint", std::string("\x08\xff", 2)},
        {"truncated length", Wire().tag(13, 2).varint(5).raw("ab").bytes},
        {"truncated fixed", Wire().tag(10, 5).raw("ab").bytes},
        {"field number zero", Wire().tag(0, 0).varint(1).bytes},
        {"field number zero, length-delimited", Wire().tag(0, 2).varint(0).bytes},
        {"a stray end of group", Wire().field(1, 1).tag(3, 4).bytes},
        {"a group that never ends", Wire().tag(90, 3).field(1, 1).bytes},
        {"a group ended by another number", Wire().tag(90, 3).tag(91, 4).bytes},
        {"wire type 6", Wire().tag(1, 6).bytes},
        {"a stray end of group inside a message", Wire().len(16, Wire().field(1, 1).tag(2, 4).bytes).bytes},
        {"a tag past 32 bits", std::string("\x80\x80\x80\x80\x10\x00", 6)},
        {"a tag of six bytes", std::string("\x80\x80\x80\x80\x80\x01\x00", 7)},
        {"an eleven-byte varint", Wire().tag(1, 0).raw(std::string(10, '\xff')).raw("\x01").bytes},
        {"a varint whose tenth byte is large", Wire().tag(1, 0).raw(std::string(9, '\xff')).raw("\x7f").bytes},
        {"a length past the end", Wire().tag(16, 2).varint(1u << 30).bytes},
        {"packed fixed not a whole number of items", Wire().len(17, "\x01\x02\x03").bytes},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        // No outcome is stated per case. Agreement is the test, so a case may be accepted or
        // refused as long as both readings do the same.
        agree("codectest.Sample", c.bytes, c.what);
    }
    // Spot checks of what the cases mean.
    EXPECT_EQ(agree("codectest.Sample", cases[1].bytes, "")["i32"], Value(6));
    // Both copies of inner bring one kid; merging keeps the two, while replacing would leave one.
    EXPECT_EQ(agree("codectest.Sample", cases[2].bytes, "")["inner"]["kids"].size(), 2u);
    // Field 17 comes first on the wire, yet i32 comes first in the record: keys follow the
    // schema's field order and not the order of arrival.
    EXPECT_EQ(agree("codectest.Sample", cases[3].bytes, "").keys(), (std::vector<std::string>{"i32", "nums"}));
    EXPECT_FALSE(agree("codectest.Sample", cases[11].bytes, "").has("suit"));
}

TEST_F(ProtoWireDecoderTest, NestingStopsAtSixtyFourLevelsBothWays) {
    // The values lie on both sides of the limit, so a decoder that counts one level too many or
    // too few disagrees with the library at one of them.
    for (int levels : {63, 64, 65, 66}) {
        std::string bytes;
        for (int i = 0; i < levels; ++i) {
            // The message is built from the inside out: it starts empty, and each round wraps what
            // exists as one kid of a new message.
            bytes = Wire().len(3, bytes).bytes;  // Inner.kids, one inside the other
        }
        agree("codectest.Inner", bytes, std::to_string(levels) + " levels");
    }
    std::string groups;
    for (int i = 0; i < 70; ++i) {
        // Groups have no length; they run from a start tag of wire type 3 to an end tag of type 4
        // with the same number. Skipping them needs nesting too, so unknown data must be held to a
        // depth limit as well.
        groups = Wire().tag(90, 3).raw(groups).tag(90, 4).bytes;
    }
    agree("codectest.Inner", groups, "unknown groups 70 deep");
}

TEST_F(ProtoWireDecoderTest, Proto3PresenceOneofsAndText) {
    // In proto3 a plain scalar does not record whether it was sent, so zero counts as unset, even
    // after an earlier 5. Field 5 is declared optional and keeps its zero. Minus zero has its sign
    // bit set, so it does not count as the default.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"zeros on the wire are not set", Wire().field(1, 0).len(2, "").field(4, 0).fixed64(8, 0).bytes},
        {"a zero after a value unsets it", Wire().field(1, 5).field(1, 0).len(2, "a").len(2, "").bytes},
        {"minus zero is set", Wire().fixed64(8, 0x8000000000000000ull).bytes},
        {"an explicit optional keeps its zero", Wire().field(5, 0).bytes},
        {"open enums keep unknown numbers", Wire().field(4, 77).bytes},
        {"a later oneof member clears the earlier",
         Wire().field(6, 3).len(7, Wire().field(1, 1).bytes).bytes},
        {"an earlier oneof member cleared by a scalar", Wire().len(7, Wire().field(1, 1).bytes).field(6, 0).bytes},
        {"a oneof message twice merges", Wire().len(7, Wire().field(1, 1).bytes).len(7, "").bytes},
        {"packed by default, unpacked still read", Wire().len(3, Wire().varint(1).varint(2).bytes).field(3, 3).bytes},
        {"valid text", Wire().len(2, "h\xc3\xa9").bytes},
        {"text that is not UTF-8 is refused", Wire().len(2, "\xff\xfe").bytes},
    };
    for (const Case& c : cases) {
        agree("wire3.Reply", c.bytes, c.what);
    }
    // Four fields are on the wire, all with zero or empty values, and none becomes a key.
    EXPECT_EQ(agree("wire3.Reply", cases[0].bytes, "").size(), 0u);
    // Fields 6 and 7 belong to the same oneof. The number arrives first and is removed when the
    // cell arrives, so the record has a single key.
    EXPECT_EQ(agree("wire3.Reply", cases[5].bytes, "").keys(), std::vector<std::string>{"cell"});
}

// Random damage to real messages (a fixed seed, so a failure repeats):
// whatever the bytes, both readings accept the same and read the same.
TEST_F(ProtoWireDecoderTest, DamagedBytesReadAsTheLibraryReadsThem) {
    // A reply from the protocol file gives the damage a second shape to work on. The value 1LL <<
    // 40 takes six bytes as a varint, which leaves several places where a cut falls inside a
    // number.
    auto spin = codec.encode(
        "user.spinStartResp",
        Value::record({{"machineID", 3}, {"winGold", 1250000}, {"curMatrixList", Value::list({1, 2, 3, 4, 5, 6})},
                       {"freeSpinData", Value::record({{"freeSpinTimes", 8}, {"freeWinGold", 5}})},
                       {"jackPotGoldPoolList", Value::list({1LL << 40, 2})},
                       {"wildHoldList", Value::list({Value::record({{"x", 2}, {"y", 1}})})}}));
    ASSERT_TRUE(spin.ok) << spin.error;
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"codectest.Sample", richSample()}, {"user.spinStartResp", spin.bytes}};
    // The standard fixes the output of this engine, and the draws use % instead of library
    // distributions, whose results may differ between implementations. The same seed thus gives
    // the same damage everywhere.
    std::mt19937 rng(20240607);
    for (const auto& [type, good] : seeds) {
        // The undamaged bytes go first, so a failure in the cuts or rounds below is known to come
        // from the damage.
        agree(type, good, "undamaged");
        // Tries each proper prefix, from no bytes at all to all but the last one, so the end falls
        // once inside each tag, length and value.
        for (std::size_t cut = 0; cut < good.size(); ++cut) {
            agree(type, good.substr(0, cut), "cut at " + std::to_string(cut));
        }
        for (int round = 0; round < 3000; ++round) {
            // Each round starts again from the good bytes; damage that added up would soon leave
            // nothing that resembles a message.
            std::string bytes = good;
            const int edits = 1 + static_cast<int>(rng() % 3);
            // An erase can take the last byte, and drawing a position modulo a size of 0 would be
            // undefined, so the loop stops on an empty string.
            for (int e = 0; e < edits && !bytes.empty(); ++e) {
                const std::size_t at = rng() % bytes.size();
                // Two of the edits change a byte in place and two move all that follows by one,
                // which leaves the lengths around it wrong. The bit flip is sure to change the
                // byte, while the overwrite may draw the value already there.
                switch (rng() % 4) {
                case 0: bytes[at] = static_cast<char>(rng()); break;
                case 1: bytes[at] = static_cast<char>(bytes[at] ^ (1 << (rng() % 8))); break;
                case 2: bytes.insert(at, 1, static_cast<char>(rng())); break;
                default: bytes.erase(at, 1); break;
                }
            }
            agree(type, bytes, type + " round " + std::to_string(round));
            // The framework keeps failures for the whole test, so this also catches one from the
            // undamaged bytes or the cuts.
            if (HasFailure()) {
                std::string hex;
                // The loop reads unsigned bytes because a plain char may be negative from 0x80 up,
                // and the shifted value would then index before the table. The byte 0x1a prints as
                // "1a ".
                for (unsigned char ch : bytes) {
                    static constexpr char kDigits[] = "0123456789abcdef";
                    hex += {kDigits[ch >> 4], kDigits[ch & 15], ' '};
                }
                ADD_FAILURE() << "the bytes: " << hex;
                return;  // one reported difference is enough to work from
            }
        }
    }
}

// A field renamed in the schema keeps the key the client reads: the order
// query's status is "errcode" beside every reply's "errCode".
TEST_F(ProtoWireDecoderTest, AJsonNameKeepsTheKeyTheClientReads) {
    // Two of these keys differ just in the case of one letter, so key lookup has to respect case
    // or one value would land in the other's field.
    auto enc = codec.encode("user.orderQueryResp", Value::record({{"errcode", 1}, {"gold", 5}, {"errCode", 7}}));
    ASSERT_TRUE(enc.ok) << enc.error;
    // The expected bytes are written by hand and tie the keys to fields 1, 2 and 90; a round trip
    // alone would not notice two keys swapped both ways.
    EXPECT_EQ(enc.bytes, Wire().field(1, 1).field(2, 5).field(90, 7).bytes);
    Value out = agree("user.orderQueryResp", enc.bytes, "order query");
    EXPECT_EQ(out.keys(), (std::vector<std::string>{"errcode", "gold", "errCode"}));
    EXPECT_EQ(out["errcode"], Value(1));
    // The field's schema name is no key of the record.
    std::vector<std::string> lines;
    core::ScopedLogSink sink([&](core::LogLevel, std::string_view l) { lines.emplace_back(l); });
    // The schema name is treated as an unknown key: it is skipped and encoding yields no bytes. A
    // failed encode would also have none, so the single log line below is checked too.
    EXPECT_EQ(codec.encode("user.orderQueryResp", Value::record({{"orderStatus", 1}})).bytes, "");
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace

#include "engine/platform/ProtoWireDecoder.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/stubs/common.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

namespace engine {

namespace pb = google::protobuf;

namespace protovalue {

std::string fieldKey(const pb::FieldDescriptor* field) {
    const std::string& name = field->name();
    const std::string& json = field->json_name();
    // What protoc derives: underscores dropped, the letter after each made
    // upper case. Anything else was written into the schema on purpose.
    std::string derived;
    derived.reserve(name.size());
    bool upper = false;
    for (char c : name) {
        if (c == '_') {
            upper = true;
        } else if (upper) {
            derived.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
            upper = false;
        } else {
            derived.push_back(c);
        }
    }
    return json.empty() || json == derived ? name : json;
}

core::Value uint64ToValue(std::uint64_t u) {
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return core::Value(static_cast<std::int64_t>(u));
    }
    // Beyond int64 the nearest double is the least wrong integer we can hold.
    return core::Value(static_cast<double>(u));
}

double floatToDouble(float f) {
    if (!std::isfinite(f)) {
        return static_cast<double>(f);
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

}  // namespace protovalue

namespace {

// The same limit the reflection path gives the library's parser.
constexpr int kMaxDepth = 64;

enum WireType : std::uint8_t { kVarint = 0, kFixed64 = 1, kLen = 2, kStartGroup = 3, kEndGroup = 4, kFixed32 = 5 };

// How a field's wire value becomes a Value.
enum class Read : std::uint8_t {
    Int32, Int64, UInt32, UInt64, SInt32, SInt64, Bool, Enum,  // varints
    Fixed32, SFixed32, Float,                                  // 4 bytes
    Fixed64, SFixed64, Double,                                 // 8 bytes
    String, Bytes, Message,                                    // length-delimited
};

WireType wireOf(Read r) {
    switch (r) {
    case Read::Fixed32:
    case Read::SFixed32:
    case Read::Float: return kFixed32;
    case Read::Fixed64:
    case Read::SFixed64:
    case Read::Double: return kFixed64;
    case Read::String:
    case Read::Bytes:
    case Read::Message: return kLen;
    default: return kVarint;
    }
}

struct Plan;

// One cache line per field: a reply's fields are read straight after the
// game has done other work, so the plan is rarely still in the cache, and
// everything the read of a field needs comes with its first touch.
struct alignas(64) FieldPlan {
    std::string key;
    const Plan* message = nullptr;  // message, map entry
    const pb::FieldDescriptor* field = nullptr;
    std::uint32_t tag = 0;          // the field's tag in its own wire type
    int number = 0;
    std::uint16_t index = 0;        // position in the plan (fields by number)
    std::int16_t oneof = -1;        // index of the real oneof holding it
    Read read = Read::Int32;
    WireType wire = kVarint;
    bool repeated : 1 = false;
    bool packable : 1 = false;      // a repeated number: packed bytes read as well
    bool presence : 1 = true;       // false: proto3 without presence, zero is "not set"
    bool closedEnum : 1 = false;    // proto2 enum: unknown numbers are dropped
    bool checkUtf8 : 1 = false;     // proto3 text must be valid UTF-8
    bool isMap : 1 = false;
    // The short path: a plain number (no closed enum, no map), and when
    // singular one whose every value is kept (presence, no oneof).
    bool plainNumber : 1 = false;
    bool plainSingular : 1 = false;
};

static_assert(sizeof(FieldPlan) == 64);

struct Plan {
    const pb::Descriptor* type = nullptr;
    std::vector<FieldPlan> fields;  // by field number
    std::vector<std::int16_t> byNumber;  // dense number -> index in fields, -1 none
    bool reflection = false;        // groups or extensions here or below

    const FieldPlan* find(int number) const {
        if (number >= 0 && static_cast<std::size_t>(number) < byNumber.size()) {
            const int i = byNumber[static_cast<std::size_t>(number)];
            return i < 0 ? nullptr : &fields[static_cast<std::size_t>(i)];
        }
        // Sparse numbers past the dense table.
        auto it = std::lower_bound(fields.begin(), fields.end(), number,
                                   [](const FieldPlan& f, int n) { return f.number < n; });
        return it != fields.end() && it->number == number ? &*it : nullptr;
    }
    const FieldPlan* byKey(std::string_view key) const {
        for (const FieldPlan& f : fields) {
            if (f.key == key) {
                return &f;
            }
        }
        return nullptr;
    }
    std::size_t indexOf(const FieldPlan* f) const { return static_cast<std::size_t>(f - fields.data()); }
};

bool readVarint(const std::uint8_t*& p, const std::uint8_t* end, std::uint64_t& out) {
    if (p != end && *p < 0x80) {
        out = *p++;
        return true;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < 10; ++i) {
        if (p == end) {
            return false;
        }
        const std::uint8_t b = *p++;
        v |= static_cast<std::uint64_t>(b & 0x7f) << (7 * i);
        if (b < 0x80) {
            out = v;
            return true;
        }
    }
    return false;  // more than ten bytes
}

// At most five bytes, kept to their low 32 bits as the library keeps them.
bool readTag(const std::uint8_t*& p, const std::uint8_t* end, std::uint32_t& tag) {
    if (p != end && *p < 0x80) {
        tag = *p++;
        return true;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < 5; ++i) {
        if (p == end) {
            return false;
        }
        const std::uint8_t b = *p++;
        v |= static_cast<std::uint32_t>(b & 0x7f) << (7 * i);
        if (b < 0x80) {
            tag = v;
            return true;
        }
    }
    return false;
}

bool readLength(const std::uint8_t*& p, const std::uint8_t* end, std::size_t& len) {
    std::uint64_t v = 0;
    if (!readVarint(p, end, v) || v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) ||
        v > static_cast<std::uint64_t>(end - p)) {
        return false;
    }
    len = static_cast<std::size_t>(v);
    return true;
}

template <typename T>
bool readFixed(const std::uint8_t*& p, const std::uint8_t* end, T& out) {
    if (static_cast<std::size_t>(end - p) < sizeof(T)) {
        return false;
    }
    // The wire is little-endian, as is every machine the game runs on.
    std::memcpy(&out, p, sizeof(T));
    p += sizeof(T);
    return true;
}

bool isDefault(const core::Value& v) {
    switch (v.kind()) {
    case core::Value::Kind::Bool: return !v.asBool();
    case core::Value::Kind::Int: return v.asInt() == 0;
    case core::Value::Kind::Double: {
        // The library tests the bits: -0.0 counts as set.
        const double d = v.asDouble();
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return bits == 0;
    }
    case core::Value::Kind::String:
    case core::Value::Kind::Bytes: return v.asString().empty();
    default: return false;
    }
}

// Which fields a record being built holds; messages of up to 256 fields
// (every one the game has) keep the set on the stack.
class SeenSet {
public:
    explicit SeenSet(std::size_t n) {
        if (n > kInline) {
            more_.assign(n, false);
        }
    }
    bool has(std::size_t i) const { return more_.empty() ? (bits_[i / 64] >> (i % 64)) & 1u : more_[i]; }
    void set(std::size_t i, bool on) {
        if (more_.empty()) {
            const std::uint64_t bit = std::uint64_t{1} << (i % 64);
            bits_[i / 64] = on ? bits_[i / 64] | bit : bits_[i / 64] & ~bit;
        } else {
            more_[i] = on;
        }
    }

private:
    static constexpr std::size_t kInline = 256;
    std::uint64_t bits_[kInline / 64] = {};
    std::vector<bool> more_;
};

// Puts the record's entries back into field-number order, after a decode or
// a merge that added a field out of turn.
void reorder(core::Value& record, const Plan& plan) {
    core::Record* rec = record.recordPtr();
    std::vector<std::pair<int, core::Record::Entry>> entries;
    entries.reserve(rec->size());
    for (const auto& entry : rec->entries()) {
        const FieldPlan* f = plan.byKey(entry.first);
        entries.emplace_back(f ? f->number : std::numeric_limits<int>::max(), entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    rec->clear();
    for (auto& [number, entry] : entries) {
        rec->set(std::move(entry.first), std::move(entry.second));
    }
}

// A later occurrence of a singular message merges into the earlier record:
// repeated fields append, nested messages merge, the rest is replaced.
void mergeInto(core::Value& dst, const core::Value& src, const Plan& plan) {
    core::Record* out = dst.recordPtr();
    bool added = false;
    for (const auto& [key, value] : src.entries()) {
        const FieldPlan* f = plan.byKey(key);
        if (!f) {
            continue;
        }
        if (f->oneof >= 0) {
            for (const FieldPlan& other : plan.fields) {
                if (other.oneof == f->oneof && &other != f) {
                    out->erase(other.key);
                }
            }
        }
        core::Value* have = out->find(key);
        if (!have) {
            out->set(key, value);
            added = true;
        } else if (f->isMap) {
            for (const auto& [k, v] : value.entries()) {
                have->set(k, v);
            }
        } else if (f->repeated) {
            for (const core::Value& item : value.items()) {
                have->push(item);
            }
        } else if (f->read == Read::Message) {
            mergeInto(*have, value, *f->message);
        } else {
            *have = value;
        }
    }
    if (added) {
        reorder(dst, plan);
    }
}

// Room made for a message's record before its fields are read: every field
// takes two bytes at least, and beyond 16 entries the record grows as it
// must. The client adds a few fields to a reply after it is read (the
// server time, the reply name), which the bound usually leaves room for.
constexpr std::size_t kRoomCap = 16;

std::size_t roomFor(const Plan& plan, std::size_t bytes) {
    return std::min({plan.fields.size(), bytes / 2, kRoomCap});
}

class Parser {
public:
    // Decodes [p, end) as a message of `plan` into a new record.
    bool message(const Plan& plan, const std::uint8_t* p, const std::uint8_t* end, int depth, core::Value& out) {
        if (depth > kMaxDepth) {
            return false;
        }
        out = core::Value::record();
        core::Record& rec = *out.recordPtr();
        rec.reserve(roomFor(plan, static_cast<std::size_t>(end - p)));
        SeenSet seen(plan.fields.size());
        int lastNumber = 0;
        bool inOrder = true;

        // A repeated field's items are gathered on the parser's stack while
        // its tags follow one another (as every writer sends them) and stored
        // when the run ends, in a list of their exact number. Messages read
        // inside the run put their own runs above it and take them off again.
        const FieldPlan* runField = nullptr;
        const std::size_t runBase = stack_.size();
        // The map being filled, so its entries do not look it up each time.
        const FieldPlan* mapField = nullptr;
        core::Value mapRecord;

        auto insert = [&](const FieldPlan& f, core::Value&& v) {
            if (f.number < lastNumber) {
                inOrder = false;
            }
            lastNumber = std::max(lastNumber, f.number);
            seen.set(f.index, true);
            rec.append(f.key, std::move(v));
        };
        auto clearOneof = [&](const FieldPlan& f) {
            for (const FieldPlan& other : plan.fields) {
                if (other.oneof == f.oneof && &other != &f && seen.has(plan.indexOf(&other))) {
                    rec.erase(other.key);
                    seen.set(plan.indexOf(&other), false);
                    if (&other == mapField) {
                        mapField = nullptr;
                    }
                }
            }
        };
        auto endRun = [&] {
            if (!runField) {
                return;
            }
            const FieldPlan& f = *runField;
            runField = nullptr;
            if (stack_.size() == runBase) {
                return;
            }
            const auto first = stack_.begin() + static_cast<std::ptrdiff_t>(runBase);
            if (seen.has(f.index)) {
                core::Value* have = rec.find(f.key);
                for (auto it = first; it != stack_.end(); ++it) {
                    have->push(std::move(*it));
                }
            } else {
                insert(f, core::Value::list(
                              core::ValueList(std::make_move_iterator(first), std::make_move_iterator(stack_.end()))));
            }
            stack_.resize(runBase);
        };
        // On a failure the stack goes back to where this message found it.
        struct Unwind {
            core::ValueList& stack;
            std::size_t base;
            ~Unwind() {
                if (stack.size() > base) {
                    stack.resize(base);
                }
            }
        } unwind{stack_, runBase};
        // A singular field's value into the record: a oneof's other member
        // cleared, a proto3 zero unsetting, a later message merged into the
        // earlier one, any other later value replacing it.
        auto placeSingular = [&](const FieldPlan& f, core::Value&& v) {
            const std::size_t index = f.index;
            if (f.oneof >= 0) {
                clearOneof(f);
            }
            if (!f.presence && isDefault(v)) {
                // Zero is "not set" for these; a zero after a value unsets it.
                if (seen.has(index)) {
                    rec.erase(f.key);
                    seen.set(index, false);
                }
                return;
            }
            if (!seen.has(index)) {
                insert(f, std::move(v));
            } else if (f.read == Read::Message) {
                mergeInto(*rec.find(f.key), v, *f.message);
            } else {
                *rec.find(f.key) = std::move(v);
            }
        };

        while (p < end) {
            std::uint32_t tag = 0;
            if (!readTag(p, end, tag)) {
                return false;
            }
            const int number = static_cast<int>(tag >> 3);
            const auto wire = static_cast<WireType>(tag & 7);
            // Plans hold no field 0, and a field's own tag is no end of group:
            // the common field passes without the checks below.
            const FieldPlan* f = plan.find(number);
            if (f && f->plainNumber && tag == f->tag) {
                // The common field: a number in its own wire type.
                std::uint64_t raw = 0;
                if (!readVarint(p, end, raw)) {
                    return false;
                }
                bool keep = true;
                core::Value v = fromVarint(*f, raw, keep);
                if (f->repeated) {
                    if (runField != f) {
                        endRun();
                        runField = f;
                    }
                    stack_.push_back(std::move(v));
                    continue;
                }
                endRun();
                if (f->plainSingular) {
                    if (!seen.has(f->index)) {
                        insert(*f, std::move(v));
                    } else {
                        *rec.find(f->key) = std::move(v);
                    }
                    continue;
                }
                placeSingular(*f, std::move(v));
                continue;
            }
            if (number == 0 || wire == kEndGroup) {
                return false;  // a stray end of group, or no field number at all
            }
            const bool packed = f && f->packable && wire == kLen;
            if (!f || (wire != f->wire && !packed)) {
                if (!skip(wire, number, p, end, depth)) {
                    return false;
                }
                continue;
            }
            if (f->isMap) {
                endRun();
                core::Value key;
                core::Value value;
                if (!mapEntry(*f, p, end, depth, key, value)) {
                    return false;
                }
                if (mapField != f) {
                    if (seen.has(plan.indexOf(f))) {
                        mapRecord = *rec.find(f->key);
                    } else {
                        mapRecord = core::Value::record();
                        insert(*f, core::Value(mapRecord));
                    }
                    mapField = f;
                }
                mapRecord.set(key.asStringView(), std::move(value));
                continue;
            }
            if (f->repeated) {
                if (runField != f) {
                    endRun();
                    runField = f;
                }
                if (packed) {
                    if (!packedItems(*f, p, end, stack_)) {
                        return false;
                    }
                } else {
                    core::Value v;
                    bool keep = true;
                    if (!single(*f, p, end, depth, v, keep)) {
                        return false;
                    }
                    if (keep) {
                        stack_.push_back(std::move(v));
                    }
                }
                continue;
            }
            endRun();
            core::Value v;
            bool keep = true;
            if (!single(*f, p, end, depth, v, keep)) {
                return false;
            }
            if (keep) {
                placeSingular(*f, std::move(v));
            }
        }
        endRun();
        if (!inOrder) {
            reorder(out, plan);
        }
        return true;
    }

private:
    // One value of the field's own wire type; `keep` false when the library
    // would not set it (a proto2 enum number the enum lacks).
    bool single(const FieldPlan& f, const std::uint8_t*& p, const std::uint8_t* end, int depth, core::Value& out,
                bool& keep) {
        switch (f.wire) {
        case kVarint: {
            std::uint64_t v = 0;
            if (!readVarint(p, end, v)) {
                return false;
            }
            out = fromVarint(f, v, keep);
            return true;
        }
        case kFixed32: return fixed32(f, p, end, out);
        case kFixed64: return fixed64(f, p, end, out);
        case kLen: {
            std::size_t len = 0;
            if (!readLength(p, end, len)) {
                return false;
            }
            const std::uint8_t* body = p;
            p += len;
            if (f.read == Read::Message) {
                return message(*f.message, body, body + len, depth + 1, out);
            }
            const char* text = reinterpret_cast<const char*>(body);
            if (f.read == Read::Bytes) {
                out = core::Value::bytes(std::string_view(text, len));
                return true;
            }
            if (f.checkUtf8 && !pb::internal::IsStructurallyValidUTF8(text, static_cast<int>(len))) {
                return false;
            }
            out = core::Value(std::string_view(text, len));
            return true;
        }
        default: return false;
        }
    }

    static core::Value fromVarint(const FieldPlan& f, std::uint64_t v, bool& keep) {
        switch (f.read) {
        case Read::Int32: return core::Value(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
        case Read::Int64: return core::Value(static_cast<std::int64_t>(v));
        case Read::UInt32: return core::Value(static_cast<std::uint32_t>(v));
        case Read::UInt64: return protovalue::uint64ToValue(v);
        case Read::SInt32: {
            const auto u = static_cast<std::uint32_t>(v);
            return core::Value(static_cast<std::int32_t>((u >> 1) ^ (~(u & 1) + 1)));
        }
        case Read::SInt64: return core::Value(static_cast<std::int64_t>((v >> 1) ^ (~(v & 1) + 1)));
        case Read::Bool: return core::Value(v != 0);
        case Read::Enum: {
            const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
            if (f.closedEnum && !f.field->enum_type()->FindValueByNumber(n)) {
                keep = false;
                return {};
            }
            return core::Value(n);
        }
        default: return {};
        }
    }

    static bool fixed32(const FieldPlan& f, const std::uint8_t*& p, const std::uint8_t* end, core::Value& out) {
        std::uint32_t u = 0;
        if (!readFixed(p, end, u)) {
            return false;
        }
        if (f.read == Read::Float) {
            float x = 0;
            std::memcpy(&x, &u, sizeof x);
            out = core::Value(protovalue::floatToDouble(x));
        } else if (f.read == Read::SFixed32) {
            out = core::Value(static_cast<std::int32_t>(u));
        } else {
            out = core::Value(u);
        }
        return true;
    }

    static bool fixed64(const FieldPlan& f, const std::uint8_t*& p, const std::uint8_t* end, core::Value& out) {
        std::uint64_t u = 0;
        if (!readFixed(p, end, u)) {
            return false;
        }
        if (f.read == Read::Double) {
            double x = 0;
            std::memcpy(&x, &u, sizeof x);
            out = core::Value(x);
        } else if (f.read == Read::SFixed64) {
            out = core::Value(static_cast<std::int64_t>(u));
        } else {
            out = protovalue::uint64ToValue(u);
        }
        return true;
    }

    static bool packedItems(const FieldPlan& f, const std::uint8_t*& p, const std::uint8_t* end,
                            core::ValueList& items) {
        std::size_t len = 0;
        if (!readLength(p, end, len)) {
            return false;
        }
        const std::uint8_t* q = p;
        const std::uint8_t* stop = p + len;
        p = stop;
        if (f.wire == kVarint) {
            std::size_t count = 0;
            for (const std::uint8_t* c = q; c < stop; ++c) {
                count += *c < 0x80;
            }
            items.reserve(items.size() + count);
            while (q < stop) {
                std::uint64_t v = 0;
                if (!readVarint(q, stop, v)) {
                    return false;
                }
                bool keep = true;
                core::Value item = fromVarint(f, v, keep);
                if (keep) {
                    items.push_back(std::move(item));
                }
            }
            return true;
        }
        const std::size_t width = f.wire == kFixed32 ? 4 : 8;
        if (len % width != 0) {
            return false;
        }
        items.reserve(items.size() + len / width);
        while (q < stop) {
            core::Value item;
            if (!(width == 4 ? fixed32(f, q, stop, item) : fixed64(f, q, stop, item))) {
                return false;
            }
            items.push_back(std::move(item));
        }
        return true;
    }

    // One map entry: its key as the record key text, its value (the value
    // type's default where the entry has none).
    bool mapEntry(const FieldPlan& f, const std::uint8_t*& p, const std::uint8_t* end, int depth, core::Value& key,
                  core::Value& value) {
        std::size_t len = 0;
        if (!readLength(p, end, len)) {
            return false;
        }
        core::Value entry;
        const std::uint8_t* body = p;
        p += len;
        if (!message(*f.message, body, body + len, depth + 1, entry)) {
            return false;
        }
        const FieldPlan& keyPlan = f.message->fields[0];
        const FieldPlan& valuePlan = f.message->fields[1];
        core::Value k = entry.get(keyPlan.key);
        switch (keyPlan.read) {
        case Read::String: key = k.isAbsent() ? core::Value("") : k; break;
        case Read::Bool: key = core::Value(k.asBool() ? "true" : "false"); break;
        default: key = core::Value(k.isAbsent() ? std::string("0") : k.toString()); break;
        }
        value = entry.get(valuePlan.key);
        if (value.isAbsent()) {
            value = defaultOf(valuePlan);
        }
        return true;
    }

    static core::Value defaultOf(const FieldPlan& f) {
        const pb::FieldDescriptor* d = f.field;
        switch (d->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: return core::Value(d->default_value_int32());
        case pb::FieldDescriptor::CPPTYPE_INT64: return core::Value(d->default_value_int64());
        case pb::FieldDescriptor::CPPTYPE_UINT32: return core::Value(d->default_value_uint32());
        case pb::FieldDescriptor::CPPTYPE_UINT64: return protovalue::uint64ToValue(d->default_value_uint64());
        case pb::FieldDescriptor::CPPTYPE_DOUBLE: return core::Value(d->default_value_double());
        case pb::FieldDescriptor::CPPTYPE_FLOAT: return core::Value(protovalue::floatToDouble(d->default_value_float()));
        case pb::FieldDescriptor::CPPTYPE_BOOL: return core::Value(d->default_value_bool());
        case pb::FieldDescriptor::CPPTYPE_ENUM: return core::Value(d->default_value_enum()->number());
        case pb::FieldDescriptor::CPPTYPE_STRING:
            return d->type() == pb::FieldDescriptor::TYPE_BYTES ? core::Value::bytes(d->default_value_string())
                                                                : core::Value(d->default_value_string());
        case pb::FieldDescriptor::CPPTYPE_MESSAGE: return core::Value::record();
        }
        return {};
    }

    // Steps over a field the record does not take.
    bool skip(WireType wire, int number, const std::uint8_t*& p, const std::uint8_t* end, int depth) {
        switch (wire) {
        case kVarint: {
            std::uint64_t v = 0;
            return readVarint(p, end, v);
        }
        case kFixed64:
            if (end - p < 8) {
                return false;
            }
            p += 8;
            return true;
        case kFixed32:
            if (end - p < 4) {
                return false;
            }
            p += 4;
            return true;
        case kLen: {
            std::size_t len = 0;
            if (!readLength(p, end, len)) {
                return false;
            }
            p += len;
            return true;
        }
        case kStartGroup: {
            if (depth + 1 > kMaxDepth) {
                return false;
            }
            while (p < end) {
                std::uint32_t tag = 0;
                if (!readTag(p, end, tag)) {
                    return false;
                }
                const int inner = static_cast<int>(tag >> 3);
                const auto innerWire = static_cast<WireType>(tag & 7);
                if (innerWire == kEndGroup) {
                    return inner == number;
                }
                if (inner == 0 || !skip(innerWire, inner, p, end, depth + 1)) {
                    return false;
                }
            }
            return false;  // the group never ended
        }
        default: return false;
        }
    }

    // Items of the repeated fields being read, innermost run on top.
    core::ValueList stack_;
};

Read readOf(const pb::FieldDescriptor* f) {
    switch (f->type()) {
    case pb::FieldDescriptor::TYPE_INT32: return Read::Int32;
    case pb::FieldDescriptor::TYPE_INT64: return Read::Int64;
    case pb::FieldDescriptor::TYPE_UINT32: return Read::UInt32;
    case pb::FieldDescriptor::TYPE_UINT64: return Read::UInt64;
    case pb::FieldDescriptor::TYPE_SINT32: return Read::SInt32;
    case pb::FieldDescriptor::TYPE_SINT64: return Read::SInt64;
    case pb::FieldDescriptor::TYPE_BOOL: return Read::Bool;
    case pb::FieldDescriptor::TYPE_ENUM: return Read::Enum;
    case pb::FieldDescriptor::TYPE_FIXED32: return Read::Fixed32;
    case pb::FieldDescriptor::TYPE_SFIXED32: return Read::SFixed32;
    case pb::FieldDescriptor::TYPE_FLOAT: return Read::Float;
    case pb::FieldDescriptor::TYPE_FIXED64: return Read::Fixed64;
    case pb::FieldDescriptor::TYPE_SFIXED64: return Read::SFixed64;
    case pb::FieldDescriptor::TYPE_DOUBLE: return Read::Double;
    case pb::FieldDescriptor::TYPE_STRING: return Read::String;
    case pb::FieldDescriptor::TYPE_BYTES: return Read::Bytes;
    case pb::FieldDescriptor::TYPE_MESSAGE:
    case pb::FieldDescriptor::TYPE_GROUP: return Read::Message;
    }
    return Read::Int32;
}

}  // namespace

struct ProtoWireDecoder::Impl {
    std::unordered_map<const pb::Descriptor*, std::unique_ptr<Plan>> plans;
    // The plans again for the lookups of every decode: an open-addressed
    // table rebuilt whenever a file is added, so a lookup multiplies where
    // the map divides.
    std::vector<std::pair<const pb::Descriptor*, const Plan*>> lookup;

    const Plan* plan(const pb::Descriptor* type) const {
        auto it = plans.find(type);
        return it == plans.end() ? nullptr : it->second.get();
    }

    static std::size_t slotOf(const pb::Descriptor* type, std::size_t mask) {
        auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        x ^= x >> 17;
        x *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(x >> 32) & mask;
    }

    void rebuildLookup() {
        std::size_t size = 16;
        while (size < 2 * plans.size()) {
            size *= 2;
        }
        lookup.assign(size, {nullptr, nullptr});
        for (const auto& [type, p] : plans) {
            std::size_t s = slotOf(type, size - 1);
            while (lookup[s].first) {
                s = (s + 1) & (size - 1);
            }
            lookup[s] = {type, p.get()};
        }
    }

    const Plan* find(const pb::Descriptor* type) const {
        if (lookup.empty()) {
            return nullptr;
        }
        const std::size_t mask = lookup.size() - 1;
        for (std::size_t s = slotOf(type, mask);; s = (s + 1) & mask) {
            if (lookup[s].first == type) {
                return lookup[s].second;
            }
            if (!lookup[s].first) {
                return nullptr;
            }
        }
    }

    void collect(const pb::Descriptor* type, std::vector<const pb::Descriptor*>& out) {
        out.push_back(type);
        for (int i = 0; i < type->nested_type_count(); ++i) {
            collect(type->nested_type(i), out);
        }
    }

    void fill(Plan& plan) {
        const pb::Descriptor* type = plan.type;
        plan.reflection = type->extension_range_count() > 0;
        const bool proto3 = type->file()->syntax() == pb::FileDescriptor::SYNTAX_PROTO3;
        int maxNumber = 0;
        for (int i = 0; i < type->field_count(); ++i) {
            const pb::FieldDescriptor* d = type->field(i);
            FieldPlan f;
            f.field = d;
            f.key = protovalue::fieldKey(d);
            f.number = d->number();
            f.read = readOf(d);
            f.wire = wireOf(f.read);
            f.repeated = d->is_repeated();
            f.packable = d->is_packable();
            f.presence = d->has_presence();
            f.closedEnum = d->enum_type() && d->enum_type()->file()->syntax() != pb::FileDescriptor::SYNTAX_PROTO3;
            f.checkUtf8 = proto3 && d->type() == pb::FieldDescriptor::TYPE_STRING;
            f.isMap = d->is_map();
            if (f.isMap) {
                // Keys beyond int64 would not read back as the same text.
                const auto keyType = d->message_type()->map_key()->cpp_type();
                if (keyType == pb::FieldDescriptor::CPPTYPE_UINT64) {
                    plan.reflection = true;
                }
            }
            if (const pb::OneofDescriptor* o = d->real_containing_oneof()) {
                f.oneof = static_cast<std::int16_t>(o->index());
            }
            if (d->type() == pb::FieldDescriptor::TYPE_GROUP) {
                plan.reflection = true;
            }
            if (d->message_type()) {
                f.message = this->plan(d->message_type());
                if (!f.message) {
                    plan.reflection = true;  // a type from outside the registered files
                }
            }
            maxNumber = std::max(maxNumber, f.number);
            plan.fields.push_back(std::move(f));
        }
        std::sort(plan.fields.begin(), plan.fields.end(),
                  [](const FieldPlan& a, const FieldPlan& b) { return a.number < b.number; });
        if (plan.fields.size() > 0x7fff || type->real_oneof_decl_count() > 0x7fff) {
            plan.reflection = true;  // past what a plan's small numbers hold
        }
        for (std::size_t i = 0; i < plan.fields.size(); ++i) {
            FieldPlan& f = plan.fields[i];
            f.index = static_cast<std::uint16_t>(i);
            f.tag = (static_cast<std::uint32_t>(f.number) << 3) | f.wire;
            f.plainNumber = f.wire == kVarint && !f.isMap && !f.closedEnum;
            f.plainSingular = f.plainNumber && !f.repeated && f.presence && f.oneof < 0;
        }
        plan.byNumber.assign(static_cast<std::size_t>(std::min(maxNumber, 1023) + 1), -1);
        for (std::size_t i = 0; i < plan.fields.size(); ++i) {
            const int n = plan.fields[i].number;
            if (n <= 1023) {
                plan.byNumber[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(i);
            }
        }
    }

    void markExtended(const pb::FieldDescriptor* extension) {
        auto it = plans.find(extension->containing_type());
        if (it != plans.end()) {
            it->second->reflection = true;
        }
    }

    // A type that holds one left to reflection is left to it as well.
    void spreadReflection() {
        bool changed = true;
        while (changed) {
            changed = false;
            for (auto& [type, plan] : plans) {
                if (plan->reflection) {
                    continue;
                }
                for (const FieldPlan& f : plan->fields) {
                    if (f.message && f.message->reflection) {
                        plan->reflection = true;
                        changed = true;
                        break;
                    }
                }
            }
        }
    }
};

ProtoWireDecoder::ProtoWireDecoder() : impl_(std::make_unique<Impl>()) {}

ProtoWireDecoder::~ProtoWireDecoder() = default;

void ProtoWireDecoder::addFile(const pb::FileDescriptor* file) {
    std::vector<const pb::Descriptor*> types;
    for (int i = 0; i < file->message_type_count(); ++i) {
        impl_->collect(file->message_type(i), types);
    }
    // Made first and filled after, so types of the file may refer to each
    // other (and to themselves).
    std::vector<Plan*> fresh;
    for (const pb::Descriptor* type : types) {
        auto& slot = impl_->plans[type];
        if (!slot) {
            slot = std::make_unique<Plan>();
            slot->type = type;
            fresh.push_back(slot.get());
        }
    }
    for (Plan* plan : fresh) {
        impl_->fill(*plan);
    }
    for (int i = 0; i < file->extension_count(); ++i) {
        impl_->markExtended(file->extension(i));
    }
    for (const pb::Descriptor* type : types) {
        for (int i = 0; i < type->extension_count(); ++i) {
            impl_->markExtended(type->extension(i));
        }
    }
    impl_->spreadReflection();
    impl_->rebuildLookup();
}

bool ProtoWireDecoder::handles(const pb::Descriptor* type) const {
    const Plan* plan = impl_->find(type);
    return plan && !plan->reflection;
}

bool ProtoWireDecoder::decode(const pb::Descriptor* type, std::string_view bytes, core::Value& out,
                              std::string& error) const {
    const Plan* plan = impl_->find(type);
    if (!plan || plan->reflection) {
        error = type->full_name() + ": not decoded from the wire";
        return false;
    }
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // One parser per thread, so its stack keeps the room it grew to.
    thread_local Parser parser;
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !parser.message(*plan, p, p + bytes.size(), 0, out)) {
        out = core::Value();
        error = type->full_name() + ": bytes do not decode";
        return false;
    }
    return true;
}

const pb::FieldDescriptor* ProtoWireDecoder::fieldForKey(const pb::Descriptor* type, std::string_view key) const {
    if (const Plan* plan = impl_->find(type)) {
        const FieldPlan* f = plan->byKey(key);
        return f ? f->field : nullptr;
    }
    return nullptr;
}

}  // namespace engine

/*
 * Turns Values into protobuf wire bytes and back for message types learned at run time. Descriptor
 * sets must be registered first: each file is built in the pool and then handed to the wire
 * decoder, and until then its message names are unknown. Encoding fills a dynamic message from the
 * record through reflection and serialises it. Decoding uses the wire decoder where it handles the
 * type; otherwise it parses into a dynamic message and walks the set fields into a record.
 * Conversion problems travel as a thrown Failure and become an error result before the caller sees
 * them.
 */
#include "engine/platform/ProtoCodec.h"

#include "core/Log.h"
#include "engine/platform/ProtoWireDecoder.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>

namespace engine {

namespace pb = google::protobuf;

namespace {

// Deep enough for any real reply, shallow enough that hostile nesting (or a
// record that contains itself) ends in an error instead of the stack's end.
constexpr int kMaxDepth = 64;

// The library has one log handler for the whole process, so it is installed once however many
// codecs are created.
void routeLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        pb::SetLogHandler([](pb::LogLevel level, const char* file, int line, const std::string& message) {
            std::string text = "protobuf: " + message;
            // Errors and fatal messages go to the error log; info messages share the warning log
            // with warnings.
            if (level >= pb::LOGLEVEL_ERROR) {
                core::Log::error(text);
            } else {
                core::Log::warning(text);
            }
        });
    });
}

// Gathers all the problems of one file into one line, parted by "; ", so that
// registerDescriptorSet can log them together.
class CollectErrors : public pb::DescriptorPool::ErrorCollector {
public:
    void AddError(const std::string& filename, const std::string& element_name, const pb::Message*,
                  ErrorLocation, const std::string& message) override {
        if (!text.empty()) {
            text += "; ";
        }
        text += filename + ": " + element_name + ": " + message;
    }
    std::string text;
};

// Thrown by the conversion helpers at any depth, so the recursion needs no error returns. encode
// and Impl::decodeByReflection catch it; a new caller of the helpers must do the same.
struct Failure {
    std::string message;
};

// ---- message -> Value ----------------------------------------------------

core::Value mapKeyText(const pb::Message& entry, const pb::FieldDescriptor* keyField) {
    // Record keys are text, so number keys become decimal and bools "true" or "false": the int32
    // key -7 becomes "-7". setMapKey reads the same forms back, so the two must change together.
    const pb::Reflection* r = entry.GetReflection();
    switch (keyField->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_STRING: return core::Value(r->GetString(entry, keyField));
    case pb::FieldDescriptor::CPPTYPE_INT32: return core::Value(std::to_string(r->GetInt32(entry, keyField)));
    case pb::FieldDescriptor::CPPTYPE_INT64: return core::Value(std::to_string(r->GetInt64(entry, keyField)));
    case pb::FieldDescriptor::CPPTYPE_UINT32: return core::Value(std::to_string(r->GetUInt32(entry, keyField)));
    case pb::FieldDescriptor::CPPTYPE_UINT64: return core::Value(std::to_string(r->GetUInt64(entry, keyField)));
    case pb::FieldDescriptor::CPPTYPE_BOOL: return core::Value(r->GetBool(entry, keyField) ? "true" : "false");
    // Protobuf allows only integer, bool and string map keys, so a valid schema does not get here.
    default: return core::Value("");
    }
}

core::Value messageToValue(const pb::Message& msg, int depth);

// Depth is that of msg, the message holding the field. Only a nested message adds a level; scalars
// ignore it.
core::Value singleToValue(const pb::Message& msg, const pb::FieldDescriptor* f, int depth) {
    const pb::Reflection* r = msg.GetReflection();
    switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: return core::Value(r->GetInt32(msg, f));
    case pb::FieldDescriptor::CPPTYPE_INT64: return core::Value(r->GetInt64(msg, f));
    case pb::FieldDescriptor::CPPTYPE_UINT32: return core::Value(r->GetUInt32(msg, f));
    // A uint64 can exceed what an integer Value holds, so it has its own conversion; a uint32
    // always fits in an int64.
    case pb::FieldDescriptor::CPPTYPE_UINT64: return protovalue::uint64ToValue(r->GetUInt64(msg, f));
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: return core::Value(r->GetDouble(msg, f));
    case pb::FieldDescriptor::CPPTYPE_FLOAT: return core::Value(protovalue::floatToDouble(r->GetFloat(msg, f)));
    case pb::FieldDescriptor::CPPTYPE_BOOL: return core::Value(r->GetBool(msg, f));
    // Read as a plain number, so a value the schema does not name still comes through.
    case pb::FieldDescriptor::CPPTYPE_ENUM: return core::Value(r->GetEnumValue(msg, f));
    case pb::FieldDescriptor::CPPTYPE_STRING:
        // Text and bytes fields share one C++ type in reflection; only the declared type tells
        // which kind of Value to make.
        if (f->type() == pb::FieldDescriptor::TYPE_BYTES) {
            return core::Value::bytes(r->GetString(msg, f));
        }
        return core::Value(r->GetString(msg, f));
    case pb::FieldDescriptor::CPPTYPE_MESSAGE: return messageToValue(r->GetMessage(msg, f), depth + 1);
    }
    return {};
}

// The same mapping as singleToValue for one element of a repeated field, because reflection has
// separate getters for those. A change to one belongs in the other too, or a field would read
// differently once it is repeated.
core::Value repeatedToValue(const pb::Message& msg, const pb::FieldDescriptor* f, int index, int depth) {
    const pb::Reflection* r = msg.GetReflection();
    switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: return core::Value(r->GetRepeatedInt32(msg, f, index));
    case pb::FieldDescriptor::CPPTYPE_INT64: return core::Value(r->GetRepeatedInt64(msg, f, index));
    case pb::FieldDescriptor::CPPTYPE_UINT32: return core::Value(r->GetRepeatedUInt32(msg, f, index));
    case pb::FieldDescriptor::CPPTYPE_UINT64: return protovalue::uint64ToValue(r->GetRepeatedUInt64(msg, f, index));
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: return core::Value(r->GetRepeatedDouble(msg, f, index));
    case pb::FieldDescriptor::CPPTYPE_FLOAT: return core::Value(protovalue::floatToDouble(r->GetRepeatedFloat(msg, f, index)));
    case pb::FieldDescriptor::CPPTYPE_BOOL: return core::Value(r->GetRepeatedBool(msg, f, index));
    case pb::FieldDescriptor::CPPTYPE_ENUM: return core::Value(r->GetRepeatedEnumValue(msg, f, index));
    case pb::FieldDescriptor::CPPTYPE_STRING:
        if (f->type() == pb::FieldDescriptor::TYPE_BYTES) {
            return core::Value::bytes(r->GetRepeatedString(msg, f, index));
        }
        return core::Value(r->GetRepeatedString(msg, f, index));
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
        return messageToValue(r->GetRepeatedMessage(msg, f, index), depth + 1);
    }
    return {};
}

core::Value messageToValue(const pb::Message& msg, int depth) {
    // The outermost message has depth 0, so 64 levels below it pass and the 65th throws.
    if (depth > kMaxDepth) {
        throw Failure{"message nesting deeper than " + std::to_string(kMaxDepth)};
    }
    const pb::Reflection* r = msg.GetReflection();
    std::vector<const pb::FieldDescriptor*> fields;
    // Lists only the fields that are set, in field number order. Empty repeated fields and maps
    // are not among them, nor are proto3 fields without presence that hold their default, so these
    // have no key in the record.
    r->ListFields(msg, &fields);
    core::Value out = core::Value::record();
    for (const pb::FieldDescriptor* f : fields) {
        // Must come before the is_repeated test: a map field is also a repeated field, of entry
        // messages, and would otherwise become a list of key and value records.
        if (f->is_map()) {
            const pb::Descriptor* entryType = f->message_type();
            const pb::FieldDescriptor* keyField = entryType->map_key();
            const pb::FieldDescriptor* valueField = entryType->map_value();
            core::Value map = core::Value::record();
            int n = r->FieldSize(msg, f);
            for (int i = 0; i < n; ++i) {
                const pb::Message& entry = r->GetRepeatedMessage(msg, f, i);
                // The entry is itself a message on the wire, so it counts as a level. A message
                // held as a map value of a depth 3 message is therefore read at depth 5.
                map.set(mapKeyText(entry, keyField).asString(), singleToValue(entry, valueField, depth + 1));
            }
            out.set(protovalue::fieldKey(f), map);
        } else if (f->is_repeated()) {
            int n = r->FieldSize(msg, f);
            core::ValueList items;
            items.reserve(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                // A list adds no level of its own; repeatedToValue adds one for each message
                // element.
                items.push_back(repeatedToValue(msg, f, i, depth));
            }
            out.set(protovalue::fieldKey(f), core::Value::list(std::move(items)));
        } else {
            out.set(protovalue::fieldKey(f), singleToValue(msg, f, depth));
        }
    }
    return out;
}

// ---- Value -> message ----------------------------------------------------

std::string fieldPath(const pb::FieldDescriptor* f) { return f->full_name(); }

// Converts without ever changing the number: what T cannot hold exactly is thrown as a Failure
// that names the field. Bools and text are refused, even "5".
template <typename T>
T integerFrom(const core::Value& v, const pb::FieldDescriptor* f) {
    if (v.isInt()) {
        std::int64_t i = v.asInt();
        // The uint64 maximum cast to int64 would be -1 and the range test below would refuse every
        // value. Any int64 that is not negative fits, so only the sign is checked here.
        if constexpr (std::is_same_v<T, std::uint64_t>) {
            if (i < 0) {
                throw Failure{fieldPath(f) + ": negative value for an unsigned field"};
            }
            return static_cast<T>(i);
        } else {
            // Both bounds fit in an int64 for the types that reach this. 3000000000 is refused for
            // an int32 field and accepted for a uint32 one.
            if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                i > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                throw Failure{fieldPath(f) + ": " + std::to_string(i) + " is out of range"};
            }
            return static_cast<T>(i);
        }
    }
    if (v.isDouble()) {
        double d = v.asDouble();
        // Numbers that came through JSON or arithmetic as whole doubles are
        // accepted; a fraction would be silently cut, so it is refused.
        if (!std::isfinite(d) || std::trunc(d) != d) {
            throw Failure{fieldPath(f) + ": " + core::formatDouble(d) + " is not a whole number"};
        }
        // For int32 the upper bound is 2147483648, so 2147483647.0 still passes. The int64 maximum
        // rounds up to 2^63 as a double and adding 1 leaves it there, hence >= and not >: letting
        // 2^63 through would make the cast below undefined.
        if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0) {
            throw Failure{fieldPath(f) + ": " + core::formatDouble(d) + " is out of range"};
        }
        return static_cast<T>(d);
    }
    throw Failure{fieldPath(f) + ": expected a number, got " + core::Value::kindName(v.kind())};
}

// Integers are accepted and widened; past 2^53 a double can no longer hold each of them exactly.
double doubleFrom(const core::Value& v, const pb::FieldDescriptor* f) {
    if (v.isNumber()) {
        return v.asDouble();
    }
    throw Failure{fieldPath(f) + ": expected a number, got " + core::Value::kindName(v.kind())};
}

// Numbers are not taken as bools: 0 and 1 are refused.
bool boolFrom(const core::Value& v, const pb::FieldDescriptor* f) {
    if (v.isBool()) {
        return v.asBool();
    }
    throw Failure{fieldPath(f) + ": expected a bool, got " + core::Value::kindName(v.kind())};
}

std::string stringFrom(const core::Value& v, const pb::FieldDescriptor* f) {
    // Serves both text and bytes fields, and either kind of Value is accepted for both.
    if (v.isString() || v.isBytes()) {
        return v.asString();
    }
    throw Failure{fieldPath(f) + ": expected a string, got " + core::Value::kindName(v.kind())};
}

int enumFrom(const core::Value& v, const pb::FieldDescriptor* f) {
    const pb::EnumDescriptor* e = f->enum_type();
    // Names are matched exactly, including case. Text that is not a name of the enum is an error,
    // even if it holds a number.
    if (v.isString()) {
        const pb::EnumValueDescriptor* ev = e->FindValueByName(v.asString());
        if (!ev) {
            throw Failure{fieldPath(f) + ": no value named " + v.asString() + " in " + e->full_name()};
        }
        return ev->number();
    }
    // Enum numbers are int32, so fractions and larger numbers are refused first. With proto3 an
    // unnamed number is then passed on as it is.
    int n = integerFrom<std::int32_t>(v, f);
    // proto2 enums are closed: an unknown number would land in the unknown fields.
    if (e->file()->syntax() == pb::FileDescriptor::SYNTAX_PROTO2 && !e->FindValueByNumber(n)) {
        throw Failure{fieldPath(f) + ": " + std::to_string(n) + " is not a value of " + e->full_name()};
    }
    return n;
}

void valueToMessage(const core::Value& record, pb::Message& msg, int depth, const ProtoWireDecoder& keys);

// Sets one singular field, or the value of a map entry, converting by the field's declared type
// and not by the kind of Value given. Depth is that of msg. A value that does not fit throws,
// leaving msg partly filled.
void setSingle(pb::Message& msg, const pb::FieldDescriptor* f, const core::Value& v, int depth,
               const ProtoWireDecoder& keys) {
    const pb::Reflection* r = msg.GetReflection();
    switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: r->SetInt32(&msg, f, integerFrom<std::int32_t>(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_INT64: r->SetInt64(&msg, f, integerFrom<std::int64_t>(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_UINT32: r->SetUInt32(&msg, f, integerFrom<std::uint32_t>(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_UINT64: r->SetUInt64(&msg, f, integerFrom<std::uint64_t>(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: r->SetDouble(&msg, f, doubleFrom(v, f)); break;
    // The range is not checked here as it is for integers, and digits beyond float precision are
    // rounded away.
    case pb::FieldDescriptor::CPPTYPE_FLOAT: r->SetFloat(&msg, f, static_cast<float>(doubleFrom(v, f))); break;
    case pb::FieldDescriptor::CPPTYPE_BOOL: r->SetBool(&msg, f, boolFrom(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_ENUM: r->SetEnumValue(&msg, f, enumFrom(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_STRING: r->SetString(&msg, f, stringFrom(v, f)); break;
    // MutableMessage creates the nested message and marks it as set, so an empty record is still
    // sent as a present, empty message.
    case pb::FieldDescriptor::CPPTYPE_MESSAGE: valueToMessage(v, *r->MutableMessage(&msg, f), depth + 1, keys); break;
    }
}

// The counterpart of setSingle that appends one element. The conversions must stay the same in
// both. An absent item is not skipped as an absent field is: the conversion refuses it, so that
// the list never loses an element unnoticed.
void addRepeated(pb::Message& msg, const pb::FieldDescriptor* f, const core::Value& v, int depth,
                 const ProtoWireDecoder& keys) {
    const pb::Reflection* r = msg.GetReflection();
    switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: r->AddInt32(&msg, f, integerFrom<std::int32_t>(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_INT64: r->AddInt64(&msg, f, integerFrom<std::int64_t>(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_UINT32: r->AddUInt32(&msg, f, integerFrom<std::uint32_t>(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_UINT64: r->AddUInt64(&msg, f, integerFrom<std::uint64_t>(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: r->AddDouble(&msg, f, doubleFrom(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_FLOAT: r->AddFloat(&msg, f, static_cast<float>(doubleFrom(v, f))); break;
    case pb::FieldDescriptor::CPPTYPE_BOOL: r->AddBool(&msg, f, boolFrom(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_ENUM: r->AddEnumValue(&msg, f, enumFrom(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_STRING: r->AddString(&msg, f, stringFrom(v, f)); break;
    case pb::FieldDescriptor::CPPTYPE_MESSAGE: valueToMessage(v, *r->AddMessage(&msg, f), depth + 1, keys); break;
    }
}

// Reads the key text back into the declared key type, the reverse of mapKeyText.
void setMapKey(pb::Message& entry, const pb::FieldDescriptor* keyField, const std::string& key) {
    const pb::Reflection* r = entry.GetReflection();
    auto parse = [&](auto& out) {
        auto res = std::from_chars(key.data(), key.data() + key.size(), out);
        // The whole text must be used up: "12x" stops at the x and is refused. Empty text, a
        // leading space or plus sign, a minus sign for an unsigned key and a number too big for
        // the type fail as well.
        if (res.ec != std::errc() || res.ptr != key.data() + key.size()) {
            throw Failure{fieldPath(keyField) + ": map key \"" + key + "\" is not a number"};
        }
    };
    switch (keyField->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_STRING: r->SetString(&entry, keyField, key); break;
    case pb::FieldDescriptor::CPPTYPE_INT32: { std::int32_t k = 0; parse(k); r->SetInt32(&entry, keyField, k); break; }
    case pb::FieldDescriptor::CPPTYPE_INT64: { std::int64_t k = 0; parse(k); r->SetInt64(&entry, keyField, k); break; }
    case pb::FieldDescriptor::CPPTYPE_UINT32: { std::uint32_t k = 0; parse(k); r->SetUInt32(&entry, keyField, k); break; }
    case pb::FieldDescriptor::CPPTYPE_UINT64: { std::uint64_t k = 0; parse(k); r->SetUInt64(&entry, keyField, k); break; }
    case pb::FieldDescriptor::CPPTYPE_BOOL:
        // Exactly the two words mapKeyText produces; "1" or "True" is an error and does not
        // quietly become false.
        if (key != "true" && key != "false") {
            throw Failure{fieldPath(keyField) + ": map key \"" + key + "\" is not true or false"};
        }
        r->SetBool(&entry, keyField, key == "true");
        break;
    default: throw Failure{fieldPath(keyField) + ": unsupported map key type"};
    }
}

// Fills msg from the record, calling itself through setSingle and addRepeated for nested messages.
// The walk follows the record's entries, so fields the record does not mention stay unset.
void valueToMessage(const core::Value& record, pb::Message& msg, int depth, const ProtoWireDecoder& keys) {
    const pb::Descriptor* d = msg.GetDescriptor();
    // Checked before the entries are walked, which is what ends the recursion for a record that
    // contains itself.
    if (depth > kMaxDepth) {
        throw Failure{d->full_name() + ": nesting deeper than " + std::to_string(kMaxDepth) +
                      " (a record that contains itself?)"};
    }
    if (!record.isRecord()) {
        throw Failure{d->full_name() + ": expected a record, got " + core::Value::kindName(record.kind())};
    }
    for (const auto& [key, v] : record.entries()) {
        // The lookup uses the decoder's own keys, so a record that was decoded can be encoded
        // again under the same names.
        const pb::FieldDescriptor* f = keys.fieldForKey(d, key);
        if (!f) {
            core::Log::warning("ProtoCodec: " + d->full_name() + " has no field \"" + key + "\"; skipped");
            continue;
        }
        // Absent means not set: the field is left out and not sent as a zero or empty value.
        if (v.isAbsent()) {
            continue;
        }
        // As in messageToValue, maps must be tested before repeated fields, since is_repeated is
        // true for both.
        if (f->is_map()) {
            if (!v.isRecord()) {
                throw Failure{fieldPath(f) + ": expected a record for a map, got " + core::Value::kindName(v.kind())};
            }
            const pb::Reflection* r = msg.GetReflection();
            const pb::Descriptor* entryType = f->message_type();
            for (const auto& [mapKey, mapValue] : v.entries()) {
                // Reflection shows a map as repeated entry messages, so each pair is added as an
                // entry whose key and value are then set like ordinary fields.
                pb::Message* entry = r->AddMessage(&msg, f);
                setMapKey(*entry, entryType->map_key(), mapKey);
                // Counts the entry as a level, as decoding does, so both directions reach the
                // limit at the same nesting.
                setSingle(*entry, entryType->map_value(), mapValue, depth + 1, keys);
            }
        } else if (f->is_repeated()) {
            if (!v.isList()) {
                throw Failure{fieldPath(f) + ": expected a list, got " + core::Value::kindName(v.kind())};
            }
            for (const core::Value& item : v.items()) {
                addRepeated(msg, f, item, depth, keys);
            }
        } else {
            // When the record holds two members of one oneof, the later one replaces the earlier.
            setSingle(msg, f, v, depth, keys);
        }
    }
}

}  // namespace

struct ProtoCodec::Impl {
    pb::DescriptorPool pool;
    // Declared after the pool: prototypes refer to its descriptors. Building
    // prototypes lazily mutates the factory, hence mutable for const calls.
    mutable pb::DynamicMessageFactory factory{&pool};
    // Plans of every registered message type: the decoding fast path and
    // the record keys of the fields.
    ProtoWireDecoder wire;

    // Null for a name that is not registered, which callers must check before using the result.
    const pb::Descriptor* find(std::string_view fullName) const {
        return pool.FindMessageTypeByName(std::string(fullName));
    }

    CodecResult decodeByReflection(const pb::Descriptor* d, std::string_view bytes) const;
};

ProtoCodec::ProtoCodec() : impl_(std::make_unique<Impl>()) { routeLibraryLog(); }

ProtoCodec::~ProtoCodec() = default;

bool ProtoCodec::registerDescriptorSetFile(const std::string& path) {
    // Binary mode matters: text mode on Windows would translate line ends and alter the serialised
    // bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        core::Log::error("ProtoCodec: cannot open descriptor set " + path);
        return false;
    }
    std::ostringstream data;
    data << in.rdbuf();
    if (in.bad()) {
        core::Log::error("ProtoCodec: cannot read descriptor set " + path);
        return false;
    }
    // An empty file gives empty data, which parses as a set with no files and so counts as
    // success.
    return registerDescriptorSet(data.str());
}

bool ProtoCodec::registerDescriptorSet(std::string_view serialized) {
    pb::FileDescriptorSet set;
    // The size is tested first because ParseFromArray takes an int; the cast in the second half is
    // only reached when it fits.
    if (serialized.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !set.ParseFromArray(serialized.data(), static_cast<int>(serialized.size()))) {
        core::Log::error("ProtoCodec: descriptor set does not parse");
        return false;
    }
    bool ok = true;
    // protoc writes imported files first, so each file's dependencies are
    // already in the pool when it is built. A file registered twice with the
    // same content is accepted as the one already there.
    for (const pb::FileDescriptorProto& file : set.file()) {
        CollectErrors errors;
        // Returns null when the file is invalid or an import is not in the pool. The loop goes on,
        // so one bad file does not stop the others, but files that import it fail in turn. The
        // result is then false although the good files are usable.
        const pb::FileDescriptor* built = impl_->pool.BuildFileCollectingErrors(file, &errors);
        if (!built) {
            core::Log::error("ProtoCodec: cannot register " + file.name() + ": " + errors.text);
            ok = false;
            continue;
        }
        // Needed for each file that was built: both decode and the key lookup in encode rely on
        // what the decoder learns here.
        impl_->wire.addFile(built);
    }
    return ok;
}

bool ProtoCodec::hasMessage(std::string_view fullName) const { return impl_->find(fullName) != nullptr; }

CodecResult ProtoCodec::encode(std::string_view fullName, const core::Value& record) const {
    CodecResult result;
    const pb::Descriptor* d = impl_->find(fullName);
    if (!d) {
        result.error = "unknown message type " + std::string(fullName);
        return result;
    }
    // New gives an empty message that this call owns; the prototype stays with the factory.
    std::unique_ptr<pb::Message> msg(impl_->factory.GetPrototype(d)->New());
    try {
        // On failure the partly filled message is dropped, and the result carries the reason and
        // no bytes.
        valueToMessage(record, *msg, 0, impl_->wire);
    } catch (const Failure& f) {
        result.error = f.message;
        return result;
    }
    // Missing required fields are the peer's business to refuse; the client
    // sends what its caller gave, as the dynamic codecs of old did.
    if (!msg->SerializePartialToString(&result.bytes)) {
        result.bytes.clear();
        result.error = std::string(fullName) + ": cannot serialise";
        return result;
    }
    result.ok = true;
    return result;
}

CodecResult ProtoCodec::decode(std::string_view fullName, std::string_view bytes) const {
    CodecResult result;
    const pb::Descriptor* d = impl_->find(fullName);
    if (!d) {
        result.error = "unknown message type " + std::string(fullName);
        return result;
    }
    // Types the wire decoder does not handle take the reflection path, which uses the same key and
    // number helpers so that the records look alike.
    if (!impl_->wire.handles(d)) {
        return impl_->decodeByReflection(d, bytes);
    }
    result.ok = impl_->wire.decode(d, bytes, result.value, result.error);
    return result;
}

// Looks the name up and skips the choice made in decode, so reflection is used even for types the
// wire decoder handles.
CodecResult ProtoCodec::decodeByReflection(std::string_view fullName, std::string_view bytes) const {
    const pb::Descriptor* d = impl_->find(fullName);
    if (!d) {
        CodecResult result;
        result.error = "unknown message type " + std::string(fullName);
        return result;
    }
    return impl_->decodeByReflection(d, bytes);
}

CodecResult ProtoCodec::Impl::decodeByReflection(const pb::Descriptor* d, std::string_view bytes) const {
    CodecResult result;
    const std::string& fullName = d->full_name();
    // The stream below takes its size as an int, so anything larger must be refused before the
    // cast.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        result.error = fullName + ": message too large";
        return result;
    }
    std::unique_ptr<pb::Message> msg(factory.GetPrototype(d)->New());
    pb::io::CodedInputStream in(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    // Set before parsing, so bytes nested too deeply fail in the parser itself and are reported as
    // not decoding. The library's own default limit is higher.
    in.SetRecursionLimit(kMaxDepth);
    // The merge can stop without an error at a stray end-group tag, with bytes still left over.
    // ConsumedEntireMessage tells that apart from reaching the real end.
    if (!msg->MergePartialFromCodedStream(&in) || !in.ConsumedEntireMessage()) {
        result.error = fullName + ": bytes do not decode";
        return result;
    }
    try {
        result.value = messageToValue(*msg, 0);
    } catch (const Failure& f) {
        // A failed result must hold no record, as the caller may look at value as well as ok.
        result.value = core::Value();
        result.error = f.message;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace engine

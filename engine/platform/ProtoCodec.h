#pragma once
// Protocol Buffers messages to and from Values, driven by a descriptor set
// registered at run time (no generated classes). Decoding reads the wire
// bytes straight into the record (ProtoWireDecoder); encoding, and decoding
// of the rare types that reader leaves alone, go through reflection.
//
// Records are keyed by field name, except where the schema gives a field a
// json_name other than the one protoc derives: the json_name is its key (two
// fields whose names differ only in case cannot both keep their names in
// generated C++, so the schema renames one and keeps its key this way).
//
// Encoding writes the record's keys that name fields of the message; keys
// that name no field are logged and skipped. Decoding yields a record of the
// fields that are set: repeated fields as lists, nested messages as records,
// 64-bit integers as integers, bytes as bytes Values, enums as their numbers.
// Bytes that do not decode are an error result, never a half-filled record.
//
// Further rules: map fields are records keyed by the key's text; an enum may
// be given by number or by value name; integer fields take whole doubles but
// refuse fractions and out-of-range numbers; a uint64 beyond the int64 range
// reads as the nearest double. Required fields are not enforced either way,
// as the old dynamic codecs did not. Nesting is limited to 64 levels both
// ways, so hostile bytes or a record that contains itself end in an error.

#include "core/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct CodecResult {
    bool ok = false;
    core::Value value;   // decode: the record
    std::string bytes;   // encode: the wire bytes
    std::string error;   // why it failed, for the log
};

class ProtoCodec {
public:
    ProtoCodec();
    ~ProtoCodec();
    ProtoCodec(const ProtoCodec&) = delete;
    ProtoCodec& operator=(const ProtoCodec&) = delete;

    // Registers every file of a serialised FileDescriptorSet (as written by
    // protoc --include_imports --descriptor_set_out). Returns false and logs
    // when the file is missing or does not parse; earlier registrations stay.
    bool registerDescriptorSetFile(const std::string& path);
    bool registerDescriptorSet(std::string_view serialized);

    // True when a message of this full name ("user.spinStartResp") is known.
    bool hasMessage(std::string_view fullName) const;

    CodecResult encode(std::string_view fullName, const core::Value& record) const;
    CodecResult decode(std::string_view fullName, std::string_view bytes) const;
    // The same decoding through a dynamic message and reflection: the
    // library's own reading, kept as the reference decode() must agree with.
    CodecResult decodeByReflection(std::string_view fullName, std::string_view bytes) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

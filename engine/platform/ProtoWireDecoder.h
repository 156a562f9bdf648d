#pragma once
// Protocol Buffers wire bytes straight into Values, driven by the registered
// descriptors; the codec's fast path for decoding (see ProtoCodec.h for the
// rules a record follows).
//
// The codec's first decoder parsed into a dynamic message and walked it by
// reflection: two passes and a heap-allocated message per nested record. This
// one reads the bytes once and builds the record as it goes, after a plan
// made per message type when its file is registered: for each field number,
// the record key, how its wire value reads and the plan of its message type.
//
// It gives the same record as the reflection walk, including its corners:
// fields in field-number order whatever the order on the wire; the last
// value of a repeated singular field wins while messages merge; packed and
// unpacked repeated numbers both read; a proto2 enum number the enum does not
// know is dropped (the library keeps it as an unknown field); proto3 fields
// without presence that read as zero are not set; a later member of a oneof
// clears the earlier one; unknown fields, and known fields sent with another
// wire type, are skipped; malformed bytes and nesting past 64 levels fail.
// Message types that hold groups or have extensions are left to reflection
// (handles() is false for them and for types that contain them).
//
// Plans are made while registering and only read afterwards, so decoding is
// safe from several threads (the local server decodes on its workers).

#include "core/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace google::protobuf {
class Descriptor;
class FieldDescriptor;
class FileDescriptor;
}  // namespace google::protobuf

namespace engine {

namespace protovalue {
// The record key of a field: its name, or its json_name where the schema
// gave it one that differs from the name protoc derives. The protocol uses
// that where two fields of a message differ only in case (which generated
// C++ cannot hold) but the client reads both.
std::string fieldKey(const google::protobuf::FieldDescriptor* field);
// A uint64 beyond the int64 range reads as the nearest double.
core::Value uint64ToValue(std::uint64_t u);
// A float read back as its shortest decimal form (0.1f is 0.1).
double floatToDouble(float f);
}  // namespace protovalue

class ProtoWireDecoder {
public:
    ProtoWireDecoder();
    ~ProtoWireDecoder();
    ProtoWireDecoder(const ProtoWireDecoder&) = delete;
    ProtoWireDecoder& operator=(const ProtoWireDecoder&) = delete;

    // Plans every message type of a file just built into the pool; a file
    // whose extensions reach types planned before marks those for reflection.
    void addFile(const google::protobuf::FileDescriptor* file);

    // True when messages of this type decode here.
    bool handles(const google::protobuf::Descriptor* type) const;

    // The record of the bytes; false with `error` set when they do not decode.
    bool decode(const google::protobuf::Descriptor* type, std::string_view bytes, core::Value& out,
                std::string& error) const;

    // The field a record key names (see protovalue::fieldKey), or null.
    const google::protobuf::FieldDescriptor* fieldForKey(const google::protobuf::Descriptor* type,
                                                         std::string_view key) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

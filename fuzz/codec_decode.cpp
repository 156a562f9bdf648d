// Decodes arbitrary bytes as each message of the test schema. Whatever
// decodes must encode again and decode to the same record.

#include "core/Log.h"
#include "engine/platform/ProtoCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

engine::ProtoCodec& codec() {
    static engine::ProtoCodec* c = [] {
        core::Log::setSink([](core::LogLevel, std::string_view) {});
        auto* made = new engine::ProtoCodec();
        if (!made->registerDescriptorSetFile(SLOTS_FUZZ_SCHEMA)) {
            std::abort();
        }
        return made;
    }();
    return *c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const types[] = {"codectest.Sample", "codectest.Inner", "codecenv.Envelope"};
    if (size == 0) {
        return 0;
    }
    const char* type = types[data[0] % 3];
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    auto decoded = codec().decode(type, bytes);
    if (!decoded.ok) {
        if (!decoded.value.isAbsent()) {
            std::abort();  // a failed decode must not hand out a partial record
        }
        return 0;
    }
    auto encoded = codec().encode(type, decoded.value);
    if (!encoded.ok) {
        return 0;  // e.g. a uint64 beyond what a double can carry back
    }
    auto again = codec().decode(type, encoded.bytes);
    if (!again.ok || again.value.dump() != decoded.value.dump()) {
        std::abort();
    }
    return 0;
}

// Feeds arbitrary bytes to the ".plist" atlas reader: bad input must end in an
// error text, never a fault, and an accepted atlas must be sane.

#include "engine/asset/AtlasReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Atlas atlas;
    std::string error;
    const bool ok = engine::AtlasReader::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                               "fuzz/atlas.plist", atlas, error);
    if (ok) {
        for (const auto& f : atlas.frames) {
            if (f.name.empty() || f.rect.width < 0 || f.rect.height < 0) std::abort();
        }
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}

// Reads arbitrary bytes as a zip archive. Whatever passes the check is
// unpacked into a scratch folder; every file written must lie inside it, and
// nothing may appear beside it.

#include "core/Log.h"
#include "engine/platform/Zip.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path scratch = [] {
        core::Log::setSink([](core::LogLevel, std::string_view) {});
        fs::path p = fs::temp_directory_path() / ("slots-zip-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(p / "box");
        return p;
    }();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::ZipLimits limits;
    limits.maxTotalBytes = 8u * 1024u * 1024u;
    limits.maxEntries = 1000;
    auto checked = engine::Zip::verify(bytes, limits);
    if (!checked.ok) {
        return 0;
    }
    const fs::path target = scratch / "box" / "target";
    auto unpacked = engine::Zip::unpackMemory(bytes, target.string(), limits);
    std::error_code ec;
    if (unpacked.ok) {
        for (const auto& f : unpacked.files) {
            fs::path p = (target / f).lexically_normal();
            auto rel = p.lexically_relative(target);
            if (rel.empty() || *rel.begin() == "..") {
                std::abort();
            }
        }
    }
    // Only the target (or nothing) may exist in the box afterwards.
    for (const auto& e : fs::directory_iterator(scratch / "box")) {
        if (e.path() != target) {
            std::abort();
        }
    }
    fs::remove_all(target, ec);
    return 0;
}

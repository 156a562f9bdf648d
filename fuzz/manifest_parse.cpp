// Parses arbitrary text as a manifest (and as JSON). A manifest that parses
// has only confined asset paths; JSON that parses writes back to text that
// parses to the same value.

#include "core/Log.h"
#include "engine/platform/AssetManifest.h"
#include "engine/platform/Json.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        core::Log::setSink([](core::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    auto parsed = engine::AssetManifest::parse(text);
    if (parsed.manifest) {
        for (const auto& a : parsed.manifest->assets) {
            std::filesystem::path p(a.path);
            if (a.path.empty() || p.is_absolute() || a.path.find('\\') != std::string::npos || a.md5.size() != 32) {
                std::abort();
            }
            for (const auto& part : p) {
                if (part == "..") {
                    std::abort();
                }
            }
        }
    }

    auto json = engine::Json::parse(text);
    if (json.ok) {
        auto back = engine::Json::parse(engine::Json::stringify(json.value));
        if (!back.ok || !(back.value == json.value)) {
            std::abort();
        }
    }
    return 0;
}

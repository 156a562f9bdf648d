// Reads arbitrary bytes as a zip archive. Whatever passes the check is
// unpacked into a scratch folder; every file written must lie inside the
// target, and nothing may be left beside it.
//
// Inputs whose first byte is odd are not taken as archive bytes but as a list
// of entries ("name\tcontent" lines; a leading '@' makes the entry a link),
// built into a well-formed archive first, so hostile names reach the checks
// and the writer instead of dying at the first bad checksum.

#include "core/Log.h"
#include "engine/platform/Zip.h"

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <deque>

namespace fs = std::filesystem;

namespace {

std::string buildArchive(std::string_view recipe) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!src) {
        return {};
    }
    zip_source_keep(src);
    zip_t* z = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    if (!z) {
        zip_source_free(src);
        return {};
    }
    std::deque<std::string> contents;  // stable addresses, must outlive zip_close
    std::size_t start = 0;
    while (start < recipe.size()) {
        std::size_t end = recipe.find('\n', start);
        if (end == std::string_view::npos) {
            end = recipe.size();
        }
        std::string_view line = recipe.substr(start, end - start);
        start = end + 1;
        bool link = !line.empty() && line.front() == '@';
        if (link) {
            line.remove_prefix(1);
        }
        std::size_t tab = line.find('\t');
        std::string name(line.substr(0, tab));
        if (name.empty() || name.find('\0') != std::string::npos) {
            continue;
        }
        contents.emplace_back(tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1));
        zip_source_t* data = zip_source_buffer(z, contents.back().data(), contents.back().size(), 0);
        zip_int64_t index = name.back() == '/' ? zip_dir_add(z, name.c_str(), 0)
                                               : zip_file_add(z, name.c_str(), data, ZIP_FL_OVERWRITE);
        if (index < 0 || name.back() == '/') {
            zip_source_free(data);
        }
        if (index >= 0 && link) {
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    std::string out;
    if (zip_close(z) != 0) {
        zip_discard(z);
        zip_source_free(src);
        return {};
    }
    if (zip_source_open(src) == 0) {
        zip_source_seek(src, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(src);
        zip_source_seek(src, 0, SEEK_SET);
        if (size > 0) {
            out.resize(static_cast<std::size_t>(size));
            zip_int64_t n = zip_source_read(src, out.data(), out.size());
            out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        }
        zip_source_close(src);
    }
    zip_source_free(src);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path scratch = [] {
        core::Log::setSink([](core::LogLevel, std::string_view) {});
        fs::path p = fs::temp_directory_path() / ("slots-zip-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(p / "box");
        return p;
    }();
    if (size == 0) {
        return 0;
    }
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string built;
    if (data[0] & 1) {
        built = buildArchive(input);
        input = built;
    }
    engine::ZipLimits limits;
    limits.maxTotalBytes = 8u * 1024u * 1024u;
    limits.maxEntries = 1000;
    auto checked = engine::Zip::verify(input, limits);
    if (!checked.ok) {
        return 0;
    }
    const fs::path target = scratch / "box" / "target";
    auto unpacked = engine::Zip::unpackMemory(input, target.string(), limits);
    std::error_code ec;
    if (unpacked.ok) {
        for (const auto& f : unpacked.files) {
            fs::path p = (target / f).lexically_normal();
            auto rel = p.lexically_relative(target);
            if (rel.empty() || *rel.begin() == ".." || fs::is_symlink(p, ec)) {
                std::abort();
            }
        }
    }
    for (const auto& e : fs::directory_iterator(scratch / "box")) {
        if (e.path() != target) {
            std::abort();
        }
    }
    fs::remove_all(target, ec);
    return 0;
}

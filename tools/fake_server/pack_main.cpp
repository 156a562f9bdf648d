// pack_packages --games DIR --out DIR
//
// Packs machine package data folders the way the download server offers
// them to a phone: every folder DIR/<name> (a name of [a-z0-9_]) becomes
// OUT/<name>_update/<name>.zip, holding <name>/ with its files, beside a copy
// of its project.manifest (what the package's update check fetches). A folder
// without a manifest gets one of version 1.0.0, so the package can be
// installed. Links and special files are left out. `fake_server --packages
// OUT` then serves them.

#include <zip.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultManifest = "{\"version\":\"1.0.0\"}\n";

bool validName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool pack(const fs::path& folder, const std::string& name, const fs::path& dest, std::string& error) {
    fs::create_directories(dest);
    const fs::path archive = dest / (name + ".zip");
    fs::remove(archive);
    int code = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        error = "cannot create " + archive.string();
        return false;
    }
    // The sources read their data when the archive is closed; a deque keeps
    // each one where it is.
    std::deque<std::string> keep;
    auto add = [&](const std::string& entry, std::string data) {
        keep.push_back(std::move(data));
        zip_source_t* src = zip_source_buffer(z, keep.back().data(), keep.back().size(), 0);
        if (!src || zip_file_add(z, entry.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (src) zip_source_free(src);
            return false;
        }
        return true;
    };
    bool ok = zip_dir_add(z, (name + "/").c_str(), ZIP_FL_ENC_UTF_8) >= 0;
    std::string manifest = kDefaultManifest;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder); ok && it != fs::recursive_directory_iterator(); ++it) {
        const fs::file_status st = it->symlink_status();
        const std::string rel = fs::relative(it->path(), folder).generic_string();
        if (fs::is_directory(st)) {
            ok = zip_dir_add(z, (name + "/" + rel + "/").c_str(), ZIP_FL_ENC_UTF_8) >= 0;
        } else if (fs::is_regular_file(st)) {
            files.push_back(it->path());
        } else {
            std::fprintf(stderr, "pack_packages: %s left out (not a plain file)\n", it->path().c_str());
        }
    }
    for (const auto& file : files) {
        if (!ok) break;
        const std::string rel = fs::relative(file, folder).generic_string();
        std::string data = readFile(file);
        if (rel == "project.manifest") manifest = data;
        ok = add(name + "/" + rel, std::move(data));
    }
    if (ok && !fs::is_regular_file(folder / "project.manifest")) ok = add(name + "/project.manifest", manifest);
    if (!ok || zip_close(z) != 0) {
        error = "cannot write " + archive.string() + ": " + zip_strerror(z);
        zip_discard(z);
        return false;
    }
    std::ofstream(dest / "project.manifest", std::ios::binary) << manifest;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path games, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--games") games = argv[i + 1];
        else if (arg == "--out") out = argv[i + 1];
    }
    if (games.empty() || out.empty() || argc != 5) {
        std::fprintf(stderr, "usage: pack_packages --games DIR --out DIR\n");
        return 2;
    }
    if (!fs::is_directory(games)) {
        std::fprintf(stderr, "pack_packages: %s is not a folder\n", games.c_str());
        return 1;
    }
    for (const auto& entry : fs::directory_iterator(games)) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        if (!validName(name)) {
            std::fprintf(stderr, "pack_packages: %s is no package name; left out\n", name.c_str());
            continue;
        }
        std::string error;
        if (!pack(entry.path(), name, out / (name + "_update"), error)) {
            std::fprintf(stderr, "pack_packages: %s\n", error.c_str());
            return 1;
        }
        std::printf("pack_packages: %s\n", name.c_str());
    }
    return 0;
}

/*
 * Resolves resource names to files by trying the search paths in order and then the resource root,
 * and works out the folder for writing. Lookups read the disk afresh; nothing found or missed is
 * remembered here. Changes to the paths or the root draw a new generation number, which tells
 * outside caches to drop their answers. The single instance lives in slot() and is created on
 * first use or by reset.
 */
#include "engine/asset/FileUtils.h"

#include "core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace engine {

namespace {

std::unique_ptr<FileUtils>& slot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

// An empty path stays empty; adding a slash would turn "the resource root" into the filesystem
// root.
std::string withSlash(std::string_view path) {
    std::string s(path);
    if (!s.empty() && s.back() != '/') s.push_back('/');
    return s;
}

// A resource name may not climb out of the folder it is looked up in.
bool climbsOut(std::string_view name) {
    // Compares whole path parts, so "a/../b" is refused but "a..b" is a legal name.
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// The first number handed out is 1.
std::uint64_t nextGeneration() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// The error_code form does not throw: a missing or unreachable path is simply not a file. Folders
// do not count either.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

FileUtils& FileUtils::instance() {
    auto& p = slot();
    if (!p) p.reset(new FileUtils());
    return *p;
}

// Destroys the old instance, so references obtained from instance() earlier must not be used
// afterwards.
void FileUtils::reset() { slot().reset(new FileUtils()); }

FileUtils::FileUtils() : generation_(nextGeneration()) {}

void FileUtils::noteFilesChanged() { generation_ = nextGeneration(); }

void FileUtils::addSearchPath(std::string_view path) {
    searchPaths_.push_back(withSlash(path));
    generation_ = nextGeneration();
}

void FileUtils::insertSearchPathAtFront(std::string_view path) {
    searchPaths_.insert(searchPaths_.begin(), withSlash(path));
    generation_ = nextGeneration();
}

// Removes the first match; a path added twice needs two calls. A miss leaves the generation alone,
// so caches stay valid.
bool FileUtils::removeSearchPath(std::string_view path) {
    const std::string wanted = withSlash(path);
    for (auto it = searchPaths_.begin(); it != searchPaths_.end(); ++it) {
        if (*it == wanted) {
            searchPaths_.erase(it);
            generation_ = nextGeneration();
            return true;
        }
    }
    return false;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(withSlash(p));
    generation_ = nextGeneration();
}

void FileUtils::setResourceRoot(std::string_view root) {
    resourceRoot_ = withSlash(root);
    generation_ = nextGeneration();
}

// An empty entry resolves to the resource root itself.
std::string FileUtils::resolveSearchPath(const std::string& entry) const {
    if (isAbsolutePath(entry)) return entry;
    return resourceRoot_ + entry;
}

std::string FileUtils::findFile(std::string_view name) const {
    if (name.empty()) return {};
    if (isAbsolutePath(name)) {
        // Absolute names bypass the search paths and the ".." check.
        std::string s(name);
        return isRegularFile(s) ? s : std::string();
    }
    if (climbsOut(name)) {
        core::Log::warning("FileUtils: refused resource name that leaves its folder: " + std::string(name));
        return {};
    }
    for (const auto& entry : searchPaths_) {
        std::string candidate = resolveSearchPath(entry);
        candidate.append(name);
        if (isRegularFile(candidate)) return candidate;
    }
    // With no search path holding it, the resource root itself is the last place.
    std::string candidate = resourceRoot_ + std::string(name);
    if (isRegularFile(candidate)) return candidate;
    return {};
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
    std::string path = findFile(name);
    // An empty name gives an empty result without a notice.
    if (path.empty() && notifyMissing_ && !name.empty()) core::Log::warning("FileUtils: file not found: " + std::string(name));
    return path;
}

std::optional<std::string> FileUtils::getContents(std::string_view name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        core::Log::warning("FileUtils: cannot open " + path);
        return std::nullopt;
    }
    std::ostringstream out;
    // An empty file yields an empty string, which callers can tell from the nothing of a failed
    // read.
    out << in.rdbuf();
    if (in.bad()) {
        core::Log::warning("FileUtils: cannot read " + path);
        return std::nullopt;
    }
    return std::move(out).str();
}

const std::string& FileUtils::writablePath() const {
    if (writablePath_.empty()) {
        std::string base;
        // A relative XDG_DATA_HOME is ignored. With "/data" and the application name "slots" the
        // result is "/data/slots/"; the temporary folder is the last resort.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && isAbsolutePath(xdg)) {
            base = xdg;
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            base = std::string(home) + "/.local/share";
        } else {
            base = std::filesystem::temp_directory_path().string();
        }
        writablePath_ = withSlash(withSlash(base) + appName_);
    }
    return writablePath_;
}

void FileUtils::setWritablePath(std::string_view path) {
    writablePath_ = withSlash(path);
    // Setting an empty path returns to the computed default.
    writableSet_ = !writablePath_.empty();
}

void FileUtils::setAppName(std::string_view name) {
    appName_ = std::string(name);
    // Drops the cached default so the next writablePath() call rebuilds it with the new name.
    if (!writableSet_) writablePath_.clear();
}

}  // namespace engine

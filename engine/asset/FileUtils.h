#pragma once
// Where resources are found and where the game may write.
//
// A relative resource name ("lobby/TopBarLayer.csb") is looked up in each
// search path in list order; the first folder that holds it wins, so inserting
// a folder at the front lets a downloaded package shadow the shipped files.
// Relative search paths are taken from the resource root (the working folder
// unless set). Names are resource names, not arbitrary paths: a relative name
// that climbs out of its folder with ".." is refused.
//
// The writable folder is where saved settings and downloads go. It defaults to
// the per-user data folder ($XDG_DATA_HOME/<app>, else ~/.local/share/<app>);
// tests point it at a temporary folder.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
public:
    // The process-wide instance.
    static FileUtils& instance();
    // Back to a fresh state (no search paths, default roots); for tests.
    static void reset();

    // Search paths are kept with a trailing '/'.
    void addSearchPath(std::string_view path);
    void insertSearchPathAtFront(std::string_view path);
    // Removes the entry equal to `path` (trailing '/' optional); false when absent.
    bool removeSearchPath(std::string_view path);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    void setSearchPaths(const std::vector<std::string>& paths);

    void setResourceRoot(std::string_view root);
    const std::string& resourceRoot() const { return resourceRoot_; }

    // The full path of an existing file, or "" when no search path holds it.
    // An absolute name is returned as is when the file exists.
    std::string fullPathForFilename(std::string_view name) const;
    // The same lookup without the missing-file notice, for callers that
    // report misses themselves.
    std::string findFile(std::string_view name) const;
    bool isFileExist(std::string_view name) const { return !fullPathForFilename(name).empty(); }
    // The whole file, or nothing when it is missing or unreadable.
    std::optional<std::string> getContents(std::string_view name) const;

    // Changes whenever a lookup could resolve differently: the search paths
    // or the resource root changed, or noteFilesChanged() was called. Caches
    // of lookups (the pictures found missing) keep their answers only while
    // it stays the same.
    std::uint64_t lookupGeneration() const { return generation_; }
    // For whoever adds or removes files inside folders already searched (an
    // update unpacked into a search path), so remembered misses are asked again.
    void noteFilesChanged();

    // Logging of names that resolve nowhere; on by default.
    void setPopupNotify(bool on) { notifyMissing_ = on; }
    bool isPopupNotify() const { return notifyMissing_; }

    // The writable folder, with a trailing '/'. The default is computed from
    // the environment when first asked for; it is not created here.
    const std::string& writablePath() const;
    void setWritablePath(std::string_view path);
    // The application folder name used for the default writable folder; an
    // explicitly set writable folder is kept.
    void setAppName(std::string_view name);

    static bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

private:
    FileUtils();
    std::string resolveSearchPath(const std::string& entry) const;

    std::vector<std::string> searchPaths_;
    std::string resourceRoot_;
    std::string appName_ = "slots";
    mutable std::string writablePath_;
    bool writableSet_ = false;
    bool notifyMissing_ = true;
    // Drawn from one process-wide count, so a fresh instance (reset) never
    // repeats a generation an earlier one handed out.
    std::uint64_t generation_;
};

}  // namespace engine

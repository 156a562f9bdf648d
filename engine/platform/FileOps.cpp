/*
 * Reads, writes, moves and hashes files for callers that need a file to be either complete or
 * absent, and folders that are not links. A write goes to a temporary file that is synced and then
 * renamed over the target. confinedPath checks a name as text only, while makeRealFolders and
 * reachedWithoutLinks look at what is on disk, so a relative path passes through the first before
 * the others. Failures come back as false or an empty result, with a reason where the caller gave
 * a string for it.
 */
#include "engine/platform/FileOps.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

namespace engine::fileops {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream data;
    data << in.rdbuf();
    // Tests `in` and not `data`: an empty file inserts no characters, which sets the fail bit of
    // `data`, yet it is a valid read that returns "".
    if (in.bad()) {
        return std::nullopt;
    }
    return data.str();
}

namespace {

// Returns false so that callers can report and leave in one statement; with a null `error` the
// text is dropped.
bool fail(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
    return false;
}

// A rename is kept across a power loss only once the folder holding the name is synced too. This
// is best effort: failures are ignored, as the new file is already in place. An empty path means
// the current folder.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool writeFileAtomic(const fs::path& path, std::string_view data, std::string* error) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            return fail(error, "cannot create " + path.parent_path().string() + ": " + ec.message());
        }
    }
    // The temporary file stands beside the target, so the rename stays within one file system and
    // replaces the target in one step. O_TRUNC clears what an interrupted write may have left
    // there.
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail(error, "cannot create " + tmp.string() + ": " + std::strerror(errno));
    }
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop moves on by `n`; a signal that
        // interrupts it before any byte is written only means another try.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Saved first, because close and remove can change errno.
            std::string why = std::strerror(errno);
            ::close(fd);
            fs::remove(tmp, ec);
            return fail(error, "cannot write " + tmp.string() + ": " + why);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data has to be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = std::strerror(errno);
        fs::remove(tmp, ec);
        return fail(error, "cannot sync " + tmp.string() + ": " + why);
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return fail(error, "cannot rename over " + path.string());
    }
    syncFolder(path.parent_path());
    return true;
}

// Drops empty and "." parts, so "a//./b" becomes "a/b". A ".." is refused and not resolved, even
// in "a/../b", which would stay inside.
std::optional<fs::path> confinedPath(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    fs::path out;
    std::size_t start = 0;
    // `<=` also visits the empty part after a trailing slash; `start` then becomes size + 1 and
    // ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            return std::nullopt;
        }
        // "C:" would be a drive on some systems; refuse it everywhere.
        if (part.find(':') != std::string_view::npos) {
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            out /= std::string(part);
        }
        start = end + 1;
    }
    // Names such as "." or "./" leave no part, and would otherwise stand for the root itself.
    if (out.empty()) {
        return std::nullopt;
    }
    return out;
}

namespace {

// One real folder at `p`, whatever stood there: a link or a file goes (the
// link itself, not what it points to).
bool realFolder(const fs::path& p, std::string* error) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder is not taken for a folder and
    // gets replaced.
    fs::file_status st = fs::symlink_status(p, ec);
    if (fs::is_directory(st)) {
        return true;
    }
    if (fs::exists(st) || fs::is_symlink(st)) {
        fs::remove(p, ec);
        if (ec) {
            return fail(error, "cannot replace " + p.string() + ": " + ec.message());
        }
    }
    fs::create_directory(p, ec);
    if (ec) {
        return fail(error, "cannot create " + p.string() + ": " + ec.message());
    }
    return true;
}

}  // namespace

// Works from the top down, as each folder needs its parent to be real first. `root` itself may be
// a link; only the parts below it are replaced. Expects `rel` without ".." parts, as confinedPath
// returns it.
bool makeRealFolders(const fs::path& root, const fs::path& rel, std::string* error) {
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) {
        return fail(error, "cannot create " + root.string() + ": " + ec.message());
    }
    fs::path p = root;
    for (const fs::path& part : rel) {
        if (part.empty() || part == ".") {
            continue;
        }
        p /= part;
        if (!realFolder(p, error)) {
            return false;
        }
    }
    return true;
}

// The last part is checked as well, but `root` is not. A part that does not exist is no link, so a
// path still to be created passes.
bool reachedWithoutLinks(const fs::path& root, const fs::path& rel) {
    fs::path p = root;
    std::error_code ec;
    for (const fs::path& part : rel) {
        if (part.empty() || part == ".") {
            continue;
        }
        p /= part;
        if (fs::is_symlink(fs::symlink_status(p, ec))) {
            return false;
        }
    }
    return true;
}

bool mergeTree(const fs::path& from, const fs::path& to, std::string* error) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) {
        return fail(error, "cannot create " + to.string() + ": " + ec.message());
    }
    // Folders come before what they hold, so each folder of the target is
    // made real before anything is moved below it.
    std::vector<fs::path> files;
    // The files are only listed here and moved afterwards, so the tree does not change during the
    // walk and a link in it fails the merge before any file has moved. A missing `from` ends the
    // loop through `ec`.
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        fs::path rel = fs::relative(it->path(), from, ec);
        if (ec) {
            break;
        }
        fs::file_status st = it->symlink_status(ec);
        if (ec) {
            break;
        }
        if (fs::is_symlink(st)) {
            return fail(error, "cannot merge " + from.string() + ": " + rel.string() + " is a link");
        }
        if (fs::is_directory(st)) {
            if (!realFolder(to / rel, error)) {
                return false;
            }
        } else {
            files.push_back(rel);
        }
    }
    if (ec) {
        return fail(error, "cannot merge " + from.string() + " into " + to.string() + ": " + ec.message());
    }
    for (const fs::path& rel : files) {
        fs::path target = to / rel;
        // A rename over a link replaces the link; a real folder in the way goes.
        if (fs::is_directory(fs::symlink_status(target, ec))) {
            // rename cannot put a file in the place of a folder.
            fs::remove_all(target, ec);
        }
        // Needs both trees on one file system. After a failure the files already moved stay in
        // `to` and the rest in `from`, so a repeated call goes on with those.
        fs::rename(from / rel, target, ec);
        if (ec) {
            return fail(error, "cannot move " + rel.string() + " into " + to.string() + ": " + ec.message());
        }
    }
    // Only emptied folders are left by now, so a failure to remove them does not fail the merge.
    fs::remove_all(from, ec);
    return true;
}

namespace {

// Lets unique_ptr free the context on each early return.
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

std::string hex(const unsigned char* p, unsigned int n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (unsigned int i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

}  // namespace

// Gives 32 lower-case digits, or an empty string when the digest fails, so a caller has to tell
// that from a real sum.
std::string md5Hex(std::string_view data) {
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) {
        return {};
    }
    return hex(digest, len);
}

std::optional<std::string> md5HexOfFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
        return std::nullopt;
    }
    std::vector<char> buf(1 << 16);
    // The last read usually comes up short and sets the fail bit, but gcount still tells what
    // arrived: 70000 bytes come as 65536 and then 4464. The count is therefore used before the
    // stream is tested again.
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        std::streamsize n = in.gcount();
        if (n > 0 && EVP_DigestUpdate(ctx.get(), buf.data(), static_cast<std::size_t>(n)) != 1) {
            return std::nullopt;
        }
    }
    if (in.bad()) {
        return std::nullopt;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) {
        return std::nullopt;
    }
    return hex(digest, len);
}

// Only makes up a name: "data/save.bin" with tag "new" gives "data/.save.bin.new.<number>".
// Nothing is created, nor is it checked whether the name is taken. A path ending in a slash has no
// file name, so its parent path is used, which is the same folder without the slash.
fs::path temporarySibling(const fs::path& path, std::string_view tag) {
    static std::mt19937_64 rng{std::random_device{}()};
    fs::path clean = path.has_filename() ? path : path.parent_path();
    std::string name = "." + clean.filename().string() + "." + std::string(tag) + "." + std::to_string(rng() % 1000000007ULL);
    return clean.parent_path() / name;
}

}  // namespace engine::fileops

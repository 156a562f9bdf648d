/*
 * Unpacks or checks zip archives in two passes over the same entry list. listEntries first judges
 * names, kinds and declared sizes from the directory alone, then readEntry unpacks each file in
 * chunks and holds it to what was declared. Unpacking sends the chunks to files in a temporary
 * folder, which unpackArchive then renames or merges into the target; verify sends them nowhere.
 * Errors travel up through ZipResult::error, and `ok` is set only as the last step.
 */
#include "engine/platform/Zip.h"

#include "core/Log.h"
#include "engine/platform/FileOps.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct ArchiveClose {
    // Discarding frees the handle without trying to write anything back, which suits archives that
    // are only read.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveClose>;

struct EntryClose {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// One entry that passed listEntries. `index` finds it again in the archive, `path` is the confined
// form of its name, and `size` stays 0 for a folder.
struct Entry {
    zip_uint64_t index = 0;
    fs::path path;
    bool directory = false;
    std::uint64_t size = 0;  // declared, unpacked
};

// zip_open reports a bare code, so an error object is built just to get its text. The text is
// copied into a string before zip_error_fini, because it may belong to that object.
std::string zipError(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

Archive openFile(const std::string& path, std::string& error) {
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        error = "cannot open " + path + ": " + zipError(code);
    }
    return Archive(z);
}

Archive openMemory(std::string_view data, std::string& error) {
    zip_error_t e;
    zip_error_init(&e);
    // The 0 tells the library not to free the buffer. It is not copied either, so `data` must
    // outlive the returned Archive.
    zip_source_t* src = zip_source_buffer_create(data.data(), data.size(), 0, &e);
    if (!src) {
        error = std::string("cannot read archive: ") + zip_error_strerror(&e);
        zip_error_fini(&e);
        return Archive(nullptr);
    }
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &e);
    if (!z) {
        error = std::string("not a zip archive: ") + zip_error_strerror(&e);
        // An opened archive takes over the source; after a failed open it still belongs to this
        // function and has to be freed here.
        zip_source_free(src);
    }
    zip_error_fini(&e);
    return Archive(z);
}

// Every entry's name, kind and size, checked; nothing read yet. `archiveBytes`
// is the size of the archive itself, which no entry's packed data can exceed.
bool listEntries(zip_t* z, std::uint64_t archiveBytes, const ZipLimits& limits, std::vector<Entry>& out,
                 std::string& error) {
    zip_int64_t count = zip_get_num_entries(z, 0);
    // The library opens a zero-byte file as an empty archive; a download that
    // came back empty must not pass for an unpacked package.
    if (count <= 0) {
        error = "archive is empty";
        return false;
    }
    if (static_cast<std::uint64_t>(count) > limits.maxEntries) {
        error = "archive has too many entries";
        return false;
    }
    std::uint64_t declared = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // A field of zip_stat_t means something only when its bit in `valid` is set, so the bits
        // are tested before the fields here and below.
        if (zip_stat_index(z, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !st.name) {
            error = "entry " + std::to_string(i) + " cannot be read";
            return false;
        }
        std::string name = st.name;
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            error = "entry " + name + " is encrypted";
            return false;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // The upper 16 bits hold a Unix mode only when the entry was made on a Unix system. For
        // example, attributes 0xA1FF0000 give mode 0120777, a link. A type of 0 means that no kind
        // was recorded, and the entry passes.
        if (zip_file_get_external_attributes(z, i, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
            mode_t mode = static_cast<mode_t>(attributes >> 16);
            mode_t type = mode & S_IFMT;
            if (type == S_IFLNK) {
                error = "entry " + name + " is a link";
                return false;
            }
            if (type != 0 && type != S_IFREG && type != S_IFDIR) {
                error = "entry " + name + " is a special file";
                return false;
            }
        }
        auto path = fileops::confinedPath(name);
        if (!path) {
            error = "entry name \"" + name + "\" leaves the target folder";
            return false;
        }
        bool directory = name.back() == '/';
        std::uint64_t size = 0;
        if (!directory) {
            if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE)) {
                error = "entry " + name + " does not declare its size";
                return false;
            }
            // This also keeps the expansion check below meaningful: an inflated packed size would
            // make any unpacked size look modest.
            if (st.comp_size > archiveBytes) {
                error = "entry " + name + " declares more packed data than the archive holds";
                return false;
            }
            size = st.size;
            // Entries up to the allowance skip the ratio. Dividing instead of multiplying the
            // packed size avoids overflow. With the default limits, an entry of 52428800 bytes
            // gives 524288, so it is refused when packed into 400000 bytes and accepted when
            // packed into 600000. A maxExpansion of 0 turns the check off and also keeps the
            // division from running with a zero divisor.
            if (limits.maxExpansion > 0 && size > limits.expansionAllowance &&
                size / limits.maxExpansion > st.comp_size) {
                error = "entry " + name + " would expand " + std::to_string(size) + " bytes out of " +
                        std::to_string(st.comp_size);
                return false;
            }
            declared += size;
            // Refuses on declared sizes before any data is unpacked; readEntry applies the same
            // limit again to the bytes that really come out.
            if (declared > limits.maxTotalBytes) {
                error = "archive unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes";
                return false;
            }
        }
        out.push_back(Entry{i, *path, directory, size});
    }
    return true;
}

// Reads one entry through, handing each chunk to `sink`; the CRC is checked
// by the library at the end. Reading stops one byte past the declared size:
// an entry whose data is longer than it says is refused there, before the
// rest is unpacked.
bool readEntry(zip_t* z, const Entry& entry, std::uint64_t& total, const ZipLimits& limits,
               const std::function<bool(const char*, std::size_t)>& sink, std::string& error) {
    std::unique_ptr<zip_file_t, EntryClose> file(zip_fopen_index(z, entry.index, 0));
    if (!file) {
        error = "entry " + entry.path.string() + ": " + zip_strerror(z);
        return false;
    }
    std::vector<char> buf(1 << 16);
    std::uint64_t read = 0;
    for (;;) {
        // `read` never exceeds entry.size here, so the subtraction cannot wrap. For a size of
        // 70000 the requests are 65536, then 4465 bytes; once 4464 have arrived, the last request
        // is for 1 byte and should return 0, which marks the end. The extra byte is what exposes
        // an entry that is too long.
        const std::uint64_t room = entry.size - read + 1;
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buf.size(), room));
        zip_int64_t n = zip_fread(file.get(), buf.data(), want);
        if (n < 0) {
            error = "entry " + entry.path.string() + ": " + zip_file_strerror(file.get());
            return false;
        }
        if (n == 0) {
            break;
        }
        read += static_cast<std::uint64_t>(n);
        if (read > entry.size) {
            error = "entry " + entry.path.string() + " holds more than the " + std::to_string(entry.size) +
                    " bytes it declares";
            return false;
        }
        // `total` belongs to the caller and runs across all entries of one archive, so it must
        // start at 0 once per archive and not once per entry.
        total += static_cast<std::uint64_t>(n);
        if (total > limits.maxTotalBytes) {
            error = "archive unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes";
            return false;
        }
        if (!sink(buf.data(), static_cast<std::size_t>(n))) {
            error = "entry " + entry.path.string() + ": cannot write: " + std::strerror(errno);
            return false;
        }
    }
    // Catches data that ended early; the loop has already refused data that ran over.
    if (read != entry.size) {
        error = "entry " + entry.path.string() + " holds " + std::to_string(read) + " bytes, not the " +
                std::to_string(entry.size) + " it declares";
        return false;
    }
    return true;
}

// write() may take only part of the buffer, so the pointer and the count move on by what was taken
// until nothing is left. A call interrupted by a signal is simply repeated.
bool writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) {
            continue;
        }
        if (w <= 0) {
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Writes the listed entries under `folder` in archive order and stops at the first failure,
// leaving partial output for the caller to remove. If two entries share a path, the later one
// overwrites the earlier and the path is listed twice.
bool extractInto(zip_t* z, const std::vector<Entry>& entries, const fs::path& folder, const ZipLimits& limits,
                 ZipResult& result) {
    std::uint64_t total = 0;
    for (const Entry& entry : entries) {
        fs::path out = folder / entry.path;
        std::error_code ec;
        if (entry.directory) {
            fs::create_directories(out, ec);
            if (ec) {
                result.error = "cannot create folder " + entry.path.string() + ": " + ec.message();
                return false;
            }
            continue;
        }
        // An archive may hold a file without an entry for its folder, so the parents are made here
        // as well.
        fs::create_directories(out.parent_path(), ec);
        if (ec) {
            result.error = "cannot create folder for " + entry.path.string() + ": " + ec.message();
            return false;
        }
        // O_NOFOLLOW makes the open fail if the last part of the path is a symbolic link, instead
        // of writing through it.
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            result.error = "cannot create " + entry.path.string() + ": " + std::strerror(errno);
            return false;
        }
        bool ok = readEntry(
            z, entry, total, limits, [fd](const char* p, std::size_t n) { return writeAll(fd, p, n); }, result.error);
        // Syncing comes before the folder is moved into place, so file data that could not be
        // stored fails the unpacking while the target is still untouched.
        if (ok && ::fsync(fd) != 0) {
            result.error = "cannot sync " + entry.path.string();
            ok = false;
        }
        // The descriptor is closed on every path; testing `ok` second keeps an earlier error
        // message from being replaced.
        if (::close(fd) != 0 && ok) {
            result.error = "cannot close " + entry.path.string();
            ok = false;
        }
        if (!ok) {
            return false;
        }
        result.files.push_back(entry.path.generic_string());
    }
    return true;
}

ZipResult unpackArchive(zip_t* z, std::uint64_t archiveBytes, const std::string& targetFolder,
                        const ZipLimits& limits) {
    ZipResult result;
    std::vector<Entry> entries;
    if (!listEntries(z, archiveBytes, limits, entries, result.error)) {
        return result;
    }
    fs::path target = fs::path(targetFolder).lexically_normal();
    // A trailing slash leaves an empty file name. "data/pkg/" becomes "data/pkg" here; otherwise
    // parent_path() below would return the target itself instead of "data".
    if (!target.has_filename()) {
        target = target.parent_path();
    }
    std::error_code ec;
    if (fs::exists(target, ec) && !fs::is_directory(target, ec)) {
        result.error = targetFolder + " is not a folder";
        return result;
    }
    // A bare name such as "pkg" has no parent path, so the current folder stands in for it.
    fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    fs::create_directories(parent, ec);
    fs::path temp = fileops::temporarySibling(target, "unpack");
    fs::create_directory(temp, ec);
    if (ec) {
        result.error = "cannot create " + temp.string() + ": " + ec.message();
        return result;
    }
    bool ok = extractInto(z, entries, temp, limits, result);
    if (ok) {
        // Reached only when every entry has been unpacked and checked, so the target never
        // receives files from an archive that failed partway.
        if (!fs::exists(target, ec)) {
            fs::rename(temp, target, ec);
            if (ec) {
                result.error = "cannot move the unpacked files to " + targetFolder + ": " + ec.message();
                ok = false;
            }
        } else if (!fileops::mergeTree(temp, target, &result.error)) {
            ok = false;
        }
    }
    // Clears partial output after a failure and whatever a merge leaves behind. After a successful
    // rename the path is gone, and removing a missing path is not an error.
    fs::remove_all(temp, ec);
    if (!ok) {
        result.files.clear();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

ZipResult Zip::unpack(const std::string& archivePath, const std::string& targetFolder, const ZipLimits& limits) {
    ZipResult result;
    Archive z = openFile(archivePath, result.error);
    if (!z) {
        return result;
    }
    std::error_code ec;
    // The size serves only as the upper bound for packed sizes in listEntries.
    const std::uint64_t bytes = fs::file_size(archivePath, ec);
    if (ec) {
        result.error = "cannot read " + archivePath + ": " + ec.message();
        return result;
    }
    return unpackArchive(z.get(), bytes, targetFolder, limits);
}

// The bytes are read in place while unpacking, so `archive` must stay valid and unchanged until
// the call returns.
ZipResult Zip::unpackMemory(std::string_view archive, const std::string& targetFolder, const ZipLimits& limits) {
    ZipResult result;
    Archive z = openMemory(archive, result.error);
    if (!z) {
        return result;
    }
    return unpackArchive(z.get(), archive.size(), targetFolder, limits);
}

ZipResult Zip::verify(std::string_view archive, const ZipLimits& limits) {
    ZipResult result;
    Archive z = openMemory(archive, result.error);
    if (!z) {
        return result;
    }
    std::vector<Entry> entries;
    if (!listEntries(z.get(), archive.size(), limits, entries, result.error)) {
        return result;
    }
    std::uint64_t total = 0;
    for (const Entry& entry : entries) {
        if (entry.directory) {
            continue;
        }
        // The sink accepts and drops every chunk, so the size, limit and CRC checks run exactly as
        // they do when unpacking.
        if (!readEntry(z.get(), entry, total, limits, [](const char*, std::size_t) { return true; }, result.error)) {
            result.files.clear();
            return result;
        }
        result.files.push_back(entry.path.generic_string());
    }
    result.ok = true;
    return result;
}

}  // namespace engine

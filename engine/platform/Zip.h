#pragma once
// Unpacking of zip archives (machine packages, compressed update files).
//
// Every entry is checked before anything is written: names must stay inside
// the target (no absolute paths, no "..", no backslashes or drive letters),
// links and special files are refused, encrypted entries are refused, and the
// sizes must stay under the limits. The archive is then unpacked into a
// temporary folder beside the target (same parent, so renames stay on one
// file system) and checked entry by entry against its CRC; only when all of it
// is there does it move into place: a rename when the target does not exist
// yet, otherwise a merge, file by file, that replaces files of the same name
// and keeps the others. Any failure before that point leaves the target
// exactly as it was and removes the temporary folder.
//
// Sizes are enforced, not trusted: an entry that unpacks to more (or fewer)
// bytes than it declares fails, and so does an entry that declares more than
// `maxExpansion` times its packed size beyond the first `expansionAllowance`
// bytes (a small archive that would fill the disk).
//
// An archive without entries (or a zero-byte file) is an error, not an empty
// success. Files are written with mode 0644 and folders 0755, whatever the archive says.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ZipLimits {
    std::uint64_t maxTotalBytes = 2ull * 1024 * 1024 * 1024;  // unpacked
    std::uint64_t maxEntries = 100000;
    std::uint64_t maxExpansion = 100;  // unpacked bytes per packed byte, per entry
    std::uint64_t expansionAllowance = 1024 * 1024;
};

struct ZipResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> files;  // paths written, relative to the target
};

class Zip {
public:
    static ZipResult unpack(const std::string& archivePath, const std::string& targetFolder,
                            const ZipLimits& limits = {});
    static ZipResult unpackMemory(std::string_view archive, const std::string& targetFolder,
                                  const ZipLimits& limits = {});
    // Checks every entry and reads each one through (CRC included) without
    // writing anything; `files` lists the file entries.
    static ZipResult verify(std::string_view archive, const ZipLimits& limits = {});
};

}  // namespace engine

/*
 * Collects entries through chained calls and writes them with libzip in the order they were added,
 * either to a given path or, through a temporary file, into a string. Names go to libzip without
 * any check here. Changing a declared size is a separate step on the finished bytes, because it
 * edits the zip headers directly.
 */
#pragma once
// Builds zip archives for tests, including the hostile kinds a real packer
// would refuse to make: names with "..", absolute names, link entries.

#include <zip.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

class ZipBuilder {
public:
    ZipBuilder& file(std::string name, std::string data) {
        entries_.push_back({std::move(name), std::move(data), Kind::File});
        return *this;
    }
    ZipBuilder& folder(std::string name) {
        entries_.push_back({std::move(name), {}, Kind::Folder});
        return *this;
    }
    // A Unix link entry stores its target path as the entry's data; the mode set in writeTo is
    // what marks it as a link.
    ZipBuilder& link(std::string name, std::string target) {
        entries_.push_back({std::move(name), std::move(target), Kind::Link});
        return *this;
    }

    // The archive's bytes.
    std::string build() const {
        // The object's address in the name keeps two builders alive in the same process from
        // writing to one file.
        std::filesystem::path tmp =
            std::filesystem::temp_directory_path() / ("zipbuilder-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".zip");
        writeTo(tmp);
        std::ifstream in(tmp, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(tmp);
        return data;
    }

    // Replaces an existing file at the path. Entries are only read, so one builder can write
    // several archives.
    void writeTo(const std::filesystem::path& path) const {
        int err = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        if (!z) {
            throw std::runtime_error("ZipBuilder: cannot create archive");
        }
        for (const Entry& e : entries_) {
            zip_int64_t index = -1;
            if (e.kind == Kind::Folder) {
                index = zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8);
            } else {
                // The final 0 leaves the bytes owned by entries_. libzip reads them as late as
                // zip_close, so the entries must not change before then.
                zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
                // With the overwrite flag, a later file or link of the same name replaces the
                // earlier one.
                index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
                // The archive takes over the source only when the add succeeds; after a failure it
                // is still ours to free.
                if (index < 0) {
                    zip_source_free(src);
                }
            }
            if (index < 0) {
                zip_discard(z);
                throw std::runtime_error("ZipBuilder: cannot add " + e.name);
            }
            if (e.kind == Kind::Link) {
                // The upper 16 bits of the attributes hold the Unix mode: octal 120777 is 0xA1FF,
                // stored as 0xA1FF0000.
                zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
            }
        }
        // A failed close leaves the handle open, so it must still be discarded.
        if (zip_close(z) != 0) {
            zip_discard(z);
            throw std::runtime_error("ZipBuilder: cannot write archive");
        }
    }

    // The archive with the unpacked size of entry `name` rewritten to `size`
    // in both of its headers: an archive that lies about what it unpacks to.
    static std::string declareSize(std::string archive, const std::string& name, std::uint32_t size) {
        // Zip numbers are little-endian: bytes 34 12 read as 0x1234. Reading past the end throws
        // through at().
        auto u16 = [&](std::size_t at) {
            return static_cast<std::size_t>(static_cast<unsigned char>(archive.at(at))) |
                   static_cast<std::size_t>(static_cast<unsigned char>(archive.at(at + 1))) << 8;
        };
        auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
        auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) {
                archive.at(at + static_cast<std::size_t>(i)) = static_cast<char>((v >> (8 * i)) & 0xff);
            }
        };
        const std::size_t end = archive.rfind(std::string("PK\x05\x06", 4));
        if (end == std::string::npos) {
            throw std::runtime_error("ZipBuilder: no end of central directory");
        }
        // The end record holds the central directory's offset at 16 and its entry count at 10.
        std::size_t at = u32(end + 16);
        for (std::size_t n = u16(end + 10); n > 0; --n) {
            const std::size_t nameLen = u16(at + 28);
            // The name follows the 46 fixed bytes of a central header. Comparing nameLen bytes
            // needs a full match, so "a" does not match "ab".
            if (archive.compare(at + 46, nameLen, name) == 0) {
                put32(at + 24, size);
                // Offset 42 points to the entry's local header, whose unpacked size is at 22.
                // Packed data and checksum stay as they were.
                put32(u32(at + 42) + 22, size);
                return archive;
            }
            // Skips name, extra field and comment: a 5-byte name with neither of the others
            // advances by 51.
            at += 46 + nameLen + u16(at + 30) + u16(at + 32);
        }
        throw std::runtime_error("ZipBuilder: no entry " + name);
    }

private:
    enum class Kind { File, Folder, Link };
    struct Entry {
        std::string name;
        // File contents, or the target path of a link; empty for a folder.
        std::string data;
        Kind kind;
    };
    std::vector<Entry> entries_;
};

}  // namespace testsupport

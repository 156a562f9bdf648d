#pragma once
// File helpers shared by the platform services that must never leave a half
// written file or step outside their folder. Internal to engine/platform.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::fileops {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Writes `data` to "<path>.tmp", syncs it, renames it over `path` and syncs
// the folder. Creates missing parent folders. On failure the old file stays
// and the temporary one is removed; `error` says why.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

// A relative path that cannot leave the folder it is joined to: not empty,
// not absolute, no "..", no backslashes or drive letters, no NUL. "." and
// empty components are dropped. Returns the cleaned path, or nothing.
std::optional<std::filesystem::path> confinedPath(std::string_view name);

// Moves every file under `from` into the same place under `to`, creating
// folders and replacing files one rename at a time; `from` is removed after.
// Nothing below `to` is reached through a link: a link (or a file) where a
// folder belongs is replaced by a real folder, a link where a file belongs
// is replaced by the file; what a link pointed to is never touched. `to`
// itself is taken as it is. A link inside `from` is an error.
bool mergeTree(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);

// Makes `root` / `rel` a chain of real folders below `root`, replacing a link
// or a file found where one of them belongs (never what a link points to).
bool makeRealFolders(const std::filesystem::path& root, const std::filesystem::path& rel,
                     std::string* error = nullptr);

// True when no component of `rel` below `root` is a link, so a change to
// `root` / `rel` stays inside `root`.
bool reachedWithoutLinks(const std::filesystem::path& root, const std::filesystem::path& rel);

// Lowercase hex MD5 of a buffer or a file.
std::string md5Hex(std::string_view data);
std::optional<std::string> md5HexOfFile(const std::filesystem::path& path);

// A fresh name for a temporary sibling of `path`: ".<name>.<tag>.<random>".
std::filesystem::path temporarySibling(const std::filesystem::path& path, std::string_view tag);

}  // namespace engine::fileops

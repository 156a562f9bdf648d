#pragma once
// The manifest of a set of downloadable files (the game's resources, a
// machine package), in our own JSON form:
//
//   {
//     "version": "1.0.3",                        required, compared as text
//     "packageUrl": "https://cdn.example/res/",  files are fetched from here + path
//     "remoteManifestUrl": "https://cdn.example/res/project.manifest",
//     "remoteVersionUrl": "https://cdn.example/res/version.manifest",
//     "minAppVersion": "1.2.0",                  builds older than this need a new app
//     "assets": {
//       "res/ui/lobby.csb": { "md5": "0123...abcd", "size": 1024 },
//       "res/art.zip":      { "md5": "...", "size": 99, "compressed": true }
//     }
//   }
//
// Only "version" is required. Each asset has its md5 (32 hex digits) and may
// give its size in bytes and whether it is a zip to unpack into the folder
// that holds it. The version file at "remoteVersionUrl" is a manifest without
// assets (version and minAppVersion); fetching it first saves fetching the
// whole manifest when nothing changed.
//
// Asset paths are confined to the storage folder: a manifest with an absolute
// path, "..", a backslash, a drive letter, or a name that the updater keeps
// for itself ("project.manifest" at the top, anything under ".update-")
// does not parse.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AssetManifestParse;

struct AssetManifest {
    struct Asset {
        std::string path;
        std::string md5;  // lower case
        std::uint64_t size = 0;  // 0 when not given
        bool compressed = false;
    };

    std::string version;
    std::string packageUrl;
    std::string remoteManifestUrl;
    std::string remoteVersionUrl;
    std::string minAppVersion;
    std::vector<Asset> assets;  // in manifest order

    const Asset* find(std::string_view path) const;

    static AssetManifestParse parse(std::string_view json);

    // Numeric comparison of dotted versions ("1.10" > "1.9"); parts that are
    // not numbers compare as text. Negative, zero or positive.
    static int compareVersions(std::string_view a, std::string_view b);

    // The address of an asset: packageUrl, a slash, and each path component
    // percent-escaped.
    static std::string assetUrl(std::string_view packageUrl, std::string_view path);

    // Moves the remote addresses onto another server: packageUrl becomes
    // `base` (with a trailing slash) and each manifest address keeps only its
    // file name, under `base`. An address the manifest does not give stays
    // empty.
    void rebase(std::string_view base);

    // The manifest file name inside a storage folder, and the staging folder.
    static constexpr const char* kManifestName = "project.manifest";
    static constexpr const char* kStagingName = ".update-staging";
};

struct AssetManifestParse {
    std::optional<AssetManifest> manifest;  // nothing when the text is not a valid manifest
    std::string error;
};

}  // namespace engine

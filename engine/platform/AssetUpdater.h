#pragma once
// Brings a folder of downloadable files up to date from the manifest form of
// AssetManifest.h.
//
// Constructed with the local manifest (the packaged one) and a storage
// folder. Fetched files go into the storage folder, which the caller puts
// first on the search paths; after a finished update the new manifest is kept
// there as "project.manifest" and counts as the local one from then on (unless
// the packaged manifest is newer: then the stale files of the storage folder
// are removed and the packaged one is used again).
//
// Modes: checkUpdate() compares the versions only; update() compares and, on
// a new version, fetches every file whose md5 differs from the local
// manifest's; downloadFailedAssets() fetches again the files that failed in
// the last update.
//
// Safety: every fetched file is checked against its size and md5 before it is
// kept, written under a temporary name and renamed into the staging folder
// ".update-staging" of the storage folder. Only when every file is there are
// they moved into place, files dropped by the new version removed, and the
// new manifest written, last. An update interrupted at any point (a failed
// file, a closed app) leaves the old files and the old manifest in use; the
// next update finds the files already staged (by their md5) and fetches only
// the rest.
//
// Addresses: every address fetched passes engine::AddressRule (https, or
// http on the loopback host), whichever manifest names it; a refused one
// fails like an unreachable one, and a remote manifest whose files would come
// from a refused address does not parse. A stored manifest drives the next
// check with its own addresses where they are usable and with the packaged
// manifest's where not (a stored manifest that gives only a version is
// valid), so a stored manifest can never leave the app without a way to
// check. With `Options::updateBase` set, both are first rebased on it.
//
// A version file that gets no answer at all (time-out, refused connection)
// fails the check at once: the manifest beside it would not come either.
//
// Links: nothing inside the storage folder is reached through a link; a link
// found where a folder or file of the update belongs is replaced, never
// followed.
//
// Events are delivered from the HTTP client's poll on the main thread, never
// inside the call that started the work, in the order they happened. The
// listener may destroy the updater while handling one; no event follows.

#include "engine/platform/AssetManifest.h"
#include "engine/platform/HttpResponse.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class HttpClient;

struct AssetUpdateEvent {
    enum class Code {
        NoLocalManifest = 0,         // the local manifest is missing or unreadable
        ManifestDownloadFailed = 1,  // the remote manifest could not be fetched
        ManifestParseFailed = 2,     // the remote manifest is not valid
        NewVersionFound = 3,
        AlreadyUpToDate = 4,
        UpdateProgress = 5,          // `percent` of the changed files fetched
        FileUpdated = 6,             // `assetId` fetched and verified
        FileFailed = 7,              // `assetId` could not be fetched or verified
        UpdateFinished = 8,          // everything in place, new manifest written
        UpdateFailed = 9,            // ended with failed files; downloadFailedAssets() retries them
        DecompressFailed = 10,       // `assetId` is a zip that does not unpack
        NewAppVersionRequired = 11,  // the remote manifest needs a newer app build
    };

    Code code = Code::NoLocalManifest;
    std::string message;
    std::string assetId;
    int errorCode = 0;   // the transfer's: HTTP status, or the transfer library's code when no answer came
    // Why a transfer got no answer (None when it got one, or none was tried).
    HttpResponse::Failure failure = HttpResponse::Failure::None;
    double percent = 0;  // 0 to 100
    std::string localVersion;
    std::string remoteVersion;
};

class AssetUpdater {
public:
    using Listener = std::function<void(const AssetUpdateEvent&)>;

    struct Options {
        // This build's version, compared with a manifest's minAppVersion.
        // Empty: no app version check.
        std::string appVersion;
        int maxConcurrentDownloads = 4;
        int timeoutMs = 60000;        // per file
        int checkTimeoutMs = 10000;   // the version file and the manifest, each
        int connectTimeoutMs = 5000;  // every transfer
        // Base address of the update server. When set, the remote addresses
        // of the local manifest (packaged or stored) are rebased on it
        // (AssetManifest::rebase) before they are used.
        std::string updateBase;
        // Reads the packaged manifest; by default the file at the path.
        std::function<std::optional<std::string>(const std::string& path)> readLocalManifest;
        // The client to use (it must outlive the updater); the process-wide
        // one when null.
        HttpClient* http = nullptr;
    };

    enum class State { Idle, Checking, Updating, AwaitingRetry };

    AssetUpdater(std::string localManifestPath, std::string storageFolder);
    AssetUpdater(std::string localManifestPath, std::string storageFolder, Options options);
    ~AssetUpdater();  // cancels its transfers; no event comes afterwards
    AssetUpdater(const AssetUpdater&) = delete;
    AssetUpdater& operator=(const AssetUpdater&) = delete;

    void setListener(Listener listener);

    void checkUpdate();
    void update();
    void downloadFailedAssets();

    State state() const;
    // The local manifest's version (the updated one after a finished update)
    // and the remote one once known; empty before.
    std::string localVersion() const;
    std::string remoteVersion() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine

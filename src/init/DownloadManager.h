#pragma once
// The start-up update's hold on the engine's asset updater (the lobby's
// machine packages have their own downloader). One process-wide object; the
// updater lives in it from init() to destroy().
//
// init() puts the storage folder (the writable folder + the folder name) in
// front of the search paths, so a fetched file is found before the packaged
// one of the same name; only files looked up afterwards can come from it.
// The packaged manifest "res/project.manifest" is located before that, so a
// downloaded file of that name can never pose as the shipped manifest.
//
// The updater's remote addresses are those of the manifests with their base
// replaced by the update address of the settings (engine::AssetUpdater,
// Options::updateBase). Every address must pass engine::AddressRule; a refused
// update address is logged, and the update then reports that it could not
// fetch the remote manifest.
//
// The network bounds of the settings reach the updater, so a server that
// hangs fails the check in seconds. The message of a failed check is the
// player's ("The update server is not answering..."); the updater's detail
// goes to the log.

#include "engine/platform/AssetUpdater.h"
#include "init/UpdateSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

class DownloadManager {
public:
    using Listener = std::function<void(const engine::AssetUpdateEvent& event)>;

    static constexpr const char* kLocalManifest = "res/project.manifest";

    static DownloadManager& getInstance();
    // Releases the updater and forgets the storage folder; for tests.
    static void reset();

    void init(const std::string& folder, const UpdateSettings& settings = UpdateSettings::fromSettings());
    // Listeners hear the updater's events in the order they were added
    // (the updater's fixed priority 1 for all of them). They may call
    // destroy(); no listener hears the event after that.
    void addAssetsCallback(Listener listener);
    void startUpdate();
    void checkUpdate();
    void downloadFailedAssets();
    // Releases the updater and its listeners.
    void destroy();

    bool hasUpdater() const { return updater_ != nullptr; }
    engine::AssetUpdater* updater() const { return updater_.get(); }
    // The storage folder, with a trailing '/'; empty before init().
    const std::string& storagePath() const { return storage_; }

    // What the player reads when the check could not fetch the manifest.
    static constexpr const char* kUnreachableText =
        "The update server is not answering. Please check your connection and try again.";
    static constexpr const char* kCheckFailedText = "The update could not be checked. Please try again later.";

private:
    DownloadManager() = default;
    void deliver(const engine::AssetUpdateEvent& event);
    static std::string checkFailureText(const engine::AssetUpdateEvent& event);

    std::unique_ptr<engine::AssetUpdater> updater_;
    std::vector<Listener> listeners_;
    std::string storage_;
    std::uint64_t generation_ = 0;  // bumped by destroy(): stops a delivery in progress
};

} // namespace app

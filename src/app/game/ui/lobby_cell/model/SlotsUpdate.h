#pragma once
// SlotsUpdate: the update check of one installed machine package, on the
// engine's asset updater (the facility the start-up update uses too).
//
// Made with the package's folder relative to the writable folder
// ("slots_games/" + machine_name). The local manifest is "project.manifest"
// in that folder, and the folder itself is the updater's storage: changed
// files are fetched and verified aside, then replace the package's own, and
// the new manifest is written last, so the machine scene reads the updated
// package and the next check starts from its version.
//
// The package does not go on the search paths here: its folders stand there
// only while its machine scene runs (ResourceManager::addGameSearchPath), so
// a package never shadows the game's own files in the lobby or in another
// machine. addSearchPaths() therefore does nothing.
//
// Addresses. With Options::updateBase (the tile gives the package's folder
// on the download server), every address of the package's manifests is
// moved onto it, so a downloaded manifest cannot send the check elsewhere;
// every address also passes engine::AddressRule.
//
// Events reach the one callback of this updater only, on later frames (the
// HTTP client's poll). After destroy() (or the destructor) no event comes.

#include "engine/platform/AssetUpdater.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class HttpClient;
}

namespace app {

class SlotsUpdate {
public:
    using Callback = std::function<void(const engine::AssetUpdateEvent& event)>;

    struct Options {
        std::string updateBase;
        // The client carrying the transfers; the game's shared one when null.
        engine::HttpClient* http = nullptr;
    };

    explicit SlotsUpdate(const std::string& path);
    SlotsUpdate(const std::string& path, Options options);
    ~SlotsUpdate();
    SlotsUpdate(const SlotsUpdate&) = delete;
    SlotsUpdate& operator=(const SlotsUpdate&) = delete;

    // Lets the updater go; no event comes afterwards.
    void destroy();
    // Compares the versions only.
    void checkUpdate();
    // Compares and, on a new version, fetches the changed files.
    void startUpdate();
    // Fetches again the files that failed in the last update.
    void downloadFailedAssets();
    void addAssetsCallback(Callback callback);
    void addSearchPaths() {}

    bool isDestroyed() const { return updater_ == nullptr; }
    // The package folder (with no trailing '/') and its manifest.
    const std::string& getFolder() const { return folder_; }
    const std::string& getLocalManifest() const { return localManifest_; }
    const std::string& getStorage() const { return storage_; }

private:
    std::string folder_;
    std::string localManifest_;
    std::string storage_;
    std::unique_ptr<engine::AssetUpdater> updater_;
    Callback callback_;
};

} // namespace app

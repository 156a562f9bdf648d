#include "init/DownloadManager.h"

#include "app/base/Debug.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Json.h"

#include <exception>

namespace app {

namespace {

// The file name at the end of an address (query and fragment left out).
std::string lastComponent(const std::string& url) {
    auto query = url.find_first_of("?#");
    std::string path = url.substr(0, query);
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

DownloadManager& DownloadManager::getInstance() {
    // Made first, so the process-wide client is gone only after this manager,
    // whose updater cancels its transfers in it at exit.
    engine::HttpClient::shared();
    static DownloadManager manager;
    return manager;
}

void DownloadManager::reset() {
    auto& m = getInstance();
    m.destroy();
    m.storage_.clear();
}

std::optional<std::string> DownloadManager::rebaseManifest(const std::string& text, const std::string& updateUrl) {
    auto parsed = engine::Json::parse(text);
    if (!parsed.ok || !parsed.value.isRecord()) {
        return std::nullopt;
    }
    core::Value manifest = parsed.value;
    if (updateUrl.empty()) {
        return text;
    }
    const bool acceptable = UpdateSettings::isAcceptableAddress(updateUrl);
    if (!acceptable) {
        Debug::logError("DownloadManager: update address refused (https or loopback only): %s", updateUrl);
    }
    std::string base = updateUrl;
    if (base.back() != '/') {
        base += '/';
    }
    for (const char* key : {"packageUrl", "remoteManifestUrl", "remoteVersionUrl"}) {
        core::Value old = manifest.get(key);
        if (!old.isString()) {
            continue;
        }
        if (!acceptable) {
            manifest.set(key, std::string());
        } else if (std::string(key) == "packageUrl") {
            manifest.set(key, base);
        } else {
            manifest.set(key, base + lastComponent(old.asString()));
        }
    }
    return engine::Json::stringify(manifest, 2);
}

void DownloadManager::init(const std::string& folder, const UpdateSettings& settings) {
    destroy();
    auto& files = engine::FileUtils::instance();
    storage_ = files.writablePath() + folder;
    if (storage_.back() != '/') {
        storage_ += '/';
    }
    // Found while the storage folder is off the search path (see the header).
    files.removeSearchPath(storage_);
    const std::string packaged = files.findFile(kLocalManifest);
    files.insertSearchPathAtFront(storage_);

    engine::AssetUpdater::Options options;
    options.appVersion = settings.appVersion;
    options.http = settings.http;
    options.readLocalManifest = [packaged, updateUrl = settings.updateUrl](const std::string&) -> std::optional<std::string> {
        if (packaged.empty()) {
            return std::nullopt;
        }
        auto text = engine::fileops::readFile(packaged);
        if (!text) {
            return std::nullopt;
        }
        auto rebased = rebaseManifest(*text, updateUrl);
        // Text that is not JSON goes on as it is: the updater reports it.
        return rebased ? rebased : text;
    };
    updater_ = std::make_unique<engine::AssetUpdater>(kLocalManifest, storage_, std::move(options));
    updater_->setListener([this](const engine::AssetUpdateEvent& event) { deliver(event); });
}

void DownloadManager::deliver(const engine::AssetUpdateEvent& event) {
    const std::uint64_t generation = generation_;
    const auto listeners = listeners_;  // a listener may add another
    for (const auto& listener : listeners) {
        if (generation != generation_) {
            return;
        }
        try {
            listener(event);
        } catch (const std::exception& e) {
            Debug::logError("DownloadManager: listener failed: %s", e.what());
        } catch (...) {
            Debug::logError("DownloadManager: listener failed");
        }
    }
}

void DownloadManager::addAssetsCallback(Listener listener) {
    if (listener) {
        listeners_.push_back(std::move(listener));
    }
}

void DownloadManager::startUpdate() {
    if (!updater_) {
        Debug::logError("DownloadManager.startUpdate: no updater (init first)");
        return;
    }
    updater_->update();
}

void DownloadManager::checkUpdate() {
    if (!updater_) {
        Debug::logError("DownloadManager.checkUpdate: no updater (init first)");
        return;
    }
    updater_->checkUpdate();
}

void DownloadManager::downloadFailedAssets() {
    if (!updater_) {
        Debug::logError("DownloadManager.downloadFailedAssets: no updater");
        return;
    }
    updater_->downloadFailedAssets();
}

void DownloadManager::destroy() {
    ++generation_;
    // The listeners belong to this updater; a later init() starts afresh.
    listeners_.clear();
    updater_.reset();
}

} // namespace app

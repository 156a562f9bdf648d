#include "init/DownloadManager.h"

#include "app/base/Debug.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <exception>

namespace app {

namespace {

int milliseconds(double seconds) {
    return seconds <= 0 ? 0 : static_cast<int>(std::min(seconds * 1000.0, 24.0 * 3600 * 1000));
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
    options.connectTimeoutMs = milliseconds(settings.connectTimeout);
    options.checkTimeoutMs = std::max(1, milliseconds(settings.checkTimeout));
    options.timeoutMs = std::max(1, milliseconds(settings.fileTimeout));
    // A refused address still becomes the base: the updater refuses every
    // fetch from it, and the check fails with nowhere else to go.
    options.updateBase = settings.updateUrl;
    if (!settings.updateUrl.empty() && !UpdateSettings::isAcceptableAddress(settings.updateUrl)) {
        Debug::logError("DownloadManager: update address refused (https or loopback only): %s", settings.updateUrl);
    }
    options.readLocalManifest = [packaged](const std::string&) -> std::optional<std::string> {
        if (packaged.empty()) {
            return std::nullopt;
        }
        return engine::fileops::readFile(packaged);
    };
    updater_ = std::make_unique<engine::AssetUpdater>(kLocalManifest, storage_, std::move(options));
    updater_->setListener([this](const engine::AssetUpdateEvent& event) { deliver(event); });
}

std::string DownloadManager::checkFailureText(const engine::AssetUpdateEvent& event) {
    using Failure = engine::HttpResponse::Failure;
    if (event.failure == Failure::TimedOut || event.failure == Failure::CouldNotConnect) {
        return kUnreachableText;
    }
    return kCheckFailedText;
}

void DownloadManager::deliver(const engine::AssetUpdateEvent& original) {
    const std::uint64_t generation = generation_;
    engine::AssetUpdateEvent event = original;
    if (event.code == engine::AssetUpdateEvent::Code::ManifestDownloadFailed) {
        // The screen shows the message; the player gets words, the log the detail.
        Debug::logError("DownloadManager: the update check failed: %s", event.message);
        event.message = checkFailureText(event);
    }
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

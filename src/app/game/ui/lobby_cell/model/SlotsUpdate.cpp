/*
 * Ties one asset updater to a package folder and passes its events to a single callback. The
 * constructor derives the paths and builds the updater; the check, update and retry calls are
 * forwarded to it until destroy releases it, and do nothing after that.
 */
#include "app/game/ui/lobby_cell/model/SlotsUpdate.h"

#include "app/base/Debug.h"
#include "engine/asset/FileUtils.h"

#include <exception>

namespace app {

SlotsUpdate::SlotsUpdate(const std::string& path) : SlotsUpdate(path, Options{}) {}

SlotsUpdate::SlotsUpdate(const std::string& path, Options options) {
    // Trailing slashes are cut below, so "slots_games/abc/" and "slots_games/abc" name the same
    // folder and manifest.
    folder_ = engine::FileUtils::instance().writablePath() + path;
    while (!folder_.empty() && folder_.back() == '/') folder_.pop_back();
    localManifest_ = folder_ + "/project.manifest";
    storage_ = folder_ + "/";

    engine::AssetUpdater::Options updaterOptions;
    updaterOptions.updateBase = std::move(options.updateBase);
    updaterOptions.http = options.http;
    updater_ = std::make_unique<engine::AssetUpdater>(localManifest_, storage_, std::move(updaterOptions));
    // The bare this is enough because the updater belongs to this object and goes no later than it
    // does.
    updater_->setListener([this](const engine::AssetUpdateEvent& event) {
        // A copy: the callback may destroy this updater, or this object.
        Callback callback = callback_;
        if (!callback) return;
        try {
            callback(event);
        } catch (const std::exception& e) {
            Debug::logError("SlotsUpdate: the callback failed: %s", e.what());
        } catch (...) {
            Debug::logError("SlotsUpdate: the callback failed");
        }
    });
}

SlotsUpdate::~SlotsUpdate() { destroy(); }

void SlotsUpdate::destroy() {
    callback_ = nullptr;
    updater_.reset();
}

void SlotsUpdate::checkUpdate() {
    if (updater_) updater_->checkUpdate();
}

void SlotsUpdate::startUpdate() {
    if (updater_) updater_->update();
}

void SlotsUpdate::downloadFailedAssets() {
    if (updater_) updater_->downloadFailedAssets();
}

void SlotsUpdate::addAssetsCallback(Callback callback) { callback_ = std::move(callback); }

} // namespace app

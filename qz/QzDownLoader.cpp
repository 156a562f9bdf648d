/*
 * Carries one package through a single pass: start checks the address and the disk, the client
 * streams the archive to a temporary file, and the response callback either fails or unpacks.
 * Meanwhile a frame poller turns the transfer's byte counts into progress events. request_,
 * archive_ and watcher_ also serve as flags, zero or empty meaning that nothing is left to cancel
 * or remove.
 */
#include "qz/QzDownLoader.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/AddressRule.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Zip.h"
#include "engine/scene/Director.h"
#include "qz/QzNotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace qz {

namespace fs = std::filesystem;

namespace {

// Shared by all downloaders. The number goes into the archive's name and the poller's name, so
// that downloads running side by side keep separate files and pollers.
std::atomic<unsigned> sequence{0};

// A name of our own in the writable folder, unique within and across runs.
std::string temporaryArchive(unsigned n) {
    std::random_device rd;
    const std::string name = ".qz-download-" + std::to_string(n) + "-" + std::to_string(rd()) + ".zip";
    return (fs::path(engine::FileUtils::instance().writablePath()) / name).string();
}

void removeQuietly(const std::string& path) {
    // With an error_code, remove reports filesystem errors there instead of throwing, which
    // matters because the destructor comes through here.
    std::error_code ec;
    if (!path.empty()) fs::remove(path, ec);
}

}  // namespace

std::shared_ptr<QzDownLoader> QzDownLoader::create(const std::string& url, const std::string& folder) {
    return create(url, folder, engine::HttpClient::shared());
}

std::shared_ptr<QzDownLoader> QzDownLoader::create(const std::string& url, const std::string& folder,
                                                   engine::HttpClient& client) {
    return std::shared_ptr<QzDownLoader>(new QzDownLoader(url, folder, client));
}

QzDownLoader::QzDownLoader(std::string url, std::string folder, engine::HttpClient& client)
    : url_(std::move(url)), folder_(std::move(folder)), client_(client) {}

QzDownLoader::~QzDownLoader() {
    // The client removes its partial file when cancelled.
    if (request_ != 0) client_.cancel(request_);
    stopWatching();
    removeQuietly(archive_);
}

// Leaves archive_ set, so after a network failure the destructor still tries to remove a file of
// that name.
void QzDownLoader::fail(Error code, const std::string& why) {
    core::Log::error("QzDownLoader: " + url_ + ": " + why);
    state_ = State::Failed;
    stopWatching();
    QzNotificationCenter::getInstance().post("Notify_Download_Error", static_cast<int>(code));
}

void QzDownLoader::start() {
    // A downloader runs once: Succeeded and Failed are turned away here too, so another try needs
    // a new object.
    if (state_ != State::Idle) {
        core::Log::warning("QzDownLoader: " + url_ + " already started");
        return;
    }
    state_ = State::Downloading;
    if (!engine::AddressRule::allows(url_)) {
        fail(Network, "address refused (https, or http on the loopback host only)");
        return;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec || !fs::is_directory(folder_)) {
        fail(FileCreation, "cannot create the folder " + folder_);
        return;
    }
    // Find out now whether the archive can be stored at all, so that this is
    // told apart from a network failure.
    const unsigned n = sequence++;
    archive_ = temporaryArchive(n);
    // The error code is not read here, because a folder that could not be made shows up when the
    // probe fails to open.
    fs::create_directories(engine::FileUtils::instance().writablePath(), ec);
    {
        // The inner block closes the probe before its file is removed, as some platforms do not
        // delete an open file.
        std::ofstream probe(archive_ + ".part", std::ios::binary | std::ios::trunc);
        if (!probe) {
            archive_.clear();
            fail(FileCreation, "cannot create a file in " + engine::FileUtils::instance().writablePath());
            return;
        }
    }
    removeQuietly(archive_ + ".part");

    engine::HttpRequest request;
    request.url = url_;
    request.timeoutMs = timeoutMs_;
    request.maxResponseBytes = maxBytes_;
    request.saveTo = archive_;
    QzNotificationCenter::getInstance().post("Notify_Download_Progress", 0);
    // The callbacks hold a weak pointer, so neither the transfer nor the poller keeps a released
    // downloader alive.
    std::weak_ptr<QzDownLoader> self = weak_from_this();
    request_ = client_.send(std::move(request), self, [self](const engine::HttpResponse& response) {
        auto me = self.lock();
        if (!me) return;
        // Cleared before anything else, so that the destructor and reportProgress no longer use
        // the id of a request that has ended.
        me->request_ = 0;
        if (!response.completed) {
            me->fail(Network, "download failed: " + response.error);
        } else if (!response.statusBetween(200, 299)) {
            me->fail(Network, "download failed with status " + std::to_string(response.status));
        } else {
            me->unpack();
        }
    });
    watcher_ = "qz.QzDownLoader." + std::to_string(n);
    engine::Director::getInstance().addFramePoller(watcher_, [self] {
        if (auto me = self.lock()) me->reportProgress();
    });
}

void QzDownLoader::reportProgress() {
    if (request_ == 0) return;
    const auto p = client_.progress(request_);
    if (!p || p->total == 0) return;
    // 100 is kept for the archive being complete.
    const int percent = static_cast<int>(std::min<std::uint64_t>(99, p->received * 100 / p->total));
    // lastPercent_ begins at 0, which start has already posted, so no value is reported twice and
    // the figure never falls.
    if (percent <= lastPercent_) return;
    lastPercent_ = percent;
    QzNotificationCenter::getInstance().post("Notify_Download_Progress", percent);
}

void QzDownLoader::stopWatching() {
    // An empty name makes repeated calls harmless: a failed unpack comes here twice, from unpack
    // and then from fail.
    if (watcher_.empty()) return;
    engine::Director::getInstance().removeFramePoller(watcher_);
    watcher_.clear();
}

void QzDownLoader::unpack() {
    stopWatching();
    QzNotificationCenter::getInstance().post("Notify_Download_Progress", 100);
    const engine::ZipResult result = engine::Zip::unpack(archive_, folder_);
    // Removed before the result is looked at, so that success and failure both drop the archive.
    removeQuietly(archive_);
    archive_.clear();
    if (!result.ok) {
        fail(Unpacking, "cannot unpack: " + result.error);
        return;
    }
    state_ = State::Succeeded;
    core::Log::info("QzDownLoader: " + url_ + ": " + std::to_string(result.files.size()) + " files unpacked into " +
                    folder_);
    QzNotificationCenter::getInstance().post("Notify_Download_Success");
}

}  // namespace qz

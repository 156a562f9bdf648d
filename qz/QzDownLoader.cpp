#include "qz/QzDownLoader.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Zip.h"
#include "qz/QzNotificationCenter.h"
#include "qz/UrlOpener.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace qz {

namespace fs = std::filesystem;

namespace {

// A name of our own in the writable folder, unique within and across runs.
fs::path temporaryArchive() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const std::string name = ".qz-download-" + std::to_string(counter++) + "-" + std::to_string(rd()) + ".zip.part";
    return fs::path(engine::FileUtils::instance().writablePath()) / name;
}

class TemporaryFile {
public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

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
    if (request_ != 0 && state_ == State::Downloading) client_.cancel(request_);
}

void QzDownLoader::fail(Error code, const std::string& why) {
    core::Log::error("QzDownLoader: " + url_ + ": " + why);
    state_ = State::Failed;
    QzNotificationCenter::getInstance().post("Notify_Download_Error", static_cast<int>(code));
}

void QzDownLoader::start() {
    if (state_ != State::Idle) {
        core::Log::warning("QzDownLoader: " + url_ + " already started");
        return;
    }
    state_ = State::Downloading;
    if (!UrlOpener::isOpenableUrl(url_)) {
        fail(Network, "not an http or https address");
        return;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec || !fs::is_directory(folder_)) {
        fail(FileCreation, "cannot create the folder " + folder_);
        return;
    }
    fs::create_directories(engine::FileUtils::instance().writablePath(), ec);

    engine::HttpRequest request;
    request.url = url_;
    request.timeoutMs = timeoutMs_;
    request.maxResponseBytes = maxBytes_;
    QzNotificationCenter::getInstance().post("Notify_Download_Progress", 0);
    std::weak_ptr<QzDownLoader> self = weak_from_this();
    request_ = client_.send(std::move(request), self, [self](const engine::HttpResponse& response) {
        auto me = self.lock();
        if (!me) return;
        me->request_ = 0;
        if (!response.completed) {
            me->fail(Network, "download failed: " + response.error);
        } else if (!response.statusBetween(200, 299)) {
            me->fail(Network, "download failed with status " + std::to_string(response.status));
        } else {
            me->received(response.body);
        }
    });
}

void QzDownLoader::received(const std::string& body) {
    TemporaryFile archive(temporaryArchive());
    {
        std::ofstream out(archive.path(), std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        out.close();
        if (!out) {
            fail(FileCreation, "cannot write " + archive.path().string());
            return;
        }
    }
    QzNotificationCenter::getInstance().post("Notify_Download_Progress", 100);
    const engine::ZipResult result = engine::Zip::unpack(archive.path().string(), folder_);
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

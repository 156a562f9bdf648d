#pragma once
// Downloads a zip package over HTTP and unpacks it into a folder.
//
// Events, posted to the QzNotificationCenter (so they arrive on later
// frames, never inside start()):
//   "Notify_Download_Progress"  whole percent, 0 to 100: 0 when the transfer
//                               starts, then whenever the share received grows
//                               (when the server gives the length), 100 once
//                               the archive is in, before unpacking
//   "Notify_Download_Error"     1 a file cannot be created, 2 network (also an
//                               address the downloaders' rule refuses, see
//                               engine::AddressRule, or an answer other than 2xx),
//                               3 the archive cannot be unpacked
//   "Notify_Download_Success"   the package is unpacked into the folder
// After start there are any number of progress reports, then exactly one
// error or success.
//
// The archive is streamed to a temporary file in the writable folder (never
// held in memory), is unpacked
// with engine::Zip (entries confined to the folder, no links, checked before
// anything lands, moved into place only when all of it is there) and the
// temporary file is removed whatever happens. A failed download or unpack
// leaves the folder as it was.
//
// The holder keeps the downloader alive for the download; a downloader that
// is let go cancels its transfer and reports nothing more.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class HttpClient;
}

namespace qz {

class QzDownLoader : public std::enable_shared_from_this<QzDownLoader> {
public:
    enum Error { FileCreation = 1, Network = 2, Unpacking = 3 };
    enum class State { Idle, Downloading, Succeeded, Failed };

    // `client` carries the transfer: by default the game's shared client,
    // which the main loop polls at its HTTP step.
    static std::shared_ptr<QzDownLoader> create(const std::string& url, const std::string& folder);
    static std::shared_ptr<QzDownLoader> create(const std::string& url, const std::string& folder,
                                                engine::HttpClient& client);
    ~QzDownLoader();
    QzDownLoader(const QzDownLoader&) = delete;
    QzDownLoader& operator=(const QzDownLoader&) = delete;

    // Begins the download; a second call is ignored (logged).
    void start();

    State state() const { return state_; }
    const std::string& url() const { return url_; }
    const std::string& folder() const { return folder_; }
    // A whole exchange must end within this time (10 minutes by default).
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    void setMaxBytes(std::size_t bytes) { maxBytes_ = bytes; }

private:
    QzDownLoader(std::string url, std::string folder, engine::HttpClient& client);
    void fail(Error code, const std::string& why);
    void unpack();
    void reportProgress();
    void stopWatching();

    std::string url_;
    std::string folder_;
    engine::HttpClient& client_;
    std::uint64_t request_ = 0;
    State state_ = State::Idle;
    int timeoutMs_ = 10 * 60 * 1000;
    std::size_t maxBytes_ = 1024u * 1024u * 1024u;
    std::string archive_;   // the temporary file
    std::string watcher_;   // name of the progress frame poller
    int lastPercent_ = 0;
};

}  // namespace qz

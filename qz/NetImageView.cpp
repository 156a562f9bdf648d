/*
 * Shows a picture from the web in a view, with a placeholder until it arrives. Creation loads the
 * placeholder and starts fetch, which reuses a file saved earlier in the run or downloads a new
 * one, checks it and ends in finish. The placeholder name and the table of saved files are shared
 * by all views, and neither is locked. Success and failure both end in the same notification.
 */
#include "qz/NetImageView.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "qz/QzNotificationCenter.h"
#include "qz/UrlOpener.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

namespace qz {

namespace fs = std::filesystem;

namespace {

std::string& placeholder() {
    static std::string name = "images/net_image_placeholder.png";
    return name;
}

// Address -> the file its picture was saved to, this run.
std::map<std::string, std::string>& fetched() {
    static std::map<std::string, std::string> files;
    return files;
}

// A file per fetch, so that two views fetching one address at the same time
// never write into the same file.
std::string fileNameFor(const std::string& url) {
    static unsigned sequence = 0;
    // FNV-1a of the address keeps the names readable in a listing.
    std::uint64_t h = 1469598103934665603ull;
    // Bytes are taken as unsigned, so a character above 127 changes the low eight bits alone and
    // is not sign-extended.
    for (unsigned char c : url) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char name[48];
    // The sequence number is what makes the name unique: two fetches of one address share the 16
    // hex digits but end in, say, -0 and -1.
    std::snprintf(name, sizeof name, "%016llx-%u", static_cast<unsigned long long>(h), sequence++);
    return name;
}

// The pictures are kept for one run; what an earlier run left is removed
// before the first fetch.
std::filesystem::path pictureFolder() {
    static std::string cleaned;
    const std::filesystem::path folder =
        std::filesystem::path(engine::FileUtils::instance().writablePath()) / "net_images";
    std::error_code ec;
    // Remembers the folder it cleaned, so later fetches keep this run's pictures; a changed
    // writable path gets its own cleaning.
    if (cleaned != folder.string()) {
        std::filesystem::remove_all(folder, ec);
        cleaned = folder.string();
    }
    std::filesystem::create_directories(folder, ec);
    return folder;
}

// Goes by the first bytes of the file, since a server can answer with success and send an error
// page. Files shorter than four bytes are refused.
bool looksLikePicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[8] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() < 4) return false;
    const bool png = head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
    const bool jpeg = head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
    return png || jpeg;
}

}  // namespace

void NetImageView::setPlaceholder(std::string picture) { placeholder() = std::move(picture); }
const std::string& NetImageView::getPlaceholder() { return placeholder(); }
// Forgets which addresses were fetched but leaves the files on disk, where views may have loaded
// them from.
void NetImageView::clearCache() { fetched().clear(); }

std::shared_ptr<NetImageView> NetImageView::createWithFileUrl(const std::string& url) {
    return createWithFileUrl(url, engine::HttpClient::shared());
}

std::shared_ptr<NetImageView> NetImageView::createWithFileUrl(const std::string& url, engine::HttpClient& client) {
    // The view must be owned by a shared pointer before fetch runs, because fetch calls
    // shared_from_this.
    auto view = std::make_shared<NetImageView>();
    view->url_ = url;
    // An empty name means no placeholder. If the fetch fails, this picture stays, as finish loads
    // a texture on success alone.
    if (!placeholder().empty()) view->loadTexture(placeholder());
    view->fetch(client);
    return view;
}

void NetImageView::fetch(engine::HttpClient& client) {
    // The table can outlive its files, so the saved picture is reused only if it still exists;
    // otherwise it is downloaded again.
    if (auto it = fetched().find(url_); it != fetched().end() && fs::exists(it->second)) {
        finish(State::Loaded, it->second);
        return;
    }
    if (!UrlOpener::isOpenableUrl(url_)) {
        core::Log::warning("NetImageView: not fetching \"" + url_.substr(0, 200) + "\": not an http or https address");
        finish(State::Failed, {});
        return;
    }
    const fs::path folder = pictureFolder();

    engine::HttpRequest request;
    request.url = url_;
    request.timeoutMs = 15000;
    // 8 MiB, or 8,388,608 bytes.
    request.maxResponseBytes = 8u * 1024u * 1024u;
    const std::string file = (folder / fileNameFor(url_)).string();
    request.saveTo = file;
    // A weak pointer, so a download under way does not keep a discarded view alive.
    std::weak_ptr<NetImageView> self = std::static_pointer_cast<NetImageView>(shared_from_this());
    client.send(std::move(request), self, [self, file](const engine::HttpResponse& response) {
        auto me = self.lock();
        if (!me) return;
        if (!response.statusBetween(200, 299)) {
            core::Log::warning("NetImageView: " + me->url_ + ": " +
                               (response.completed ? "status " + std::to_string(response.status) : response.error));
            me->finish(State::Failed, {});
        } else if (!looksLikePicture(file)) {
            core::Log::warning("NetImageView: " + me->url_ + ": not a PNG or JPEG picture");
            std::error_code ec;
            fs::remove(file, ec);
            me->finish(State::Failed, {});
        } else {
            // Entered after the checks, so a later view of this address never gets a file that
            // failed them.
            fetched()[me->url_] = file;
            me->finish(State::Loaded, file);
        }
    });
}

void NetImageView::finish(State state, const std::string& file) {
    state_ = state;
    if (state == State::Loaded) loadTexture(file);
    // Carries no data, so a listener has to ask the view for its state, which is set before the
    // post.
    QzNotificationCenter::getInstance().post("Notify_Avatar_Complete");
}

}  // namespace qz

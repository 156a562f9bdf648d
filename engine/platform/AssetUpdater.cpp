/*
 * Brings a storage folder up to date with a manifest on a server: assets whose md5 differs are
 * downloaded into a staging folder, verified there and then moved into place. A run goes through
 * begin, fetchVersionFile, fetchManifest, startUpdate, pump, endRound and commit, and a transfer's
 * callback starts the step after it. The state field decides which calls are accepted, and
 * outcomes reach the caller as deferred events. Nothing is locked, so public calls and the HTTP
 * client's callbacks have to run on one thread.
 */
#include "engine/platform/AssetUpdater.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/AddressRule.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Zip.h"

#include <deque>
#include <exception>
#include <filesystem>
#include <set>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace engine {

namespace fs = std::filesystem;
using Code = AssetUpdateEvent::Code;

namespace {
constexpr std::size_t kMaxManifestBytes = 16u * 1024u * 1024u;
constexpr std::size_t kMaxUnsizedFileBytes = 1024u * 1024u * 1024u;
}  // namespace

// Held by a shared_ptr so that callbacks can keep a weak_ptr and find out whether the updater
// still exists. A running callback's locked pointer keeps this object alive even if the listener
// destroys the AssetUpdater; the destroyed flag then turns away later callbacks.
struct AssetUpdater::Impl : std::enable_shared_from_this<Impl> {
    enum class Mode { Check, Update };

    std::string localPath;
    fs::path storage;
    Options options;
    // Not owned. The destructor still calls cancel on it, so a client given in the options has to
    // outlive the updater.
    HttpClient* http = nullptr;
    Listener listener;
    State state = State::Idle;
    Mode mode = Mode::Update;
    bool destroyed = false;

    std::optional<AssetManifest> local;
    std::optional<AssetManifest> remote;
    // The body as received. commit writes this text, so the stored manifest may lack addresses,
    // which borrowAddresses fills in at the next load.
    std::string remoteText;

    // The running update.
    std::vector<AssetManifest::Asset> changed;
    std::vector<std::string> removed;
    // done, inPlace, queue and failed refer to assets by index into changed, so changed must keep
    // its order and size from startUpdate until the update is committed or abandoned.
    std::vector<bool> done;
    std::vector<bool> inPlace;  // already in the storage folder, nothing to move
    std::deque<std::size_t> queue;
    std::set<std::size_t> failed;
    std::size_t doneCount = 0;
    // Downloads started and not yet answered. A round ends only at 0, which is why startUpdate
    // does not reset it.
    int active = 0;
    std::unordered_set<HttpClient::RequestId> inflight;

    fs::path staging() const { return storage / AssetManifest::kStagingName; }
    fs::path manifestFile() const { return storage / AssetManifest::kManifestName; }

    // ---- events ----------------------------------------------------------

    void emit(Code code, std::string message, std::string assetId = {}, int errorCode = 0,
              HttpResponse::Failure failure = HttpResponse::Failure::None) {
        AssetUpdateEvent ev;
        ev.code = code;
        ev.message = std::move(message);
        ev.assetId = std::move(assetId);
        ev.errorCode = errorCode;
        ev.failure = failure;
        // While changed is empty there is nothing to divide by: the figure is 0, except that an
        // update with no file to fetch still finishes at 100. With 3 of 8 files done it is 100 * 3
        // / 8 = 37.5.
        ev.percent = changed.empty() ? (code == Code::UpdateFinished ? 100.0 : 0.0)
                                     : 100.0 * static_cast<double>(doneCount) / static_cast<double>(changed.size());
        ev.localVersion = local ? local->version : std::string();
        ev.remoteVersion = remote ? remote->version : std::string();
        std::weak_ptr<Impl> weak = weak_from_this();
        // The event is carried by value, so it shows the versions and progress at the time of emit
        // even if they have moved on when the listener runs.
        http->defer([weak, ev = std::move(ev)] {
            auto self = weak.lock();
            if (!self || self->destroyed || !self->listener) {
                return;
            }
            Listener l = self->listener;  // the listener may replace itself
            try {
                l(ev);
            } catch (const std::exception& e) {
                core::Log::error(std::string("AssetUpdater: listener threw: ") + e.what());
            } catch (...) {
                core::Log::error("AssetUpdater: listener threw");
            }
        });
    }

    // ---- transfers -------------------------------------------------------

    using Done = std::function<void(Impl&, const HttpResponse&)>;

    void get(const std::string& url, std::size_t maxBytes, int timeoutMs, Done done, std::string saveTo = {}) {
        std::weak_ptr<Impl> weak = weak_from_this();
        if (!AddressRule::allows(url)) {
            core::Log::warning("AssetUpdater: address refused (https, or http on the loopback host only): " + url);
            // A refused address takes the same route as a failed transfer: done still gets a
            // response. fetchAsset depends on that, because its callback is what lowers active;
            // without the call the round would not end.
            HttpResponse refused;
            refused.failure = HttpResponse::Failure::Other;
            refused.errorCode = -1;
            refused.error = "address refused (https, or http on the loopback host only)";
            http->defer([weak, refused, done = std::move(done)] {
                auto self = weak.lock();
                if (self && !self->destroyed) {
                    done(*self, refused);
                }
            });
            return;
        }
        HttpRequest r;
        r.url = url;
        r.timeoutMs = timeoutMs;
        r.connectTimeoutMs = options.connectTimeoutMs;
        r.maxResponseBytes = maxBytes;
        r.saveTo = std::move(saveTo);
        // The id is known only once send returns, but the callback needs it to clear inflight, so
        // the two share this slot.
        auto slot = std::make_shared<HttpClient::RequestId>(0);
        *slot = http->send(std::move(r), std::weak_ptr<void>(weak), [weak, slot, done = std::move(done)](const HttpResponse& res) {
            auto self = weak.lock();
            if (!self || self->destroyed) {
                return;
            }
            self->inflight.erase(*slot);
            done(*self, res);
        });
        inflight.insert(*slot);
    }

    static bool fetched(const HttpResponse& res) { return res.completed && res.status == 200; }
    // Tells silence from a bad answer. A 404 or a refused address (Failure::Other) gives false,
    // which lets fetchVersionFile go on to the manifest.
    static bool unanswered(const HttpResponse& res) {
        return res.failure == HttpResponse::Failure::TimedOut || res.failure == HttpResponse::Failure::CouldNotConnect;
    }
    static int transferCode(const HttpResponse& res) { return res.completed ? static_cast<int>(res.status) : res.errorCode; }
    static std::string why(const HttpResponse& res) {
        return res.completed ? "HTTP status " + std::to_string(res.status) : res.error;
    }

    // An empty version on either side switches the check off. Parts compare as numbers, so app
    // "1.9" is too old for a minimum of "1.10"; an equal version passes.
    bool needsNewApp(const std::string& minAppVersion) const {
        return !options.appVersion.empty() && !minAppVersion.empty() &&
               AssetManifest::compareVersions(options.appVersion, minAppVersion) < 0;
    }

    // ---- the local manifest ----------------------------------------------

    static std::optional<AssetManifest> parseFrom(const std::optional<std::string>& text, const std::string& what) {
        if (!text) {
            return std::nullopt;
        }
        auto parsed = AssetManifest::parse(*text);
        if (!parsed.manifest) {
            core::Log::warning("AssetUpdater: " + what + " does not parse: " + parsed.error);
        }
        return parsed.manifest;
    }

    // Removes a file of the storage folder, never one reached through a link
    // (a link in the file's place goes itself, not what it points to).
    void removeStored(const std::string& path) {
        std::error_code ec;
        fs::path p = storage / path;
        // This looks at the entry itself, not at a link's target. A folder or a missing entry
        // matches neither type below and is left alone.
        const fs::file_status st = fs::symlink_status(p, ec);
        if (fileops::reachedWithoutLinks(storage, fs::path(path).parent_path()) &&
            (fs::is_regular_file(st) || fs::is_symlink(st))) {
            fs::remove(p, ec);
        }
    }

    void removeStaleStorage(const AssetManifest& cached) {
        std::error_code ec;
        for (const auto& a : cached.assets) {
            removeStored(a.path);
        }
        // The manifest goes after the files it lists: if the run stops in between, the next
        // loadLocal finds it outdated again and repeats the removal.
        fs::remove(manifestFile(), ec);
        fs::remove_all(staging(), ec);
    }

    // A stored manifest came from the server: it may give no address (only a
    // version is required) or one the rule refuses. Each such address is
    // taken from the packaged manifest (refused or not, it is checked again
    // when fetched), so a stored manifest never leaves the check with less
    // than the packaged one gives.
    static void borrowAddresses(AssetManifest& stored, const AssetManifest& packaged) {
        struct Field {
            const char* name;
            std::string AssetManifest::*member;
        };
        for (const Field& f : {Field{"remoteManifestUrl", &AssetManifest::remoteManifestUrl},
                               Field{"remoteVersionUrl", &AssetManifest::remoteVersionUrl},
                               Field{"packageUrl", &AssetManifest::packageUrl}}) {
            std::string& mine = stored.*f.member;
            // A refused address is emptied so that the step below fills it just like a missing
            // one. If the packaged manifest gives none either, the field stays empty.
            if (!mine.empty() && !AddressRule::allows(mine)) {
                core::Log::warning(std::string("AssetUpdater: the stored manifest's ") + f.name + " is refused (" +
                                   mine + "); the packaged one is used");
                mine.clear();
            }
            if (mine.empty()) {
                mine = packaged.*f.member;
            }
        }
    }

    bool loadLocal(std::string& error) {
        auto packagedText = options.readLocalManifest ? options.readLocalManifest(localPath) : fileops::readFile(localPath);
        auto packaged = parseFrom(packagedText, localPath);
        std::error_code ec;
        std::optional<AssetManifest> cached;
        if (fs::is_regular_file(manifestFile(), ec)) {
            cached = parseFrom(fileops::readFile(manifestFile()), manifestFile().string());
        }
        // Both manifests are moved to updateBase before borrowAddresses runs, so a borrowed
        // address already lies under that base.
        if (!options.updateBase.empty()) {
            for (auto* m : {&packaged, &cached}) {
                if (*m) {
                    (*m)->rebase(options.updateBase);
                }
            }
        }
        // Strictly older: a packaged "1.2.0" discards a stored "1.1.5", while a stored "1.2.0" is
        // kept. Without a valid packaged manifest the stored one is used alone.
        if (cached && packaged && AssetManifest::compareVersions(cached->version, packaged->version) < 0) {
            // The app shipped newer files than an earlier update fetched.
            core::Log::info("AssetUpdater: packaged version " + packaged->version + " is newer than the stored " +
                            cached->version + "; stored files removed");
            removeStaleStorage(*cached);
            cached.reset();
        }
        if (cached) {
            if (packaged) {
                borrowAddresses(*cached, *packaged);
            }
            local = std::move(cached);
        } else if (packaged) {
            local = std::move(packaged);
        } else {
            error = packagedText ? localPath + " is not a valid manifest" : localPath + " cannot be read";
            return false;
        }
        return true;
    }

    // ---- check -----------------------------------------------------------

    void begin(Mode m) {
        // AwaitingRetry is let through: a new call abandons the failed round and starts again from
        // the manifests. What that round staged is still on disk, and alreadyFetched can pick it
        // up.
        if (state == State::Checking || state == State::Updating) {
            core::Log::warning("AssetUpdater: already running; request ignored");
            return;
        }
        mode = m;
        state = State::Checking;
        remote.reset();
        remoteText.clear();
        // Emptied here as well as in startUpdate, so that events of the check report 0 percent and
        // not the figure of an earlier run.
        changed.clear();
        std::string error;
        if (!loadLocal(error)) {
            state = State::Idle;
            emit(Code::NoLocalManifest, error);
            return;
        }
        if (!local->remoteVersionUrl.empty()) {
            fetchVersionFile();
        } else {
            fetchManifest();
        }
    }

    void upToDate(const std::string& remoteVersion) {
        // When the version file alone settled the matter, no manifest was fetched; this one,
        // holding just a version, lets the event and remoteVersion() report it. Coming from
        // fetchManifest, remote is already set and stays as it is.
        if (!remote) {
            remote = AssetManifest{};
            remote->version = remoteVersion;
        }
        state = State::Idle;
        emit(Code::AlreadyUpToDate, "version " + remoteVersion);
    }

    void newApp(const std::string& minAppVersion) {
        state = State::Idle;
        emit(Code::NewAppVersionRequired, "app " + options.appVersion + " is older than " + minAppVersion);
    }

    void fetchVersionFile() {
        get(local->remoteVersionUrl, kMaxManifestBytes, options.checkTimeoutMs, [](Impl& self, const HttpResponse& res) {
            // No answer ends the check, since asking for the manifest next could mean waiting out
            // checkTimeoutMs a second time. Other failures, such as a 404 or text that does not
            // parse, fall through to fetchManifest: the version file is only a shortcut.
            if (unanswered(res)) {
                self.state = State::Idle;
                self.emit(Code::ManifestDownloadFailed, self.local->remoteVersionUrl + ": " + why(res), {},
                          transferCode(res), res.failure);
                return;
            }
            if (fetched(res)) {
                auto parsed = AssetManifest::parse(res.body);
                if (parsed.manifest) {
                    // Tested before the versions are compared, so an app that is too old is told
                    // so even when its files are current.
                    if (self.needsNewApp(parsed.manifest->minAppVersion)) {
                        self.newApp(parsed.manifest->minAppVersion);
                        return;
                    }
                    // Equality of text, not compareVersions: a server that goes from "1.0.3" back
                    // to "1.0.2" also counts as changed.
                    if (parsed.manifest->version == self.local->version) {
                        self.upToDate(parsed.manifest->version);
                        return;
                    }
                } else {
                    core::Log::warning("AssetUpdater: version file does not parse: " + parsed.error);
                }
            } else {
                core::Log::warning("AssetUpdater: version file not fetched: " + why(res));
            }
            self.fetchManifest();
        });
    }

    void fetchManifest() {
        if (local->remoteManifestUrl.empty()) {
            state = State::Idle;
            emit(Code::ManifestDownloadFailed, "the local manifest names no remote manifest");
            return;
        }
        get(local->remoteManifestUrl, kMaxManifestBytes, options.checkTimeoutMs, [](Impl& self, const HttpResponse& res) {
            if (!fetched(res)) {
                self.state = State::Idle;
                self.emit(Code::ManifestDownloadFailed, self.local->remoteManifestUrl + ": " + why(res), {},
                          transferCode(res), res.failure);
                return;
            }
            auto parsed = AssetManifest::parse(res.body);
            if (!parsed.manifest) {
                self.state = State::Idle;
                self.emit(Code::ManifestParseFailed, parsed.error);
                return;
            }
            // fetchAsset makes the same choice between the two addresses, so the one checked here
            // is the one used there. The reference may point into parsed.manifest and must not be
            // used after the move below.
            const std::string& files =
                parsed.manifest->packageUrl.empty() ? self.local->packageUrl : parsed.manifest->packageUrl;
            if (!parsed.manifest->assets.empty() && !AddressRule::allows(files)) {
                self.state = State::Idle;
                self.emit(Code::ManifestParseFailed, "the files would come from a refused address: \"" + files + "\"");
                return;
            }
            self.remote = std::move(parsed.manifest);
            self.remoteText = res.body;
            if (self.needsNewApp(self.remote->minAppVersion)) {
                self.newApp(self.remote->minAppVersion);
                return;
            }
            if (self.remote->version == self.local->version) {
                self.upToDate(self.remote->version);
                return;
            }
            self.emit(Code::NewVersionFound, self.local->version + " -> " + self.remote->version);
            // remote stays set after a check, for remoteVersion(). A later update() does not build
            // on it but goes through begin and fetches again.
            if (self.mode == Mode::Check) {
                self.state = State::Idle;
                return;
            }
            self.startUpdate();
        });
    }

    // ---- update ----------------------------------------------------------

    fs::path stagedFile(std::size_t i) const { return staging() / changed[i].path; }
    // The suffix joins the file name without a separator: "res/art.zip" arrives as
    // ".update-staging/res/art.zip.download", is staged as ".update-staging/res/art.zip" and
    // unpacks into ".update-staging/res/art.zip.unpacked".
    fs::path unpackedFolder(std::size_t i) const {
        fs::path p = stagedFile(i);
        p += ".unpacked";
        return p;
    }

    // True when the file is already fetched and verified, from an earlier
    // round or an interrupted run.
    bool alreadyFetched(std::size_t i) {
        const auto& a = changed[i];
        std::error_code ec;
        if (fileops::md5HexOfFile(stagedFile(i)) == a.md5) {
            return !a.compressed || fs::is_directory(unpackedFolder(i), ec);
        }
        // A commit that was cut short may have moved the file already. It then has no staged copy,
        // so inPlace tells commit to skip it. A zip is left out of this test because commit merges
        // its contents and does not keep the zip itself in storage.
        if (!a.compressed && fileops::reachedWithoutLinks(storage, a.path) &&
            fileops::md5HexOfFile(storage / a.path) == a.md5) {
            inPlace[i] = true;
            return true;
        }
        return false;
    }

    // To be called once per asset and round: a second call would push doneCount past
    // changed.size(). retryFailed takes the count back first.
    void markDone(std::size_t i, const std::string& how) {
        done[i] = true;
        ++doneCount;
        emit(Code::FileUpdated, how, changed[i].path);
        emit(Code::UpdateProgress, std::to_string(doneCount) + " of " + std::to_string(changed.size()));
    }

    void startUpdate() {
        state = State::Updating;
        changed.clear();
        removed.clear();
        failed.clear();
        queue.clear();
        doneCount = 0;
        for (const auto& a : remote->assets) {
            const auto* old = local->find(a.path);
            // Fetched when the path is new, its md5 differs, or it switched between plain file and
            // zip. A different size alone does not count.
            if (!old || old->md5 != a.md5 || old->compressed != a.compressed) {
                changed.push_back(a);
            }
        }
        for (const auto& a : local->assets) {
            if (!remote->find(a.path)) {
                removed.push_back(a.path);
            }
        }
        // Sized before the loop, because alreadyFetched writes inPlace[i] and markDone writes
        // done[i].
        done.assign(changed.size(), false);
        inPlace.assign(changed.size(), false);
        for (std::size_t i = 0; i < changed.size(); ++i) {
            if (alreadyFetched(i)) {
                markDone(i, "already fetched");
            } else {
                queue.push_back(i);
            }
        }
        // With nothing queued this leads straight to endRound, so an update that only removes
        // files is still committed.
        pump();
    }

    void pump() {
        // At least 1: with a limit of 0 no queued file would start and the round would never end.
        int limit = std::max(1, options.maxConcurrentDownloads);
        while (active < limit && !queue.empty()) {
            std::size_t i = queue.front();
            queue.pop_front();
            fetchAsset(i);
        }
        // An empty queue alone is not the end, since a running download can still fail. The
        // response that brings active to 0 with nothing left to start closes the round.
        if (active == 0 && queue.empty()) {
            endRound();
        }
    }

    void fetchAsset(std::size_t i) {
        ++active;
        const auto& a = changed[i];
        const std::string& base = remote->packageUrl.empty() ? local->packageUrl : remote->packageUrl;
        std::string url = AssetManifest::assetUrl(base, a.path);
        std::size_t maxBytes = a.size > 0 ? static_cast<std::size_t>(a.size) : kMaxUnsizedFileBytes;
        // Files go straight to disk (packages can be large) and are checked
        // there before they take their staged name.
        std::string error;
        if (!fileops::makeRealFolders(storage, fs::path(AssetManifest::kStagingName) / fs::path(a.path).parent_path(),
                                      &error)) {
            core::Log::warning("AssetUpdater: " + error);
        }
        get(
            url, maxBytes, options.timeoutMs,
            [i, url](Impl& self, const HttpResponse& res) {
                // Lowered before pump reads it: if this download still counted, the last response
                // would leave active at 1 and the round open.
                --self.active;
                self.received(i, url, res);
                self.pump();
            },
            downloadFile(i).string());
    }

    fs::path downloadFile(std::size_t i) const {
        fs::path p = stagedFile(i);
        p += ".download";
        return p;
    }

    void fail(std::size_t i, Code code, const std::string& message, int errorCode = 0) {
        failed.insert(i);
        emit(code, message, changed[i].path, errorCode);
    }

    void received(std::size_t i, const std::string& url, const HttpResponse& res) {
        const auto& a = changed[i];
        if (!fetched(res)) {
            fail(i, Code::FileFailed, url + ": " + why(res), transferCode(res));
            return;
        }
        std::error_code ec;
        const fs::path download = downloadFile(i);
        auto discard = [&] { fs::remove(download, ec); };
        // A size of 0 means the manifest gave none, and the md5 alone decides. The length comes
        // first because comparing it does not require reading the file.
        if (a.size > 0 && res.received != a.size) {
            discard();
            fail(i, Code::FileFailed,
                 a.path + ": " + std::to_string(res.received) + " bytes, expected " + std::to_string(a.size));
            return;
        }
        // "unreadable" cannot equal 32 hex digits, so a file that cannot be read takes the
        // mismatch path below.
        std::string md5 = fileops::md5HexOfFile(download).value_or("unreadable");
        if (md5 != a.md5) {
            discard();
            fail(i, Code::FileFailed, a.path + ": md5 " + md5 + ", expected " + a.md5);
            return;
        }
        fs::rename(download, stagedFile(i), ec);
        if (ec) {
            discard();
            fail(i, Code::FileFailed, "cannot stage " + a.path + ": " + ec.message());
            return;
        }
        if (a.compressed) {
            // Leftovers of an earlier attempt would otherwise be merged into storage along with
            // the new contents.
            fs::remove_all(unpackedFolder(i), ec);
            auto unpacked = Zip::unpack(stagedFile(i).string(), unpackedFolder(i).string());
            if (!unpacked.ok) {
                core::Log::error("AssetUpdater: cannot unpack " + a.path + ": " + unpacked.error);
                // Without the zip a retry downloads it again. If it stayed, its md5 would match,
                // and with an unpacked folder beside it alreadyFetched would take the failed
                // unpacking for finished.
                fs::remove(stagedFile(i), ec);
                fail(i, Code::DecompressFailed, a.path + ": " + unpacked.error);
                return;
            }
        }
        markDone(i, "fetched");
    }

    void endRound() {
        // One failed file holds back the commit, so new files do not enter storage until the whole
        // set is verified. The other downloads of the round have still run, and a retry needs to
        // fetch only what failed.
        if (!failed.empty()) {
            state = State::AwaitingRetry;
            emit(Code::UpdateFailed, std::to_string(failed.size()) + " of " + std::to_string(changed.size()) +
                                         " files failed");
            return;
        }
        commit();
    }

    void commit() {
        std::error_code ec;
        std::string error;
        for (std::size_t i = 0; i < changed.size() && error.empty(); ++i) {
            // Set by alreadyFetched or by an earlier commit that stopped partway. There is no
            // staged copy left to move, so trying again would fail.
            if (inPlace[i]) {
                continue;
            }
            const auto& a = changed[i];
            fs::path target = storage / a.path;
            // The folders the file goes into are real ones, whatever stood
            // there before: a link would carry the file out of the storage.
            if (!fileops::makeRealFolders(storage, fs::path(a.path).parent_path(), &error)) {
                failed.insert(i);
                break;
            }
            if (a.compressed) {
                // The contents go into the folder that holds the zip: "res/art.zip" fills "res" in
                // the storage folder.
                if (!fileops::mergeTree(unpackedFolder(i), target.parent_path(), &error)) {
                    failed.insert(i);
                    break;
                }
                fs::remove(stagedFile(i), ec);
                inPlace[i] = true;
                continue;
            }
            // A rename cannot put a file over a folder, so the folder goes first. Links are not
            // followed here, so remove_all is not run for a link to a folder.
            if (fs::is_directory(fs::symlink_status(target, ec))) {
                fs::remove_all(target, ec);
            }
            fs::rename(stagedFile(i), target, ec);
            if (ec) {
                error = "cannot move " + a.path + " into place: " + ec.message();
                failed.insert(i);
                break;
            }
            inPlace[i] = true;
        }
        if (error.empty()) {
            for (const std::string& path : removed) {
                removeStored(path);
            }
            // Written after the files are in place: until then the old manifest stands, and a run
            // cut off earlier finds the version still different and carries on instead of taking a
            // half-moved set for current.
            if (!fileops::writeFileAtomic(manifestFile(), remoteText, &error)) {
                error = "cannot write the manifest: " + error;
            }
        }
        // If only writing the manifest failed, every file is in place and failed stays empty.
        // retryFailed then queues nothing, and pump leads straight back to commit, which skips the
        // files and tries the manifest again.
        if (!error.empty()) {
            // Whatever did not move stays staged and verified; a retry moves it.
            for (std::size_t i = 0; i < changed.size(); ++i) {
                if (!inPlace[i]) {
                    failed.insert(i);
                }
            }
            core::Log::error("AssetUpdater: the update could not be put in place: " + error);
            state = State::AwaitingRetry;
            emit(Code::UpdateFailed, error);
            return;
        }
        fs::remove_all(staging(), ec);
        // Copied, not moved, because remoteVersion() goes on reading remote afterwards.
        local = remote;
        state = State::Idle;
        // New files landed in a folder already on the search path: lookups
        // that remembered a miss must look again.
        FileUtils::instance().noteFilesChanged();
        emit(Code::UpdateFinished, "version " + local->version);
    }

    void retryFailed() {
        if (state != State::AwaitingRetry) {
            core::Log::warning("AssetUpdater: no failed update to retry");
            return;
        }
        state = State::Updating;
        std::set<std::size_t> again;
        // Swapped out so that the failures of this round gather in an empty set while the old ones
        // are walked.
        again.swap(failed);
        for (std::size_t i : again) {
            // True for a file that was fetched but not moved by commit. With 5 of 5 done,
            // doneCount drops to 4 here, and markDone brings it back to 5 once the staged copy is
            // verified again.
            if (done[i]) {
                --doneCount;
                done[i] = false;
            }
            if (alreadyFetched(i)) {
                markDone(i, "already fetched");
            } else {
                queue.push_back(i);
            }
        }
        pump();
    }
};

AssetUpdater::AssetUpdater(std::string localManifestPath, std::string storageFolder)
    : AssetUpdater(std::move(localManifestPath), std::move(storageFolder), Options{}) {}

AssetUpdater::AssetUpdater(std::string localManifestPath, std::string storageFolder, Options options)
    : impl_(std::make_shared<Impl>()) {
    impl_->localPath = std::move(localManifestPath);
    impl_->storage = fs::path(std::move(storageFolder));
    impl_->options = std::move(options);
    impl_->http = impl_->options.http ? impl_->options.http : &HttpClient::shared();
}

AssetUpdater::~AssetUpdater() {
    // Set before the loop: should cancel run a callback, it returns before erasing from inflight,
    // which the loop is walking.
    impl_->destroyed = true;
    for (HttpClient::RequestId id : impl_->inflight) {
        impl_->http->cancel(id);
    }
    impl_->inflight.clear();
}

void AssetUpdater::setListener(Listener listener) { impl_->listener = std::move(listener); }
void AssetUpdater::checkUpdate() { impl_->begin(Impl::Mode::Check); }
void AssetUpdater::update() { impl_->begin(Impl::Mode::Update); }
void AssetUpdater::downloadFailedAssets() { impl_->retryFailed(); }
AssetUpdater::State AssetUpdater::state() const { return impl_->state; }
// Empty until a run has loaded a manifest; constructing the updater reads nothing.
std::string AssetUpdater::localVersion() const { return impl_->local ? impl_->local->version : std::string(); }
std::string AssetUpdater::remoteVersion() const { return impl_->remote ? impl_->remote->version : std::string(); }

}  // namespace engine

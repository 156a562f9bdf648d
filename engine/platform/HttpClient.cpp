#include "engine/platform/HttpClient.h"

#include "core/Log.h"

#include <curl/curl.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool sameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

}  // namespace

std::string HttpResponse::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (sameNoCase(key, name)) {
            return value;
        }
    }
    return {};
}

struct HttpClient::Impl {
    struct Transfer {
        RequestId id = 0;
        HttpRequest request;
        Completion completion;
        std::optional<std::weak_ptr<void>> owner;
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        bool inMulti = false;
        bool tooLarge = false;
        int fileFd = -1;  // the ".part" file of a request that saves to a file
        bool fileFailed = false;
        HttpResponse response;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        std::string partPath() const { return request.saveTo + ".part"; }

        // Closes the ".part" file; keeps it only when asked to.
        void closeFile(bool keep) {
            if (fileFd < 0) {
                return;
            }
            ::close(fileFd);
            fileFd = -1;
            if (!keep) {
                ::unlink(partPath().c_str());
            }
        }

        ~Transfer() {
            closeFile(false);
            if (easy) {
                curl_easy_cleanup(easy);
            }
            if (headerList) {
                curl_slist_free_all(headerList);
            }
        }
    };

    CURLM* multi = nullptr;
    RequestId nextId = 1;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers;
    std::vector<RequestId> queued;  // sent, not yet handed to the transfer engine
    std::vector<Task> tasks;

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::size_t n = size * count;
        if (t->response.received + n > t->request.maxResponseBytes) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        if (t->fileFd >= 0) {
            const char* p = data;
            std::size_t left = n;
            while (left > 0) {
                ssize_t w = ::write(t->fileFd, p, left);
                if (w < 0 && errno == EINTR) {
                    continue;
                }
                if (w <= 0) {
                    t->fileFailed = true;
                    return 0;
                }
                p += w;
                left -= static_cast<std::size_t>(w);
            }
        } else {
            t->response.body.append(data, n);
        }
        t->response.received += n;
        return n;
    }

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::size_t n = size * count;
        std::string line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            t->response.headers.clear();  // a new answer (after a 100 Continue)
            // "HTTP/1.1 404 Not Found": the reason follows the second space.
            std::size_t first = line.find(' ');
            std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
            t->response.statusText = second == std::string::npos ? std::string() : trim(line.substr(second + 1));
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            t->response.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        }
        return n;
    }

    void setUp(Transfer& t) {
        t.easy = curl_easy_init();
        if (!t.easy) {
            return;
        }
        if (!t.request.saveTo.empty()) {
            t.fileFd = ::open(t.partPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        }
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, t.request.timeoutMs)));
        if (t.request.connectTimeoutMs > 0) {
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.request.connectTimeoutMs));
        }
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        if (t.request.method == HttpRequest::Method::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
            // No 100-continue round trip: the game's bodies are small.
            t.headerList = curl_slist_append(t.headerList, "Expect:");
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        for (const auto& [name, value] : t.request.headers) {
            std::string line = name + ": " + value;
            if (line.find_first_of("\r\n") != std::string::npos) {
                core::Log::warning("HttpClient: header " + name + " holds a line break; dropped");
                continue;
            }
            t.headerList = curl_slist_append(t.headerList, line.c_str());
        }
        if (t.headerList) {
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
        }
    }

    void finish(Transfer& t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.response.status = status;
        t.response.errorCode = static_cast<int>(code);
        if (!t.request.saveTo.empty()) {
            bool keep = code == CURLE_OK && status >= 200 && status < 300 && ::fsync(t.fileFd) == 0;
            t.closeFile(keep);
            if (keep && ::rename(t.partPath().c_str(), t.request.saveTo.c_str()) != 0) {
                ::unlink(t.partPath().c_str());
                t.response.completed = false;
                t.response.failure = HttpResponse::Failure::Other;
                t.response.errorCode = CURLE_WRITE_ERROR;
                t.response.error = "cannot save " + t.request.saveTo + ": " + std::strerror(errno);
                return;
            }
        }
        if (code == CURLE_OK) {
            t.response.completed = true;
            return;
        }
        t.response.completed = false;
        switch (code) {
        case CURLE_OPERATION_TIMEDOUT: t.response.failure = HttpResponse::Failure::TimedOut; break;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: t.response.failure = HttpResponse::Failure::CouldNotConnect; break;
        default:
            t.response.failure = t.tooLarge ? HttpResponse::Failure::TooLarge : HttpResponse::Failure::Other;
        }
        t.response.error = t.tooLarge    ? "answer larger than " + std::to_string(t.request.maxResponseBytes) + " bytes"
                           : t.fileFailed ? "cannot write " + t.partPath() + ": " + std::strerror(errno)
                           : t.errorBuffer[0] ? std::string(t.errorBuffer)
                                              : std::string(curl_easy_strerror(code));
    }

    void drop(Transfer& t) {
        if (t.inMulti) {
            curl_multi_remove_handle(multi, t.easy);
            t.inMulti = false;
        }
    }

    void deliver(Transfer& t) {
        if (t.owner && t.owner->expired()) {
            return;
        }
        if (!t.completion) {
            return;
        }
        try {
            t.completion(t.response);
        } catch (const std::exception& e) {
            core::Log::error(std::string("HttpClient: completion of ") + t.request.url + " threw: " + e.what());
        } catch (...) {
            core::Log::error("HttpClient: completion of " + t.request.url + " threw");
        }
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    globalInit();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [id, t] : impl_->transfers) {
        impl_->drop(*t);
    }
    impl_->transfers.clear();
    if (impl_->multi) {
        curl_multi_cleanup(impl_->multi);
    }
}

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

HttpClient::RequestId HttpClient::send(HttpRequest request, Completion completion) {
    auto t = std::make_unique<Impl::Transfer>();
    t->id = impl_->nextId++;
    t->request = std::move(request);
    t->completion = std::move(completion);
    RequestId id = t->id;
    impl_->setUp(*t);
    impl_->transfers.emplace(id, std::move(t));
    impl_->queued.push_back(id);
    return id;
}

HttpClient::RequestId HttpClient::send(HttpRequest request, std::weak_ptr<void> owner, Completion completion) {
    RequestId id = send(std::move(request), std::move(completion));
    impl_->transfers.at(id)->owner = std::move(owner);
    return id;
}

bool HttpClient::cancel(RequestId id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) {
        return false;
    }
    impl_->drop(*it->second);
    impl_->transfers.erase(it);
    impl_->queued.erase(std::remove(impl_->queued.begin(), impl_->queued.end(), id), impl_->queued.end());
    return true;
}

void HttpClient::cancelAll() {
    for (auto& [id, t] : impl_->transfers) {
        impl_->drop(*t);
    }
    impl_->transfers.clear();
    impl_->queued.clear();
}

void HttpClient::defer(Task task) { impl_->tasks.push_back(std::move(task)); }

std::size_t HttpClient::pending() const { return impl_->transfers.size(); }

std::optional<HttpClient::Progress> HttpClient::progress(RequestId id) const {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) {
        return std::nullopt;
    }
    const Impl::Transfer& t = *it->second;
    Progress p;
    p.received = t.response.received;
    curl_off_t length = -1;
    if (t.easy && curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0) {
        p.total = static_cast<std::uint64_t>(length);
    }
    return p;
}

void HttpClient::poll() {
    Impl& im = *impl_;
    std::vector<std::pair<RequestId, CURLcode>> results;

    std::vector<RequestId> starting;
    starting.swap(im.queued);
    for (RequestId id : starting) {
        auto it = im.transfers.find(id);
        if (it == im.transfers.end()) {
            continue;
        }
        Impl::Transfer& t = *it->second;
        bool noFile = !t.request.saveTo.empty() && t.fileFd < 0;
        if (noFile || !t.easy || !im.multi || curl_multi_add_handle(im.multi, t.easy) != CURLM_OK) {
            t.response.failure = HttpResponse::Failure::Other;
            t.response.errorCode = -1;
            t.response.error = noFile ? "cannot create " + t.partPath() : "cannot start the request";
            results.emplace_back(id, CURLE_FAILED_INIT);
            continue;
        }
        t.inMulti = true;
    }

    if (im.multi) {
        int running = 0;
        curl_multi_perform(im.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(im.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            Impl::Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (t) {
                im.finish(*t, msg->data.result);
                im.drop(*t);
                results.emplace_back(t->id, msg->data.result);
            }
        }
    }

    // Handlers may send, cancel or finish other requests: each finished one
    // is taken out of the table before its handler runs, and looked up anew.
    for (const auto& [id, code] : results) {
        auto it = im.transfers.find(id);
        if (it == im.transfers.end()) {
            continue;
        }
        std::unique_ptr<Impl::Transfer> t = std::move(it->second);
        im.transfers.erase(it);
        im.deliver(*t);
    }

    std::vector<Task> tasks;
    tasks.swap(im.tasks);
    for (Task& task : tasks) {
        try {
            task();
        } catch (const std::exception& e) {
            core::Log::error(std::string("HttpClient: deferred task threw: ") + e.what());
        } catch (...) {
            core::Log::error("HttpClient: deferred task threw");
        }
    }
}

}  // namespace engine

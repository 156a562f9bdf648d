#pragma once
// A small HTTP server on 127.0.0.1 for tests, on an ephemeral port and its
// own thread. Tests set routes at any time (before or while requests run);
// canned routes cover the usual cases: a fixed answer, a redirect, a slow
// answer, and an answer cut off in the middle of its body. Every request is
// counted per path. Handlers run on the server's thread.
//
// ClosedPort gives a loopback port on which nothing listens, for refused
// connections.

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace testsupport {

class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() {
        auto dispatch = [this](const httplib::Request& req, httplib::Response& res) {
            Handler handler;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++hits_[req.path];
                auto it = routes_.find(req.method + " " + req.path);
                if (it != routes_.end()) {
                    handler = it->second;
                }
            }
            if (handler) {
                handler(req, res);
            } else {
                res.status = 404;
                res.set_content("no route", "text/plain");
            }
        };
        server_.Get(R"(.*)", dispatch);
        server_.Post(R"(.*)", dispatch);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            throw std::runtime_error("LoopbackServer: cannot bind 127.0.0.1");
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void route(const std::string& method, const std::string& path, Handler handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[method + " " + path] = std::move(handler);
    }
    void get(const std::string& path, Handler handler) { route("GET", path, std::move(handler)); }
    void post(const std::string& path, Handler handler) { route("POST", path, std::move(handler)); }
    void remove(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_.erase("GET " + path);
        routes_.erase("POST " + path);
    }

    // A fixed answer for GET and POST.
    void serve(const std::string& path, std::string body, int status = 200,
               std::string contentType = "application/octet-stream") {
        Handler h = [body = std::move(body), status, contentType = std::move(contentType)](
                        const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, contentType.c_str());
        };
        get(path, h);
        post(path, h);
    }

    void redirect(const std::string& path, const std::string& location, int status = 302) {
        Handler h = [location, status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_header("Location", location);
            res.set_content("moved", "text/plain");
        };
        get(path, h);
        post(path, h);
    }

    // Answers after a delay; stopping the server cuts the wait short.
    void delayed(const std::string& path, std::chrono::milliseconds delay, std::string body) {
        Handler h = [this, delay, body = std::move(body)](const httplib::Request&, httplib::Response& res) {
            wait(delay);
            res.set_content(body, "application/octet-stream");
        };
        get(path, h);
        post(path, h);
    }

    // Announces the whole body's length, sends only its first `sent` bytes
    // and drops the connection: a server that stops mid-file.
    void cutOff(const std::string& path, std::string body, std::size_t sent) {
        get(path, [body = std::move(body), sent](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset < sent) {
                                             sink.write(body.data() + offset, sent - offset);
                                         }
                                         return false;
                                     });
        });
    }

    // Sends the body in chunks with a pause after each, announcing its whole
    // length first: a slow download whose progress can be watched.
    void trickle(const std::string& path, std::string body, std::size_t chunk, std::chrono::milliseconds pause) {
        get(path, [this, body = std::move(body), chunk, pause](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [this, body, chunk, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         std::size_t n = std::min(chunk, body.size() - offset);
                                         sink.write(body.data() + offset, n);
                                         wait(pause);
                                         return !stopping();
                                     });
        });
    }

    int hits(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

    // For handlers: sleeps up to `d`, returning early when the server stops.
    void wait(std::chrono::milliseconds d) {
        std::unique_lock<std::mutex> lock(mutex_);
        stopCv_.wait_for(lock, d, [this] { return stopping_; });
    }

    bool stopping() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return stopping_;
    }

    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                return;
            }
            stopping_ = true;
        }
        stopCv_.notify_all();
        server_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    std::map<std::string, Handler> routes_;
    std::map<std::string, int> hits_;
};

// A loopback port held bound but not listening: connecting to it is refused
// at once, and no other test can take it meanwhile.
class ClosedPort {
public:
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            throw std::runtime_error("ClosedPort: cannot bind");
        }
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~ClosedPort() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace testsupport

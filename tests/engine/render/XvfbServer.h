#pragma once
// A private X server for tests that need a real window. It runs on the
// first free display number, listening on its local socket only, and is
// ended with the fixture that started it.

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <cstdlib>
#include <memory>
#include <string>

extern char** environ;

namespace render_test {

// SDL opens the X libraries (and what they pull in) itself and closes them
// when video stops, which leaves LeakSanitizer with nameless frames for what
// they keep for the process's life. Holding every library loaded so far open
// keeps those frames named, so the suppressions for system libraries apply.
// Call it once the window is open.
inline void pinLoadedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos || line.find(".so", slash) == std::string::npos) continue;
        dlopen(line.substr(slash).c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

class XvfbServer {
public:
    // Null when Xvfb is not installed or no display could be started;
    // `why` says which.
    static std::unique_ptr<XvfbServer> start(std::string& why) {
        const std::string binary = find("Xvfb");
        if (binary.empty()) {
            why = "Xvfb is not installed (apt-get install xvfb)";
            return nullptr;
        }
        // The server picks the first free display itself and reports it on a
        // pipe once it accepts clients, so parallel tests never share or race
        // for a display.
        int fds[2];
        if (pipe(fds) != 0) {
            why = "cannot make a pipe";
            return nullptr;
        }
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::string writeFd = std::to_string(fds[1]);
        const char* argv[] = {binary.c_str(), "-displayfd", writeFd.c_str(), "-nolisten", "tcp", "-screen", "0",
                              "1280x800x24", "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            why = "cannot start Xvfb";
            return nullptr;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 20000) > 0) {
            char buf[16];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<std::size_t>(n));
            if (number.find('\n') != std::string::npos) break;
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
        if (number.empty()) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            why = "Xvfb did not start";
            return nullptr;
        }
        return std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + number));
    }

    ~XvfbServer() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

    const std::string& display() const { return display_; }

private:
    XvfbServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}

    static std::string find(const std::string& program) {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        std::size_t start = 0;
        while (start <= dirs.size()) {
            std::size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            const std::string candidate = dirs.substr(start, end - start) + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
            start = end + 1;
        }
        return {};
    }

    pid_t pid_;
    std::string display_;
};

}  // namespace render_test

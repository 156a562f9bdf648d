#pragma once
// A private X server for tests that need a real window. It runs on the
// first display number with no lock file, listening on its local socket only,
// and is ended with the fixture that started it.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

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
        for (int display = 90 + static_cast<int>(getpid() % 50); display < 400; ++display) {
            const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
            if (exists(lock) || exists(socket)) continue;
            const std::string name = ":" + std::to_string(display);
            const char* argv[] = {binary.c_str(), name.c_str(), "-nolisten", "tcp", "-screen", "0",
                                  "1280x800x24", "-noreset", nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr,
                                       const_cast<char* const*>(argv), environ);
            posix_spawn_file_actions_destroy(&actions);
            if (rc != 0) {
                why = "cannot start Xvfb";
                return nullptr;
            }
            // Ready once its socket exists; a server that exits lost the
            // display to someone else, so try the next one.
            for (int i = 0; i < 200; ++i) {
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    pid = 0;
                    break;
                }
                if (exists(socket)) {
                    return std::unique_ptr<XvfbServer>(new XvfbServer(pid, name));
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (pid != 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
        why = "no free X display could be started";
        return nullptr;
    }

    ~XvfbServer() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

    const std::string& display() const { return display_; }

private:
    XvfbServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}

    static bool exists(const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }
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

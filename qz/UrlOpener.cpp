#include "qz/UrlOpener.h"

#include "core/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace qz {

namespace {

std::mutex& launcherMutex() {
    static std::mutex m;
    return m;
}

UrlOpener::Launcher& launcherSlot() {
    static UrlOpener::Launcher launcher;
    return launcher;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// What a refused address looks like in the log: control characters shown as
// escapes so an address cannot forge log lines, long ones cut short.
std::string printable(std::string_view url) {
    std::string out;
    for (unsigned char c : url.substr(0, 200)) {
        if (c < 0x20 || c == 0x7f) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

}  // namespace

bool UrlOpener::isOpenableUrl(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // A host must follow the scheme: "http:///etc/passwd" and "http://" are not addresses.
    std::string_view authority = url.substr(rest);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    const auto at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);
    return !authority.empty() && authority.front() != ':';
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenableUrl(url)) {
        core::Log::warning("UrlOpener: refused to open \"" + printable(url) +
                           "\": only http and https addresses are opened");
        return false;
    }
    Launcher launcher;
    {
        std::lock_guard<std::mutex> lock(launcherMutex());
        launcher = launcherSlot();
    }
    const bool ok = launcher ? launcher(url) : systemLaunch(url);
    if (!ok) core::Log::warning("UrlOpener: could not open \"" + url + "\"");
    return ok;
}

void UrlOpener::setLauncher(Launcher launcher) {
    std::lock_guard<std::mutex> lock(launcherMutex());
    launcherSlot() = std::move(launcher);
}

bool UrlOpener::systemLaunch(const std::string& url) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // posix_spawn is fork and exec in one step, without the hazards of
    // forking a process that runs other threads.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        core::Log::warning(std::string("UrlOpener: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // The opener hands the address to the browser and ends; reap it so no
    // zombie is left behind.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace qz

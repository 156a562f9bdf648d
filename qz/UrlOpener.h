#pragma once
// Opens web addresses with the desktop's opener (xdg-open).
//
// Only absolute http and https addresses with a host are opened; anything
// else (other schemes, file paths, text with spaces or control characters)
// is refused with a log line, so nothing handed to us can make the opener
// run a program or open a local file. The address is passed to the opener as
// one argument of an argument vector, never through a shell.
//
// The opener is replaceable (tests install one that only records), so no test
// ever starts a real program.

#include <functional>
#include <string>
#include <string_view>

namespace qz {

class UrlOpener {
public:
    // Called with an address that passed the check; returns whether it could
    // be handed over.
    using Launcher = std::function<bool(const std::string& url)>;

    // True for an absolute http or https address with a host and no spaces
    // or control characters.
    static bool isOpenableUrl(std::string_view url);

    // Checks the address, then hands it to the launcher. False (logged) when
    // refused or when the launcher fails.
    static bool open(const std::string& url);

    // Replaces the launcher; an empty one restores the system launcher.
    static void setLauncher(Launcher launcher);

    // Starts "xdg-open <url>" detached from the game, its output discarded;
    // the child is reaped in the background.
    static bool systemLaunch(const std::string& url);
};

}  // namespace qz

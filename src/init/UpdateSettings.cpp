#include "init/UpdateSettings.h"

#include "app/game/CommonDefine.h"
#include "config/Settings.h"

#include <cctype>

namespace app {

UpdateSettings UpdateSettings::fromSettings() {
    UpdateSettings s;
    const auto& settings = Settings::instance();
    s.platform = settings.platform();
    s.updateUrl = settings.getString("GAME_UPDATE_URL", s.updateUrl);
    if (auto store = CommonDefine::STORE_URL()) {
        s.storeUrl = *store;
    }
    return s;
}

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool UpdateSettings::isAcceptableAddress(std::string_view url) {
    if (startsWithNoCase(url, "https://")) {
        return url.size() > 8;
    }
    if (!startsWithNoCase(url, "http://")) {
        return false;
    }
    std::string_view rest = url.substr(7);
    std::string_view host;
    if (!rest.empty() && rest.front() == '[') {
        auto close = rest.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        host = rest.substr(0, close + 1);
        rest = rest.substr(close + 1);
    } else {
        auto end = rest.find_first_of(":/?#");
        host = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    // Nothing but a port or a path may follow the host: "http://127.0.0.1@evil"
    // names another host.
    if (!rest.empty() && rest.front() != ':' && rest.front() != '/') {
        return false;
    }
    if (rest.find('@') != std::string_view::npos) {
        auto slash = rest.find('/');
        if (slash == std::string_view::npos || rest.find('@') < slash) {
            return false;
        }
    }
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

} // namespace app

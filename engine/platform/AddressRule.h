#pragma once
// Which addresses the downloaders (the resource updater, the machine package
// downloader) may fetch from. What they fetch replaces the game's own data,
// so it must come over https (peers verified); plain http is allowed only to
// the loopback host, where tests and local play serve files.
//
// One rule for every address they fetch, whatever its source: a setting, the
// packaged manifest, a stored or downloaded manifest.

#include <string_view>

namespace engine {

class AddressRule {
public:
    // https with a host; http only to 127.0.0.1, [::1] or localhost, without
    // user information (which would name another host). No spaces or control
    // characters anywhere.
    static bool allows(std::string_view url);
};

}  // namespace engine

#pragma once
// What the start-up update needs to know about the build and the player's
// device, taken from the game's settings:
//
//   platform         only "ios" and "android" update at start
//   GAME_UPDATE_URL  base address of the update server: the remote manifests
//                    and the files named in "res/project.manifest" are looked
//                    up under it; empty keeps the manifest's own addresses
//   STORE_URL        the store page opened when a newer app is required
//                    (through CommonDefine)
//
// Every address the update fetches (this one, and those the manifests name)
// must be https, except on the loopback host, where tests and local play
// serve plain http (engine::AddressRule).

#include <string>
#include <string_view>

namespace engine {
class HttpClient;
}

namespace app {

struct UpdateSettings {
    std::string platform = "linux";
    std::string updateUrl = "https://update.vantorel.example/res/";
    std::string storeUrl = "https://store.vantorel.example/app/vantorel";
    // This build, compared with a manifest's minAppVersion.
    std::string appVersion = "1.0.1";
    // Rounds fetched again on their own after a failed update, and the pause
    // before the first of them (doubled for each further round). After the
    // last one the player is asked.
    int retryLimit = 3;
    double retryPause = 1.0;
    // Bounds on the network, in seconds, so a server that hangs fails the
    // check in seconds rather than minutes: connecting; each exchange of the
    // check (the version file, the manifest); each file of an update.
    double connectTimeout = 5.0;
    double checkTimeout = 10.0;
    double fileTimeout = 60.0;
    // The client the updater uses; the process-wide one when null.
    engine::HttpClient* http = nullptr;

    // From the game's settings, each value falling back to the default above.
    static UpdateSettings fromSettings();

    bool updatesAtStart() const { return isPhonePlatform(platform); }
    static bool isPhonePlatform(std::string_view platform) { return platform == "ios" || platform == "android"; }
    // https anywhere; http only to 127.0.0.1, ::1 or localhost.
    static bool isAcceptableAddress(std::string_view url);
};

} // namespace app

#pragma once
// A picture from a web address (avatars of the player and of friends).
//
// createWithFileUrl shows the placeholder at once and fetches the picture
// (http and https only) in the background; when a PNG or JPEG has arrived it
// is kept in the writable folder and shown in place of the placeholder. A
// picture already fetched in this run is shown at once, without a fetch.
//
// Whenever a fetch ends, "Notify_Avatar_Complete" is raised on a later frame:
// when the picture has loaded, and also when it could not be (a refused
// address, a network failure, an answer that is not a picture), in which case
// the placeholder stays. Screens wait for this event under a waiting lock
// without a time-out, so a picture that never comes must still end the wait.
// A widget that is gone before its fetch ends raises nothing.

#include "engine/ui/ImageView.h"

#include <memory>
#include <string>

namespace engine {
class HttpClient;
}

namespace qz {

class NetImageView : public engine::ImageView {
public:
    enum class State { Loading, Loaded, Failed };

    // Fetches with the game's shared HTTP client (polled by the main loop) or
    // with `client`.
    static std::shared_ptr<NetImageView> createWithFileUrl(const std::string& url);
    static std::shared_ptr<NetImageView> createWithFileUrl(const std::string& url, engine::HttpClient& client);

    // The picture shown until (or instead of) the fetched one.
    static void setPlaceholder(std::string picture);
    static const std::string& getPlaceholder();
    // Forgets the pictures fetched in this run (tests).
    static void clearCache();

    std::string kindName() const override { return "NetImageView"; }
    const std::string& getUrl() const { return url_; }
    State getState() const { return state_; }

private:
    void fetch(engine::HttpClient& client);
    void finish(State state, const std::string& file);

    std::string url_;
    State state_ = State::Loading;
};

}  // namespace qz

#pragma once
// Sprite frames by frame name, fed from ".plist" atlases.
//
// An atlas loaded as resident is remembered: unloading everything drops its
// frames too, but reloadAllResident() brings every resident atlas back, which
// is how a frame that went missing is restored without knowing its atlas.
// When two atlases name the same frame, the one loaded last wins.

#include "engine/asset/SpriteFrame.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    static void reset();

    // Loads the atlas unless it is loaded already. False (logged) when the
    // file is missing or not a valid atlas; nothing is added then.
    bool addSpriteFramesWithFile(std::string_view plist, bool resident = false);
    // Reads the atlas again, replacing the frames it gave before.
    bool reloadSpriteFramesWithFile(std::string_view plist);
    // Reloads every atlas ever loaded as resident; returns how many loaded.
    std::size_t reloadAllResident();
    // Drops every frame and atlas. The resident list is kept.
    void removeSpriteFrames();
    // Drops one atlas's frames.
    bool removeSpriteFramesFromFile(std::string_view plist);

    std::shared_ptr<const SpriteFrame> getSpriteFrameByName(std::string_view name) const;
    bool isAtlasLoaded(std::string_view plist) const { return atlases_.count(std::string(plist)) != 0; }
    const std::set<std::string>& residentAtlases() const { return resident_; }
    std::size_t frameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    bool load(const std::string& plist);
    void dropAtlasFrames(const std::string& plist);

    std::map<std::string, std::shared_ptr<const SpriteFrame>, std::less<>> frames_;
    std::map<std::string, std::vector<std::string>> atlases_;  // atlas -> its frame names
    std::set<std::string> resident_;
};

}  // namespace engine

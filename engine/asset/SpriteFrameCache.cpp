/*
 * Keeps two maps in step: frames by name, and for each atlas the names it supplied. Loads and
 * reloads both go through load(), which reads and parses before it touches either map, so a failed
 * reload leaves the old frames in place. Frames are handed out as shared pointers, so a holder
 * keeps its frame after the cache drops it.
 */
#include "engine/asset/SpriteFrameCache.h"

#include "core/Log.h"
#include "engine/asset/AtlasReader.h"
#include "engine/asset/FileUtils.h"

namespace engine {

namespace {
std::unique_ptr<SpriteFrameCache>& slot() {
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    auto& p = slot();
    if (!p) p.reset(new SpriteFrameCache());
    return *p;
}

// Replaces the whole object, resident list included, so a reference taken from instance() earlier
// dangles.
void SpriteFrameCache::reset() { slot().reset(new SpriteFrameCache()); }

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist, bool resident) {
    std::string name(plist);
    // Marked before the load and even if it fails, so reloadAllResident() will try this atlas
    // again.
    if (resident) resident_.insert(name);
    if (atlases_.count(name)) return true;
    return load(name);
}

bool SpriteFrameCache::reloadSpriteFramesWithFile(std::string_view plist) { return load(std::string(plist)); }

std::size_t SpriteFrameCache::reloadAllResident() {
    std::size_t loaded = 0;
    for (const auto& plist : resident_) loaded += load(plist) ? 1 : 0;
    return loaded;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    atlases_.clear();
}

bool SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plist) {
    std::string name(plist);
    if (!atlases_.count(name)) return false;
    // Must run before the erase, since it finds the frame names through the atlases_ entry.
    dropAtlasFrames(name);
    atlases_.erase(name);
    return true;
}

void SpriteFrameCache::dropAtlasFrames(const std::string& plist) {
    auto it = atlases_.find(plist);
    if (it == atlases_.end()) return;
    for (const auto& frameName : it->second) {
        auto f = frames_.find(frameName);
        // A later atlas may have taken the name over; leave its frame alone.
        if (f != frames_.end() && f->second->atlas == plist) frames_.erase(f);
    }
}

bool SpriteFrameCache::load(const std::string& plist) {
    auto bytes = FileUtils::instance().getContents(plist);
    if (!bytes) {
        core::Log::error("SpriteFrameCache: cannot read atlas " + plist);
        return false;
    }
    Atlas atlas;
    std::string error;
    if (!AtlasReader::parse(*bytes, plist, atlas, error)) {
        core::Log::error("SpriteFrameCache: bad atlas " + plist + ": " + error);
        return false;
    }
    // Clears names the new version no longer has: if the atlas went from a, b to b, c, then a
    // disappears here.
    dropAtlasFrames(plist);
    std::vector<std::string> names;
    names.reserve(atlas.frames.size());
    for (auto& f : atlas.frames) {
        // Copied before the move below empties f.
        names.push_back(f.name);
        auto shared = std::make_shared<const SpriteFrame>(std::move(f));
        frames_[shared->name] = std::move(shared);
    }
    atlases_[plist] = std::move(names);
    return true;
}

std::shared_ptr<const SpriteFrame> SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

}  // namespace engine

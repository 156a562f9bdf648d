/*
 * Loads a batch of atlases, layouts and sounds spread over frames, so that a screen can show
 * progress. The load calls only queue; start moves the queue into the batch and adds a frame
 * poller, whose step loads some entries, reports the percentage and ends the batch. Names that
 * loaded are recorded in sets, and unloadAllRes uses the atlas set to decide what to remove.
 * Handlers run inside step and may call back into this object, so its state is read again after a
 * report.
 */
#include "qz/ResLoad.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutReader.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Director.h"

#include <exception>
#include <memory>

namespace qz {

namespace {

std::unique_ptr<ResLoad>& slot() {
    static std::unique_ptr<ResLoad> instance;
    return instance;
}

}  // namespace

ResLoad& ResLoad::getInstance() {
    auto& p = slot();
    if (!p) p.reset(new ResLoad());
    return *p;
}

void ResLoad::reset() {
    // The poller looks up the instance each time it runs, so left in place it would go on to step
    // the new object.
    engine::Director::getInstance().removeFramePoller(kPollerName);
    slot().reset(new ResLoad());
}

void ResLoad::loadSpriteFrame(const std::string& atlas, bool resident) {
    queue_.push_back({Kind::Atlas, atlas, resident});
}

void ResLoad::loadCSB(const std::string& layout) { queue_.push_back({Kind::Layout, layout, false}); }

void ResLoad::loadAudio(const std::string& file) { queue_.push_back({Kind::Audio, file, false}); }

void ResLoad::start() {
    auto& director = engine::Director::getInstance();
    // Starting again during a run extends the same batch and keeps done_, so the percentage can
    // drop: 2 of 4 is 50, and with 4 more entries 2 of 8 is 25.
    for (auto& e : queue_) batch_.push_back(std::move(e));
    queue_.clear();
    if (!running_) {
        running_ = true;
        done_ = 0;
        startFrame_ = director.getTotalFrames();
    }
    director.addFramePoller(kPollerName, [] { getInstance().step(); });
}

void ResLoad::step() {
    if (!running_) {
        stopPolling();
        return;
    }
    // Never in the frame that started the batch.
    if (engine::Director::getInstance().getTotalFrames() <= startFrame_) return;

    for (std::size_t n = 0; n < itemsPerFrame_ && done_ < batch_.size(); ++n) {
        // A copy, so the entry stays valid even if batch_ changes while it loads.
        Entry entry = batch_[done_];
        loadEntry(entry);
        // Failed entries count as done too, so a missing file does not hold up the batch.
        ++done_;
    }
    // Starting with nothing queued still reports 100 and finishes on a later frame; 3 of 8 entries
    // gives 37.5.
    const double percent = batch_.empty() ? 100.0 : 100.0 * static_cast<double>(done_) / static_cast<double>(batch_.size());
    report(percent);
    // A handler may have abandoned the batch (unloadAllRes) or grown it.
    if (running_ && done_ >= batch_.size()) finish();
}

void ResLoad::loadEntry(const Entry& entry) {
    auto& files = engine::FileUtils::instance();
    switch (entry.kind) {
        case Kind::Atlas:
            // The cache logs a missing or broken atlas itself.
            if (engine::SpriteFrameCache::instance().addSpriteFramesWithFile(entry.name, entry.resident)) {
                atlases_.insert(entry.name);
            }
            break;
        case Kind::Layout:
            // Read and checked now, kept by the reader for the build later.
            if (engine::LayoutReader::instance().loadFile(entry.name)) {
                // Recorded under the completed name, so a layout requested with and without its
                // extension is listed once.
                layouts_.insert(engine::LayoutReader::withDefaultExtension(entry.name));
            } else {
                core::Log::error("ResLoad: layout not loaded: " + entry.name);
            }
            break;
        case Kind::Audio:
            // Sounds are only checked for existence here; nothing is read or decoded.
            if (files.isFileExist(entry.name)) {
                audio_.insert(entry.name);
            } else {
                core::Log::error("ResLoad: sound not found: " + entry.name);
            }
            break;
    }
}

void ResLoad::report(double percent) {
    // The copy lets a handler replace loadHandler_ while it is running.
    LoadHandler handler = loadHandler_;
    if (!handler) return;
    try {
        handler(percent);
    } catch (const std::exception& e) {
        core::Log::error(std::string("ResLoad: load handler failed: ") + e.what());
    } catch (...) {
        core::Log::error("ResLoad: load handler failed");
    }
}

void ResLoad::finish() {
    // The state is cleared and the poller removed before the handler runs, so that the handler can
    // start a new batch. Clearing afterwards would wipe out that batch and its poller.
    running_ = false;
    batch_.clear();
    done_ = 0;
    stopPolling();
    FinishHandler handler = finishHandler_;
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& e) {
        core::Log::error(std::string("ResLoad: finish handler failed: ") + e.what());
    } catch (...) {
        core::Log::error("ResLoad: finish handler failed");
    }
}

void ResLoad::stopPolling() { engine::Director::getInstance().removeFramePoller(kPollerName); }

bool ResLoad::reloadPlist(const std::string& atlas) {
    const bool ok = engine::SpriteFrameCache::instance().reloadSpriteFramesWithFile(atlas);
    if (ok) atlases_.insert(atlas);
    return ok;
}

std::size_t ResLoad::reloadAllPlist() {
    auto& cache = engine::SpriteFrameCache::instance();
    const std::size_t n = cache.reloadAllResident();
    // Resident atlases now in the cache are added to the record, so that a later unloadAllRes
    // removes them as well.
    for (const auto& atlas : cache.residentAtlases()) {
        if (cache.isAtlasLoaded(atlas)) atlases_.insert(atlas);
    }
    return n;
}

bool ResLoad::unloadSpriteFrame(const std::string& atlas) {
    // The name leaves the record whether or not the cache had the atlas.
    atlases_.erase(atlas);
    return engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(atlas);
}

void ResLoad::unloadAllRes() {
    auto& cache = engine::SpriteFrameCache::instance();
    for (const auto& atlas : atlases_) cache.removeSpriteFramesFromFile(atlas);
    atlases_.clear();
    // The reader keeps every layout it has read; a scene that frees all lets
    // the next one read what it needs again.
    engine::LayoutReader::instance().clearCache();
    layouts_.clear();
    audio_.clear();
    if (running_) core::Log::info("ResLoad: loading abandoned by unloadAllRes");
    // Entries still queued are dropped along with the batch, while both handlers stay installed
    // for the next start.
    running_ = false;
    queue_.clear();
    batch_.clear();
    done_ = 0;
    stopPolling();
}

}  // namespace qz

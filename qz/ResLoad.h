#pragma once
// Preloads a batch of resources over several frames and reports how far it
// has come.
//
// loadSpriteFrame, loadCSB and loadAudio only queue; start() begins loading
// on the next frame, at the native answer step (a Director frame poller).
// Each frame loads a few entries (setItemsPerFrame, 1 by default) and then
// calls the load handler with the share done, 0 to 100. When every entry is
// loaded the finish handler is called, once, in the frame of the last
// report. An empty queue reports 100 and finishes on the next frame all the
// same: callers wait for the finish, never for a count.
//
// A missing or broken file is logged and counted as loaded, so the batch
// always finishes. Entries queued (and start called) while a batch runs join
// it; the share is then of the grown batch. There is one load handler and one
// finish handler: a later setter replaces the earlier one, also while a batch
// runs, and an empty handler detaches it. Handlers that throw are logged.
//
// Atlases are registered with the sprite-frame cache, resident ones in its
// resident list; layouts are read and checked into the layout reader's cache.
// Sounds are checked to resolve through the search paths; the audio backend
// reads them when they are played.
// unloadAllRes drops every atlas this loader loaded (resident atlases stay
// known, so reloadAllPlist brings them back) and the layout reader's kept
// files, forgets the rest and abandons a running batch without calling its
// finish handler.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qz {

class ResLoad {
public:
    using LoadHandler = std::function<void(double percent)>;
    using FinishHandler = std::function<void()>;

    static ResLoad& getInstance();
    static void reset();

    static constexpr const char* kPollerName = "qz.ResLoad";

    void loadSpriteFrame(const std::string& atlas, bool resident);
    void loadCSB(const std::string& layout);
    void loadAudio(const std::string& file);
    void start();

    void setLoadHandler(LoadHandler handler) { loadHandler_ = std::move(handler); }
    void setLoadFinishHandler(FinishHandler handler) { finishHandler_ = std::move(handler); }
    void setItemsPerFrame(std::size_t n) { itemsPerFrame_ = n == 0 ? 1 : n; }

    // Read the atlas again now; its frames can be used on return.
    bool reloadPlist(const std::string& atlas);
    // Reads every resident atlas again now; returns how many loaded.
    std::size_t reloadAllPlist();
    bool unloadSpriteFrame(const std::string& atlas);
    void unloadAllRes();

    bool isLoading() const { return running_; }
    std::size_t queued() const { return queue_.size(); }
    const std::set<std::string>& loadedLayouts() const { return layouts_; }
    const std::set<std::string>& loadedAudio() const { return audio_; }

private:
    ResLoad() = default;
    enum class Kind { Atlas, Layout, Audio };
    struct Entry {
        Kind kind;
        std::string name;
        bool resident = false;
    };

    void step();
    void loadEntry(const Entry& entry);
    void stopPolling();
    void report(double percent);
    void finish();

    std::vector<Entry> queue_;     // not yet started
    std::vector<Entry> batch_;     // the running batch
    std::size_t done_ = 0;
    bool running_ = false;
    std::uint64_t startFrame_ = 0;
    std::size_t itemsPerFrame_ = 1;

    LoadHandler loadHandler_;
    FinishHandler finishHandler_;

    std::set<std::string> atlases_;
    std::set<std::string> layouts_;
    std::set<std::string> audio_;
};

}  // namespace qz

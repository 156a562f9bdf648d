/*
 * Stores listeners in a map from event name to entries keyed by a number, and calls them
 * synchronously in key order. One counter serves all names, and its value as text is the handle
 * that later removes the listener. A dispatch lists the numbers first and then looks up each one
 * again at its turn, so listeners may register, remove or dispatch while it runs. A reset starts
 * the counter again, and the generation number tells a running dispatch that its list is out of
 * date.
 */
#include "app/framework/util/NotificationCenter.h"

#include "app/base/Debug.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace app {

namespace {

bool parseHandle(std::string_view handle, std::uint64_t& out) {
    if (handle.empty()) {
        return false;
    }
    auto res = std::from_chars(handle.data(), handle.data() + handle.size(), out);
    // The whole text must be a number: "12x" reads 12 but stops before the x, so it is refused.
    return res.ec == std::errc() && res.ptr == handle.data() + handle.size();
}

} // namespace

NotificationCenter::NotificationCenter() {
    init_();
}

void NotificationCenter::init_() {
    listeners_.clear();
    nextListenerHandleIndex_ = 0;
}

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return instance;
}

std::string NotificationCenter::on(std::string_view name, Listener listener, std::string_view tag) {
    return addEventListener(name, std::move(listener), tag);
}

std::string NotificationCenter::addEventListener(std::string_view name, Listener listener,
                                                 std::string_view tag) {
    if (name.empty()) {
        throw std::invalid_argument("NotificationCenter:addEventListener() - invalid eventName");
    }
    if (!listener) {
        throw std::invalid_argument("NotificationCenter:addEventListener() - invalid listener");
    }
    auto it = listeners_.find(name);
    if (it == listeners_.end()) {
        // The lookup takes the view as it is; a string for the key is built only for a name not
        // yet in the map.
        it = listeners_.emplace(std::string(name), Entries{}).first;
    }
    std::uint64_t index = ++nextListenerHandleIndex_;
    it->second.emplace(index, Entry{std::make_shared<const Listener>(std::move(listener)), std::string(tag)});
    return std::to_string(index);
}

void NotificationCenter::dispatchEvent(const core::Value& event) {
    core::Value name = event.get("name");
    if (!name.isString() || name.asString().empty()) {
        Debug::logError("NotificationCenter:dispatchEvent() - invalid eventName %s", name);
        return;
    }
    dispatchEvent(name.asString(), event.get("data"));
}

void NotificationCenter::dispatchEvent(std::string_view name, const core::Value& data) {
    auto it = listeners_.find(name);
    if (it == listeners_.end() || it->second.empty()) {
        return;
    }
    // Who is called is fixed now: later registrations wait for the next
    // dispatch. Whether each is still registered is checked at its turn.
    std::vector<std::uint64_t> order;
    order.reserve(it->second.size());
    for (const auto& [index, entry] : it->second) {
        order.push_back(index);
    }
    // A copy, because the view may refer to text that a listener frees or changes while the loop
    // runs.
    const std::string eventName(name);
    // One value for every listener; copying a Value shares its tables.
    const core::Value shared = data;
    const std::uint64_t generation = generation_;

    for (std::uint64_t index : order) {
        // After a reset the counter starts again, so a listener registered since could carry
        // number 2 while 2 is still in this list.
        if (generation != generation_) {
            return;
        }
        // Looked up anew each time, as the previous call may have erased the name and left an
        // earlier iterator dangling.
        auto named = listeners_.find(eventName);
        if (named == listeners_.end()) {
            return; // the whole name was removed, and with it everyone left
        }
        auto entry = named->second.find(index);
        if (entry == named->second.end()) {
            continue;
        }
        // Held for the call: a listener may remove itself while it runs.
        std::shared_ptr<const Listener> listener = entry->second.listener;
        try {
            (*listener)(eventName, shared);
        } catch (const std::exception& e) {
            Debug::logError("NotificationCenter: listener %d of %q failed: %s", index, eventName, e.what());
        } catch (...) {
            Debug::logError("NotificationCenter: listener %d of %q failed", index, eventName);
        }
    }
}

void NotificationCenter::removeEventListener(std::string_view handle) {
    std::uint64_t index = 0;
    if (!parseHandle(handle, index)) {
        return;
    }
    // A number is used under one name only, so the search ends at the first hit. The name stays in
    // the map even when its entries run out, which is why hasEventListener also tests for empty.
    for (auto& [name, entries] : listeners_) {
        if (entries.erase(index) > 0) {
            return;
        }
    }
}

void NotificationCenter::removeEventListenersByTag(std::string_view tag) {
    for (auto& [name, entries] : listeners_) {
        std::erase_if(entries, [&](const auto& item) { return item.second.tag == tag; });
    }
}

void NotificationCenter::removeEventListenersByEvent(std::string_view name) {
    auto it = listeners_.find(name);
    if (it != listeners_.end()) {
        listeners_.erase(it);
    }
}

void NotificationCenter::removeAllEventListeners() {
    // The counter and the generation stay as they are, so old handles are not given out again, and
    // a running dispatch finds none of its numbers left.
    listeners_.clear();
}

bool NotificationCenter::hasEventListener(std::string_view name) const {
    auto it = listeners_.find(name);
    return it != listeners_.end() && !it->second.empty();
}

void NotificationCenter::dumpAllEventListeners() const {
    Debug::log("---- NotificationCenter:dumpAllEventListeners() ----");
    for (const auto& [name, entries] : listeners_) {
        Debug::log("-- event: %s", name);
        for (const auto& [index, entry] : entries) {
            Debug::log("--     handle: %d, tag: %q", index, entry.tag);
        }
    }
}

void NotificationCenter::reset() {
    // Never set back, not even by init_, so each reset can be told from the one before.
    ++generation_;
    init_();
}

} // namespace app

#pragma once
// The event bus: a sender dispatches a named event with a data value and
// every listener registered for that name is called at once, on the
// sender's stack.
//
// What listeners may rely on:
// - Listeners of one event are called in the order they were registered.
// - A listener removed during a dispatch (by handle, tag, name or all, by
//   itself or another listener) before its turn is not called.
// - A listener registered during a dispatch is not called by it; it takes
//   part from the next dispatch of that name on.
// - A listener may dispatch from inside; the inner dispatch runs to its end
//   before the outer one goes on. The rules above hold at every depth.
// - Every listener of one dispatch gets the same data value: records and
//   lists are shared, so a change one listener makes is seen by the next.
// - A listener that throws is logged and the dispatch goes on; nothing can
//   end a dispatch early.
//
// Handles are the decimal texts "1", "2", ... of a counter that only grows,
// so a handle is never reused while the bus lives. A tag groups listeners
// (modules tag theirs with their class name) for removal together.
//
// One thread: every call happens on the main thread.

#include "core/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace app {

class NotificationCenter {
public:
    using Listener = std::function<void(const std::string& name, const core::Value& data)>;

    NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The bus of the whole run.
    static NotificationCenter& getInstance();

    // Registers `listener` for `name` and returns its handle. Throws
    // std::invalid_argument with "NotificationCenter:addEventListener() -
    // invalid eventName" for an empty name, and with "... - invalid listener"
    // for an empty listener.
    std::string on(std::string_view name, Listener listener, std::string_view tag = "");
    std::string addEventListener(std::string_view name, Listener listener, std::string_view tag = "");

    // An event as a record {name, data}; one whose name is not a non-empty
    // text is logged and dropped.
    void dispatchEvent(const core::Value& event);
    void dispatchEvent(std::string_view name, const core::Value& data = {});
    void dispatchEvent(const char* name, const core::Value& data = {}) {
        dispatchEvent(std::string_view(name ? name : ""), data);
    }
    void dispatchEvent(const std::string& name, const core::Value& data = {}) {
        dispatchEvent(std::string_view(name), data);
    }

    // Removing what is not there does nothing.
    void removeEventListener(std::string_view handle);
    void removeEventListenersByTag(std::string_view tag);
    void removeEventListenersByEvent(std::string_view name);
    void removeAllEventListeners();

    // Bumped by every reset; owned subscriptions compare it before removing.
    std::uint64_t generation() const { return generation_; }

    // At least one listener for the name (false for a name never registered).
    bool hasEventListener(std::string_view name) const;
    // Logs every name with its listeners' handles and tags.
    void dumpAllEventListeners() const;

    // Back to the state of a fresh bus, counter included (tests and a full
    // restart of the services). A dispatch under way calls nobody further.
    void reset();

private:
    struct Entry {
        std::shared_ptr<const Listener> listener;
        std::string tag;
    };
    // Keyed by the handle's number, so iteration is registration order.
    using Entries = std::map<std::uint64_t, Entry>;

    void init_();

    std::map<std::string, Entries, std::less<>> listeners_;
    std::uint64_t nextListenerHandleIndex_ = 0;
    // Bumped by reset(), so a dispatch that outlives the bus's contents
    // cannot reach listeners registered afterwards under reused handles.
    std::uint64_t generation_ = 0;
};

} // namespace app

#pragma once
// A small multicast of callbacks, called in the order they were added.
// Functions are callback Values (compared by identity); an entry may carry a
// scope, which is then handed to the function as its first argument.

#include "core/Value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace app {

class Delegator {
public:
    struct Entry {
        core::Value func;
        core::Value scope;
        bool once = false;
    };

    // Adds the function; a value that is not a callback is logged ("Function
    // passed to delegator:add() must not non-nil.") and nothing is added.
    std::optional<Entry> add(const core::Value& func, const core::Value& scope = {});
    // The same, removed again after the first dispatch that calls it.
    std::optional<Entry> addOnce(const core::Value& func, const core::Value& scope = {});

    // Calls every entry with the list [scope, args...] when it has a scope,
    // else [args...]; then drops the one-time entries that were called. An
    // entry removed during the dispatch before its turn is not called, one
    // added during it waits for the next. A function that throws is logged.
    void dispatch(const core::ValueList& args = {});

    // Removes the first entry with this function and scope.
    void remove(const core::Value& func, const core::Value& scope = {});
    void removeAll();
    std::size_t numListeners() const { return entries_.size(); }

private:
    struct Slot {
        std::uint64_t id;
        Entry entry;
    };
    std::optional<Entry> addEntry(const core::Value& func, const core::Value& scope, bool once);

    std::vector<Slot> entries_;
    std::uint64_t nextId_ = 0;
};

} // namespace app

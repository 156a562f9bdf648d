/*
 * Keeps callbacks in the order they were added and calls them through dispatch, which works on ids
 * and not on positions in entries_. Both add methods go through addEntry, which gives each slot
 * the next number of a growing counter. Because dispatch looks up every id afresh, a function may
 * add or remove entries while it runs.
 */
#include "app/framework/util/Delegator.h"

#include "app/base/Debug.h"

#include <algorithm>

namespace app {

namespace {
// A list or record on either side is matched with sameAs, every other pair with ==.
bool sameScope(const core::Value& a, const core::Value& b) {
    if (a.isList() || a.isRecord() || b.isList() || b.isRecord()) {
        return a.sameAs(b);
    }
    return a == b;
}
} // namespace

std::optional<Delegator::Entry> Delegator::add(const core::Value& func, const core::Value& scope) {
    return addEntry(func, scope, false);
}

std::optional<Delegator::Entry> Delegator::addOnce(const core::Value& func, const core::Value& scope) {
    return addEntry(func, scope, true);
}

std::optional<Delegator::Entry> Delegator::addEntry(const core::Value& func, const core::Value& scope,
                                                    bool once) {
    if (!func.isCallback()) {
        Debug::logError("Function passed to delegator:add() must not non-nil.");
        return std::nullopt;
    }
    Entry entry{func, scope, once};
    // The id is new for every add, so the same function and scope added twice give two slots, and
    // one remove takes only the earlier.
    entries_.push_back(Slot{++nextId_, entry});
    return entry;
}

void Delegator::dispatch(const core::ValueList& args) {
    // The ids are copied first, since a push_back or erase made by a called function would
    // invalidate iterators into entries_.
    std::vector<std::uint64_t> order;
    order.reserve(entries_.size());
    for (const auto& slot : entries_) {
        order.push_back(slot.id);
    }
    std::vector<std::uint64_t> calledOnce;
    for (std::uint64_t id : order) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Slot& s) { return s.id == id; });
        if (it == entries_.end()) {
            continue;
        }
        Entry entry = it->entry; // the call may change entries_
        if (entry.once) {
            // Noted before the call, so a one-time function that throws is dropped as well.
            calledOnce.push_back(id);
        }
        core::Value callArgs = core::Value::list();
        if (!entry.scope.isAbsent()) {
            callArgs.push(entry.scope);
        }
        for (const auto& a : args) {
            callArgs.push(a);
        }
        try {
            entry.func.call(callArgs);
        } catch (const std::exception& e) {
            Debug::logError("Delegator: a function failed: %s", e.what());
        } catch (...) {
            Debug::logError("Delegator: a function failed");
        }
    }
    std::erase_if(entries_, [&](const Slot& s) {
        return std::find(calledOnce.begin(), calledOnce.end(), s.id) != calledOnce.end();
    });
}

void Delegator::remove(const core::Value& func, const core::Value& scope) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Slot& s) {
        return s.entry.func == func && sameScope(s.entry.scope, scope);
    });
    if (it != entries_.end()) {
        entries_.erase(it);
    }
}

void Delegator::removeAll() {
    entries_.clear();
}

} // namespace app

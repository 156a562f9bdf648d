#pragma once
// Subscription: a bus listener owned by whoever holds the token. Dropping
// the token (its holder's destruction, reset, or assigning another) removes
// the listener, so a control, panel or node that leaves takes its listeners
// with it; nobody removes them by hand.
//
// A token outlives a reset of the bus harmlessly: it remembers the bus's
// generation and removes nothing registered after the reset.
//
// Subscriptions keeps several tokens for one holder.

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class Subscription {
public:
    Subscription() = default;
    Subscription(std::string handle, std::uint64_t generation);
    ~Subscription();
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the listener now (nothing when already gone).
    void reset();
    bool active() const { return !handle_.empty(); }
    const std::string& handle() const { return handle_; }

private:
    std::string handle_;
    std::uint64_t generation_ = 0;
};

class Subscriptions {
public:
    void add(Subscription subscription) { items_.push_back(std::move(subscription)); }
    Subscriptions& operator+=(Subscription subscription) {
        add(std::move(subscription));
        return *this;
    }
    // Removes every listener held.
    void clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<Subscription> items_;
};

} // namespace app

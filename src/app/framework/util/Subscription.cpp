#include "app/framework/util/Subscription.h"

#include "app/framework/util/NotificationCenter.h"

#include <utility>

namespace app {

Subscription::Subscription(std::string handle, std::uint64_t generation)
    : handle_(std::move(handle)), generation_(generation) {}

Subscription::~Subscription() { reset(); }

Subscription::Subscription(Subscription&& other) noexcept
    : handle_(std::exchange(other.handle_, {})), generation_(other.generation_) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        handle_ = std::exchange(other.handle_, {});
        generation_ = other.generation_;
    }
    return *this;
}

void Subscription::reset() {
    if (handle_.empty()) {
        return;
    }
    auto& bus = NotificationCenter::getInstance();
    if (bus.generation() == generation_) {
        bus.removeEventListener(handle_);
    }
    handle_.clear();
}

} // namespace app

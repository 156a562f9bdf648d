/*
 * Keeps one process-wide weak reference, so get returns null before any set and once the label is
 * destroyed.
 */
#include "app/game/util/GoldLabel.h"

namespace app {

namespace {

std::weak_ptr<engine::Node>& slot() {
    static std::weak_ptr<engine::Node> label;
    return label;
}

} // namespace

void GoldLabel::set(const std::shared_ptr<engine::Node>& label) { slot() = label; }

std::shared_ptr<engine::Node> GoldLabel::get() { return slot().lock(); }

} // namespace app

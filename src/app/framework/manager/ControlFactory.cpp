/*
 * Keeps one table from control path to maker function; registration fills or replaces entries, and
 * create looks a path up and calls its maker.
 */
#include "app/framework/manager/ControlFactory.h"

#include <map>

namespace app {

namespace {

std::map<std::string, ControlFactory::Maker, std::less<>>& makers() {
    // Built on the first call, so a registration made during static initialisation elsewhere still
    // finds a constructed table.
    static std::map<std::string, ControlFactory::Maker, std::less<>> table;
    return table;
}

} // namespace

void ControlFactory::registerControl(std::string controlPath, Maker maker) {
    // An empty maker is ignored: a class already registered for the path stays.
    if (!maker) {
        return;
    }
    makers()[std::move(controlPath)] = std::move(maker);
}

void ControlFactory::unregisterControl(std::string_view controlPath) {
    auto it = makers().find(controlPath);
    if (it != makers().end()) {
        makers().erase(it);
    }
}

bool ControlFactory::has(std::string_view controlPath) {
    return makers().find(controlPath) != makers().end();
}

IControl::Ptr ControlFactory::create(std::string_view controlPath) {
    auto it = makers().find(controlPath);
    if (it == makers().end()) {
        return nullptr;
    }
    // Copied: a maker may register classes itself.
    auto maker = it->second;
    return maker();
}

} // namespace app

/*
 * Keeps the platform service in use in one function-local static pointer that the functions here
 * read or replace. The desktop service is built when it is first asked for, not at program start.
 */
#include "qz/PlatformService.h"

#include "core/Log.h"
#include "qz/DesktopPlatformService.h"
#include "qz/FakePlatformService.h"

namespace qz {

namespace {
std::shared_ptr<PlatformService>& slot() {
    static std::shared_ptr<PlatformService> instance;
    return instance;
}
}  // namespace

PlatformService& PlatformService::getInstance() {
    auto& p = slot();
    // An empty slot can also come from reset or from setInstance with a null pointer; either way
    // this call fills it with a new desktop service.
    if (!p) p = std::make_shared<DesktopPlatformService>();
    return *p;
}

void PlatformService::setInstance(std::shared_ptr<PlatformService> service) { slot() = std::move(service); }

bool PlatformService::selectByName(std::string_view name) {
    if (name == "desktop") {
        slot() = std::make_shared<DesktopPlatformService>();
        return true;
    }
    if (name == "fake") {
        slot() = std::make_shared<FakePlatformService>();
        return true;
    }
    core::Log::error("PlatformService: unknown bridge \"" + std::string(name) + "\"; keeping the one in use");
    return false;
}

void PlatformService::reset() { slot().reset(); }

}  // namespace qz

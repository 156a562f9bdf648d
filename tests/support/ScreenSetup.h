#pragma once
// What a screen test puts in place of the device before it opens a screen:
// the game's built resources to read and the scriptable platform bridge.

#include "app/game/util/Notify.h"
#include "engine/asset/FileUtils.h"
#include "qz/FakePlatformService.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"

#include <memory>
#include <string>

namespace testsupport {

// The game's built layouts and tables, searched after the folders added so
// far. A missing file is logged; a popup would wait for a click no test makes.
inline void searchBuiltResources() {
    auto& files = engine::FileUtils::instance();
    files.setPopupNotify(false);
    files.addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/");
    files.addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui/");
}

// The scriptable platform bridge in place of the device's, its answers
// coming back on later frames through the native event road.
inline std::shared_ptr<qz::FakePlatformService> installFakePlatform() {
    auto fake = std::make_shared<qz::FakePlatformService>();
    qz::PlatformService::setInstance(fake);
    app::Notify::init([](app::Notify::NativeHandler handler) {
        qz::QzNotificationCenter::getInstance().setCallBackHandler(std::move(handler));
    });
    return fake;
}

}  // namespace testsupport

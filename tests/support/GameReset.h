#pragma once
// Rebuilds every process-wide service of the game from nothing, as a fresh
// process would have them: the engine, the module framework, the event bus,
// the native bridge, the app object, the settings and the models. Screen
// tests start and end with resetScreenServices, which also drops what such a
// test leaves behind: its server link, HTTP requests, read tables and saved
// settings.

#include "app/base/Localize.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/GameApp.h"
#include "app/game/GameManager.h"
#include "app/game/ResourceManager.h"
#include "app/game/slots/PackageRegistry.h"
#include "app/game/slots/SlotsManager.h"
#include "app/game/util/TimeManager.h"
#include "app/game/util/UserDefault.h"
#include "app/network/ServerLink.h"
#include "config/Settings.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "init/Entry.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"
#include "qz/ResLoad.h"

namespace testsupport {

inline void resetGameServices() {
    engine::Director::reset();
    app::Command::reset();
    app::NotificationCenter::getInstance().reset();
    app::GameApp::reset();
    app::GameManager::reset();
    app::SlotsManager::reset();
    app::PackageRegistry::reset();
    app::TimeManager::reset();
    app::ResourceManager::reset();
    app::Entry::reset();
    app::Settings::instance().reset();
    app::Localize::reset();
    engine::FileUtils::reset();
    engine::SpriteFrameCache::reset();
    // Pictures are cached with the path they were read from, which may be a
    // test's own folder that is gone by the next test.
    engine::TextureCache::reset();
    qz::ResLoad::reset();
    qz::QzNotificationCenter::reset();
    qz::PlatformService::reset();
    app::GameDataCenter::instance().reset();
}

inline void resetScreenServices() {
    app::ServerLink::set(nullptr);
    engine::HttpClient::shared().cancelAll();
    resetGameServices();
    app::ConfigDataCenter::clearAll();
    app::UserDefault::reset();
}

}  // namespace testsupport

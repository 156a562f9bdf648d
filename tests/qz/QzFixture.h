/*
 * Connects the engine's and the bridge's singletons to plain vectors that a test can read. A test
 * acts, steps frames by hand and then looks at delivered, launched or logs. The singletons are
 * reset both before and after a test, so neither end relies on the other having run. A derived
 * SetUp has to call this one first, because the resets would undo whatever was installed earlier.
 */
#pragma once
// A fresh bridge for every test: new Director, notification centre, loaders
// and platform service, a temporary writable folder, a recording URL
// launcher (nothing is ever started), every native event written down and
// every log line kept.

#include "core/Log.h"
#include "core/Value.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "qz/AppLifecycle.h"
#include "qz/AudioLoader.h"
#include "qz/CsvReader.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"
#include "qz/ResLoad.h"
#include "qz/UrlOpener.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qztest {

struct Delivered {
    std::string name;
    core::Value data;
    // The Director's frame count when the handler ran: 1 for an event that went out in the first
    // frame of a test.
    std::uint64_t frame = 0;
};

class QzTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        engine::FileUtils::instance().setWritablePath((writable_.path() / "").string());
        engine::FileUtils::instance().addSearchPath(SLOTS_FIXTURES_DIR);
        qz::UrlOpener::setLauncher([this](const std::string& url) {
            launched.push_back(url);
            return true;
        });
        qz::QzNotificationCenter::getInstance().setCallBackHandler(
            [this](const std::string& name, const core::Value& data) {
                delivered.push_back({name, data, director().getTotalFrames()});
            });
    }
    void TearDown() override {
        // The event handler and the launcher both hold this fixture, while the singletons outlive
        // it, so both have to be let go before it is destroyed.
        resetAll();
        qz::UrlOpener::setLauncher({});
    }

    static void resetAll() {
        engine::Director::reset();
        qz::QzNotificationCenter::reset();
        qz::ResLoad::reset();
        qz::CsvReader::reset();
        qz::AudioLoader::reset();
        qz::PlatformService::reset();
        qz::AppLifecycle::reset();
        engine::FileUtils::reset();
        engine::SpriteFrameCache::reset();
        engine::TextureCache::reset();
    }

    engine::Director& director() { return engine::Director::getInstance(); }
    void frames(int n) {
        // A fixed step of a sixtieth of a second, however long the frame really takes.
        for (int i = 0; i < n; ++i) director().drawFrame(1.0 / 60);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& d : delivered) out.push_back(d.name);
        return out;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : logs) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
    const std::filesystem::path& writableDir() const { return writable_.path(); }

    std::vector<Delivered> delivered;
    std::vector<std::string> launched;
    std::vector<std::string> logs;

private:
    testsupport::TempDir writable_;
    // Declared last, so it is destroyed before logs and cannot write to a vector that is gone. A
    // derived fixture's members go earlier still, so their closing log lines are kept.
    core::ScopedLogSink sink_{[this](core::LogLevel, std::string_view line) { logs.emplace_back(line); }};
};

}  // namespace qztest

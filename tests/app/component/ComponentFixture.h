/*
 * Gives component tests a known starting state by resetting the engine's and the app's shared
 * objects before and after each test. A derived fixture that overrides SetUp must call this one
 * first, because it creates the scene that later nodes are added to.
 */
#pragma once
// A running scene, the component fixtures on the search paths (layouts
// compiled from tests/fixtures/ui/anim, tables from tests/fixtures/anim)
// and a silent recording sound backend, fresh for every test.

#include "app/LogCapture.h"

#include "app/framework/util/NotificationCenter.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutReader.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "qz/AudioLoader.h"
#include "qz/CsvReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace apptest {

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::FileUtils::reset();
        engine::LayoutReader::reset();
        engine::SpriteFrameCache::reset();
        qz::CsvReader::reset();
        qz::AudioLoader::reset();
        app::NotificationCenter::getInstance().reset();
        // The paths and the backend are set after the resets, which would otherwise wipe them out
        // again.
        auto& files = engine::FileUtils::instance();
        files.addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/../fixtures/ui/anim/");
        files.addSearchPath(std::string(SLOTS_FIXTURES_DIR) + "/anim/");
        files.setPopupNotify(false);
        audio = std::make_shared<engine::NullAudioBackend>();
        qz::AudioLoader::getInstance().setBackend(audio);
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        // The fixture lets go of its own reference first, so that it does not hold the scene
        // through the director's reset.
        scene.reset();
        engine::Director::reset();
        app::NotificationCenter::getInstance().reset();
        qz::AudioLoader::reset();
        qz::CsvReader::reset();
        engine::SpriteFrameCache::reset();
        engine::LayoutReader::reset();
        engine::FileUtils::reset();
    }

    // Advances the director by exactly n frames of 1/60 s; tests that count work per frame rely on
    // this.
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::getInstance().drawFrame(1.0 / 60);
    }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::NullAudioBackend> audio;
};

} // namespace apptest

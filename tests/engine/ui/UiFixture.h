#pragma once
// A running scene with the fixture folders on the search paths, fresh caches,
// and touches delivered straight to the scene.

#include "engine/EngineFixture.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutReader.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace uitest {

// Where the build puts the compiled fixture layouts.
inline std::string compiledFixtures() { return std::string(SLOTS_RUNTIME_RES_DIR) + "/../fixtures/ui/"; }

class UiTest : public enginetest::EngineTest {
protected:
    using Phase = engine::EventDispatcher::TouchPhase;

    void SetUp() override {
        EngineTest::SetUp();
        resetAssets();
        auto& fu = engine::FileUtils::instance();
        fu.addSearchPath(compiledFixtures());
        fu.addSearchPath(SLOTS_FIXTURES_DIR);
        fu.setPopupNotify(false);
        scene = runScene();
    }
    void TearDown() override {
        EngineTest::TearDown();
        resetAssets();
    }
    static void resetAssets() {
        engine::FileUtils::reset();
        engine::TextureCache::reset();
        engine::SpriteFrameCache::reset();
        engine::LayoutReader::reset();
    }

    void touch(Phase phase, engine::Vec2 p, int id = 1) {
        director().getEventDispatcher().dispatchTouch(phase, id, p, scene.get());
    }
    void tap(engine::Vec2 p) {
        touch(Phase::Began, p);
        touch(Phase::Ended, p);
    }
    // Down at `from`, `steps` moves to `to`, up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
        touch(Phase::Began, from);
        for (int i = 1; i <= steps; ++i) touch(Phase::Moved, from + (to - from) * (double(i) / steps));
        touch(Phase::Ended, to);
    }

    std::shared_ptr<engine::Scene> scene;
    std::vector<std::string> logged;
    core::ScopedLogSink sink{[this](core::LogLevel, std::string_view line) { logged.emplace_back(line); }};
};

}  // namespace uitest

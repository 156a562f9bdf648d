// One update of the five spinning reels of a machine, as the coordinator runs
// it every 1/60 s: each reel drops the screens that left its window, builds
// the one it needs on top (a screen of cells with their icons, every 14 or
// so updates at the usual speed) and scrolls its queue. Machines of 3 and of
// 4 rows; the symbol table and atlas are the reel tests' fixtures.

#include "app/data/ConfigDataCenter.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/slots/SlotInfo.h"
#include "app/game/slots/SlotUnit.h"
#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "qz/CsvReader.h"
#include "qz/ResLoad.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void resetServices() {
    engine::Director::reset();
    engine::FileUtils::reset();
    engine::SpriteFrameCache::reset();
    qz::CsvReader::reset();
    qz::ResLoad::reset();
    app::ConfigDataCenter::clearAll();
    app::NotificationCenter::getInstance().reset();
}

void BM_FiveReelUpdate(benchmark::State& state) {
    const std::int64_t rows = state.range(0);
    core::ScopedLogSink quiet{[](core::LogLevel, std::string_view) {}};
    resetServices();
    auto& files = engine::FileUtils::instance();
    files.addSearchPath(std::string(SLOTS_SOURCE_DIR) + "/tests/fixtures/slots/");
    files.setPopupNotify(false);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("symbols.plist", true);

    auto scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    const core::Value options = core::Value::record({
        {"fsm_name", "float_wild"},
        {"symbols_plist", "symbols.plist"},
        {"width", 147},
        {"height", 142.0 * static_cast<double>(rows)},
        {"anchorpoint", core::Value::list({0.5, 0.5})},
        {"size", rows},
        {"type", 1},
        {"wild_id", core::Value::list({10})},
        {"speed_normal", 30},
        {"speed_faster", 60},
    });
    std::vector<app::SlotUnit::Ptr> reels;
    for (int id = 1; id <= 5; ++id) {
        core::Value ids = core::Value::list();
        for (int i = 0; i < 46; ++i)
            ids.push((i * 7 + id) % 14 + 1);
        auto strip = std::make_shared<app::SlotInfo>(1);
        strip->fill(ids);
        auto reel = app::SlotUnit::create(id, strip, options);
        core::Value stops = core::Value::list();
        for (std::int64_t r = 1; r <= rows; ++r)
            stops.push(r);
        reel->initView(stops);
        reel->setPosition(568 + (id - 3) * 147, 320);
        scene->addChild(reel);
        reel->spinStart();
        reels.push_back(reel);
    }

    for (auto _ : state) {
        for (const auto& reel : reels)
            reel->update(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 5);

    reels.clear();
    scene.reset();
    resetServices();
}
BENCHMARK(BM_FiveReelUpdate)->Arg(3)->Arg(4)->ArgName("rows");

} // namespace

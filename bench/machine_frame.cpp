// One frame (the scheduler's step and a headless draw) of a machine scene
// as the game builds it: machine 1 with its package's modules, the top bar
// and the control bar, and its five reels either at rest or all spinning
// (a spin whose reply never comes).

#include "bench/GameBench.h"

#include "engine/render/HeadlessRenderer.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MachineSceneFrame(benchmark::State& state) {
    const bool spinning = state.range(0) != 0;
    core::ScopedLogSink quiet{[](core::LogLevel, std::string_view) {}};
    if (!gamebench::startGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    auto link = std::make_shared<gamebench::SilentLink>();
    app::ServerLink::set(link);
    auto& models = app::GameDataCenter::instance();
    models.UserInfo->set("gold", 1000000);
    models.UserInfo->set("level", 5);
    models.MachineInfo->fillData(core::Value::record({{"machineID", 1}}));
    app::GameManager::initSceneAndState("MagicWildScene");
    const std::string barName = "MagicSlotsInterfaceControl";
    if (!gamebench::framesUntil([&] { return gamebench::bar(barName) != nullptr; }, 120)) {
        state.SkipWithError("machine 1 did not open");
        return;
    }
    gamebench::framesUntil([] { return false; }, 90);  // the set-up bounces and the top bar's count end
    auto renderer = std::make_shared<engine::HeadlessRenderer>();
    renderer->setRecording(false);
    auto& director = engine::Director::getInstance();
    director.setRenderer(renderer);
    if (spinning) {
        gamebench::bar(barName)->normalSpin();
        gamebench::framesUntil([] { return false; }, 60);
        if (link->sent != 1 || app::SlotsManager::curSlotsState() != app::SlotsManager::StateRunning) {
            state.SkipWithError("the reels are not spinning");
            return;
        }
    }

    for (auto _ : state) {
        director.drawFrame(1.0 / 60);
        benchmark::DoNotOptimize(renderer->drawCount());
    }
    state.counters["drawn"] = static_cast<double>(renderer->drawCount());
    state.counters["spinning"] = app::SlotsManager::curSlotsState() == app::SlotsManager::StateRunning ? 1 : 0;
    director.setRenderer(nullptr);
    app::ServerLink::set(nullptr);
    gamebench::resetGame();
}
BENCHMARK(BM_MachineSceneFrame)->ArgName("spinning")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

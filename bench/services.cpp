// The per-frame costs of the framework services: one step of the countdown
// registry with many labels (every frame of the lobby runs it), one frame of
// running number counters, and reading a rich-text line.

#include "app/framework/util/LabelText.h"
#include "app/framework/view/RichTextMarkup.h"
#include "app/game/util/AnimationUtil.h"
#include "app/game/util/TimeManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps its text in a plain string, so the figures leave out the cost of a real label's text.
class BenchLabel : public engine::Node {
public:
    std::string text;
};

void installSetter() {
    // The setter is global and its cast is unchecked: while it is installed, only BenchLabel nodes
    // may reach it. The benchmarks that install it clear it with nullptr at their end.
    app::LabelText::setExtraSetter([](engine::Node& node, const std::string& text) {
        static_cast<BenchLabel&>(node).text = text;
        return true;
    });
}

void BM_CountdownStep(benchmark::State& state) {
    installSetter();
    app::TimeManager::reset();
    // Holds a reference to each label for the whole run, so none can expire while it is being
    // stepped.
    std::vector<std::shared_ptr<BenchLabel>> labels;
    for (int i = 0; i < state.range(0); ++i) {
        labels.push_back(std::make_shared<BenchLabel>());
        // At 1/60 per step, 1e9 would take 60 billion steps to use up, so the countdowns keep
        // running throughout the measurement.
        app::TimeManager::addLabelCountdown(labels.back(), 1e9, app::TimeManager::kTypeEnHMS, true);
    }
    for (auto _ : state) {
        app::TimeManager::onTimer(1.0 / 60);
    }
    // Counts one item per label per step, which makes the rates for 1, 10 and 100 labels
    // comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    app::TimeManager::reset();
    app::LabelText::setExtraSetter(nullptr);
}
BENCHMARK(BM_CountdownStep)->Arg(1)->Arg(10)->Arg(100);

void BM_CounterFrame(benchmark::State& state) {
    installSetter();
    engine::Director::reset();
    auto scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    std::vector<std::shared_ptr<BenchLabel>> labels;
    for (int i = 0; i < state.range(0); ++i) {
        labels.push_back(std::make_shared<BenchLabel>());
        scene->addChild(labels.back());
        // The end value stays below 2^53 (about 9.007e15), so whole numbers up to it are exact in
        // a double.
        app::AnimationUtil::setLabelStepCounter(labels.back(), 0, 9e15, 1e9);
    }
    for (auto _ : state) {
        engine::Director::getInstance().drawFrame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Reset while the setter is still installed, so the scene stops running before its labels lose
    // their way of taking text.
    engine::Director::reset();
    app::LabelText::setExtraSetter(nullptr);
}
BENCHMARK(BM_CounterFrame)->Arg(3)->Arg(50);

void BM_ParseMarkup(benchmark::State& state) {
    app::RichStyle style;
    // Six parts between the bars: four of plain text, one format= and one img=. Built outside the
    // loop, so only parsing is timed.
    const std::string text = "You won|format=size:30:color:ff0000|1,250,000|coins|img=coin.png|!";
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::RichTextMarkup::parse(text, style));
    }
}
BENCHMARK(BM_ParseMarkup);

} // namespace

// Drawing a full 1136 x 640 screen of 500 nodes into the software surface:
// the cost of a frame, and so of every --screenshot. The mix is a busy
// machine screen: backdrop and panel layers, real pictures (some turned and
// faded), missing pictures drawn as placeholders, and labels.

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/TextureCache.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlHandles.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

using namespace engine;

std::string writeSymbolPicture(const std::filesystem::path& dir) {
    SurfacePtr s = makeRgbaSurface(96, 96);
    SDL_Rect inner{8, 8, 80, 80};
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 40, 40, 90, 255));
    SDL_FillRect(s.get(), &inner, SDL_MapRGBA(s->format, 230, 190, 40, 200));
    const auto path = dir / "symbol.png";
    IMG_SavePNG(s.get(), path.string().c_str());
    return path.string();
}

// 500 nodes: 1 backdrop, 19 panels, 60 labels (half of them counting, so
// their text changes every frame), and 420 pictures of which a quarter are
// placeholders, an eighth turned and a fifth faded.
std::shared_ptr<Scene> buildScreen(int nodes) {
    auto scene = Scene::create();
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(0, 1136), y(0, 640), turn(0, 360);
    scene->addChild(LayerColor::create(Color3(20, 24, 40), 255, {1136, 640}));
    int made = 1;
    for (int i = 0; i < 19 && made < nodes; ++i, ++made) {
        auto panel = LayerColor::create(Color3(60, 70, 110), 160, {200, 120});
        panel->setPosition(x(rng) - 100, y(rng) - 60);
        scene->addChild(panel);
    }
    for (int i = 0; i < 60 && made < nodes; ++i, ++made) {
        auto label = Text::create(i % 2 ? "WIN" : std::to_string(i * 1000), "", 22);
        label->setPosition(x(rng), y(rng));
        label->setName(i % 2 ? "" : "counter");
        scene->addChild(label);
    }
    for (int i = 0; made < nodes; ++i, ++made) {
        std::shared_ptr<Sprite> s;
        if (i % 4 == 3) {
            s = Sprite::create("ui/missing/icon_" + std::to_string(i % 24) + ".png");
        } else {
            s = Sprite::create("symbol.png");
        }
        s->setContentSize({96, 96});
        s->setAnchorPoint({0.5, 0.5});
        s->setPosition(x(rng), y(rng));
        if (i % 8 == 0) s->setRotation(turn(rng));
        if (i % 5 == 0) s->setOpacity(160);
        scene->addChild(s);
    }
    return scene;
}

// The pictures live in a temporary resource folder for the whole run.
class Resources {
public:
    Resources() : dir_(std::filesystem::temp_directory_path() / "slots_bench_render") {
        std::filesystem::create_directories(dir_);
        writeSymbolPicture(dir_);
        FileUtils::instance().addSearchPath(dir_.string());
    }
    ~Resources() {
        TextureCache::reset();
        FileUtils::reset();
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

void BM_DrawScreenOffscreen(benchmark::State& state) {
    core::ScopedLogSink quiet([](core::LogLevel, std::string_view) {});  // the placeholders' one-time notes
    Resources res;
    {
        OffscreenRenderer offscreen(1136, 640);
        auto scene = buildScreen(static_cast<int>(state.range(0)));
        offscreen.draw(*scene);  // warm the caches: pictures, placeholders
        std::int64_t coins = 0;
        for (auto _ : state) {
            coins += 1234;
            for (const auto& child : scene->getChildren()) {
                if (child->getName() == "counter") static_cast<Text&>(*child).setString(std::to_string(coins));
            }
            offscreen.draw(*scene);
            benchmark::DoNotOptimize(offscreen.target().pixel(568, 320));
        }
        state.counters["draws"] = static_cast<double>(offscreen.renderer().drawCalls());
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
}
BENCHMARK(BM_DrawScreenOffscreen)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_SaveScreenshotPng(benchmark::State& state) {
    core::ScopedLogSink quiet([](core::LogLevel, std::string_view) {});
    Resources res;
    OffscreenRenderer offscreen(1136, 640);
    auto scene = buildScreen(500);
    offscreen.draw(*scene);
    const auto file = std::filesystem::temp_directory_path() / "slots_bench_shot.png";
    for (auto _ : state) benchmark::DoNotOptimize(offscreen.savePng(file.string()));
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveScreenshotPng)->Unit(benchmark::kMillisecond);

}  // namespace

// Drawing a full 1136 x 640 screen of 500 nodes into the software surface:
// the cost of a frame, and so of every --screenshot. The mix is a busy
// machine screen: backdrop and panel layers, real pictures (some turned and
// faded), missing pictures drawn as placeholders, and labels.
//
// The same run measures the floor: a plain SSE2 loop blending, over a frame
// buffer, every pixel the screen's nodes cover (each node's bounding box),
// from premultiplied pixels, one pass a node. The counters give both times
// and their ratio.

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

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define BENCH_SSE2 1
#endif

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

// What every node covers on screen, in pixels (top-left origin), cut to it.
struct Span2D {
    int x, y, w, h;
};

std::vector<Span2D> coveredRects(Scene& scene, int width, int height) {
    std::vector<Span2D> out;
    for (const auto& child : scene.getChildren()) {
        const Rect box = child->getBoundingBox();
        const int x0 = std::max(0, static_cast<int>(std::floor(box.origin.x)));
        const int x1 = std::min(width, static_cast<int>(std::ceil(box.origin.x + box.size.width)));
        const int top = std::max(0, static_cast<int>(std::floor(height - (box.origin.y + box.size.height))));
        const int bottom = std::min(height, static_cast<int>(std::ceil(height - box.origin.y)));
        if (x1 > x0 && bottom > top) out.push_back({x0, top, x1 - x0, bottom - top});
    }
    return out;
}

// Premultiplied source over destination, four pixels a step, no shortcuts.
void blendFloor(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = 0;
#if BENCH_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    auto half = [&](__m128i s, __m128i d) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(c255, a)), c128);
        x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        return _mm_add_epi16(s, x);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i* dp = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(dp);
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(dp, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t inv = 255 - (src[i] >> 24);
        std::uint32_t out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            const std::uint32_t t = ((dst[i] >> sh) & 0xff) * inv + 128;
            out |= (((src[i] >> sh) & 0xff) + ((t + (t >> 8)) >> 8)) << sh;
        }
        dst[i] = out;
    }
}

class BlendFloor {
public:
    BlendFloor(int width, int height) : width_(width), frame_(static_cast<std::size_t>(width) * height, 0xff141828u),
                                        source_(frame_.size()) {
        // Translucent and solid texels in the mix a sprite sheet has.
        for (std::size_t i = 0; i < source_.size(); ++i) source_[i] = (i % 7 < 3) ? 0xc8b4941fu : 0xff28285au;
    }
    double run(const std::vector<Span2D>& rects) {
        const auto start = std::chrono::steady_clock::now();
        for (const Span2D& r : rects) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * width_ + r.x;
                blendFloor(frame_.data() + at, source_.data() + at, r.w);
            }
        }
        benchmark::DoNotOptimize(frame_.data());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::size_t width_;
    std::vector<std::uint32_t> frame_;
    std::vector<std::uint32_t> source_;
};

void BM_DrawScreenOffscreen(benchmark::State& state) {
    core::ScopedLogSink quiet([](core::LogLevel, std::string_view) {});  // the placeholders' one-time notes
    Resources res;
    {
        OffscreenRenderer offscreen(1136, 640);
        auto scene = buildScreen(static_cast<int>(state.range(0)));
        offscreen.draw(*scene);  // warm the caches: pictures, placeholders
        BlendFloor floor(1136, 640);
        const std::vector<Span2D> rects = coveredRects(*scene, 1136, 640);
        std::int64_t coins = 0;
        double drawing = 0, blending = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            coins += 1234;
            for (const auto& child : scene->getChildren()) {
                if (child->getName() == "counter") static_cast<Text&>(*child).setString(std::to_string(coins));
            }
            offscreen.draw(*scene);
            benchmark::DoNotOptimize(offscreen.target().pixel(568, 320));
            drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
            blending += floor.run(rects);
            state.ResumeTiming();
        }
        const double n = static_cast<double>(state.iterations());
        std::int64_t covered = 0;
        for (const Span2D& r : rects) covered += static_cast<std::int64_t>(r.w) * r.h;
        state.counters["draws"] = static_cast<double>(offscreen.renderer().drawCalls());
        state.counters["covered_px"] = static_cast<double>(covered);
        state.counters["draw_ms"] = drawing / n * 1e3;
        state.counters["floor_ms"] = blending / n * 1e3;
        state.counters["x_floor"] = blending > 0 ? drawing / blending : 0;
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

#include "OffscreenFixture.h"

#include "engine/EngineFixture.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TempDir.h"
#include "engine/asset/TextureCache.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

#include <SDL2/SDL_image.h>

namespace {

using engine::Color3;
using engine::LayerColor;
using engine::OffscreenRenderer;
using engine::RgbaColor;
using engine::Scene;
using engine::Sprite;
using engine::Vec2;
using render_test::Box;
using render_test::inkBox;
using render_test::sameColor;

constexpr RgbaColor kBlack{0, 0, 0, 255};

// A scene drawn off screen with real pictures from a temporary resource folder.
class SceneRenderTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::reset();
        engine::TextureCache::reset();
        engine::SpriteFrameCache::reset();
        engine::FileUtils::instance().addSearchPath(res.path());
        ASSERT_TRUE(offscreen.ok());
        scene = Scene::create();
    }
    void TearDown() override {
        engine::SpriteFrameCache::reset();
        engine::TextureCache::reset();
        engine::FileUtils::reset();
        EngineTest::TearDown();
    }

    // Writes a PNG of solid colour blocks: each block is (x, y, w, h, colour).
    void writePng(const std::string& name, int w, int h,
                  std::initializer_list<std::pair<SDL_Rect, RgbaColor>> blocks) {
        engine::SurfacePtr s = engine::makeRgbaSurface(w, h);
        for (const auto& [r, c] : blocks) {
            SDL_FillRect(s.get(), &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        }
        ASSERT_EQ(IMG_SavePNG(s.get(), (res.path() + name).c_str()), 0);
    }
    const engine::OffscreenTarget& shot() {
        offscreen.draw(*scene);
        return offscreen.target();
    }

    testutil::TempDir res;
    OffscreenRenderer offscreen;
    std::shared_ptr<Scene> scene;
};

TEST_F(SceneRenderTest, ColourLayerFillsItsRectInZOrder) {
    auto back = LayerColor::create(Color3(200, 0, 0), 255, {300, 200});
    back->setPosition(100, 50);
    auto front = LayerColor::create(Color3(0, 0, 200), 255, {100, 100});
    front->setPosition(150, 100);
    scene->addChild(front, 2);
    scene->addChild(back, 1);  // added later but drawn first
    const auto& t = shot();
    const Box box = inkBox(t, kBlack);
    EXPECT_EQ(box.x, 100);
    EXPECT_EQ(box.y, 640 - 250);
    EXPECT_EQ(box.w, 300);
    EXPECT_EQ(box.h, 200);
    EXPECT_TRUE(sameColor(t.pixel(200, 640 - 150), {0, 0, 200, 255}));
    EXPECT_TRUE(sameColor(t.pixel(120, 640 - 60), {200, 0, 0, 255}));

    // Opacity cascades from a faded parent.
    back->setOpacity(128);
    front->removeFromParent();
    back->addChild(front);
    front->setPosition(0, 0);
    const auto& faded = shot();
    EXPECT_NEAR(faded.pixel(120, 640 - 60).b, 100, 3);
}

TEST_F(SceneRenderTest, RotatedScaledSpriteCoversItsTurnedBoundingBox) {
    // 40 x 20: left half red, right half green.
    writePng("bar.png", 40, 20, {{{0, 0, 20, 20}, {220, 0, 0, 255}}, {{20, 0, 20, 20}, {0, 200, 0, 255}}});
    auto sprite = Sprite::create("bar.png");
    sprite->setContentSize({40, 20});
    sprite->setAnchorPoint({0.5, 0.5});
    sprite->setPosition(568, 320);
    sprite->setScale(3);
    sprite->setRotation(90);  // clockwise: the right (green) end points down
    scene->addChild(sprite);
    const auto& t = shot();
    const Box box = inkBox(t, kBlack);
    EXPECT_NEAR(box.x, 568 - 30, 1);
    EXPECT_NEAR(box.w, 60, 2);
    EXPECT_NEAR(box.y, 320 - 60, 1);
    EXPECT_NEAR(box.h, 120, 2);
    EXPECT_TRUE(sameColor(t.pixel(568, 320 + 40), {0, 200, 0, 255}, 4)) << "green end below the centre";
    EXPECT_TRUE(sameColor(t.pixel(568, 320 - 40), {220, 0, 0, 255}, 4));

    // Flipped and coloured: red turns black under a green tint, green stays.
    sprite->setRotation(0);
    sprite->setFlippedX(true);
    sprite->setColor(Color3(0, 255, 0));
    const auto& flipped = shot();
    EXPECT_TRUE(sameColor(flipped.pixel(568 - 30, 320), {0, 200, 0, 255}, 4)) << "green now on the left";
    EXPECT_TRUE(sameColor(flipped.pixel(568 + 30, 320), {0, 0, 0, 255}, 4));
}

TEST_F(SceneRenderTest, AtlasFramesDrawTheirRegionTrimmedAndTurned) {
    // A 64 x 32 sheet: frame "gem" upright at (0,0) 16 x 32 (top yellow,
    // bottom blue); frame "bar" stored turned at (32,0): upright 32 x 16,
    // occupying 16 x 32 in the sheet.
    writePng("sheet.png", 64, 32,
             {{{0, 0, 16, 16}, {230, 230, 0, 255}}, {{0, 16, 16, 16}, {0, 0, 230, 255}},
              {{32, 0, 16, 16}, {0, 200, 0, 255}}, {{32, 16, 16, 16}, {220, 0, 0, 255}}});
    res.write("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>gem.png</key><dict><key>frame</key><string>{{0,0},{16,32}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{16,32}</string></dict>
<key>bar.png</key><dict><key>frame</key><string>{{32,0},{32,16}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><true/><key>sourceSize</key><string>{32,16}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>)");
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));

    auto gem = Sprite::createWithSpriteFrameName("gem.png");
    gem->setContentSize({16, 32});
    gem->setPosition(108, 516);
    gem->setScale(4);
    gem->setAnchorPoint({0, 0});
    auto bar = Sprite::createWithSpriteFrameName("bar.png");
    bar->setContentSize({32, 16});
    bar->setAnchorPoint({0, 0});
    bar->setScale(4);
    bar->setPosition(400, 400);
    scene->addChild(gem);
    scene->addChild(bar);
    const auto& t = shot();
    EXPECT_TRUE(sameColor(t.pixel(140, 640 - 516 - 100), {230, 230, 0, 255}, 4)) << "gem top";
    EXPECT_TRUE(sameColor(t.pixel(140, 640 - 516 - 20), {0, 0, 230, 255}, 4)) << "gem bottom";
    // Upright "bar": 128 x 64 on screen. The sheet's top half (green) was
    // the picture's left half before it was turned clockwise.
    EXPECT_TRUE(sameColor(t.pixel(430, 640 - 430), {0, 200, 0, 255}, 4)) << "bar left";
    EXPECT_TRUE(sameColor(t.pixel(500, 640 - 430), {220, 0, 0, 255}, 4)) << "bar right";
    engine::SdlRenderer& r = offscreen.renderer();
    EXPECT_EQ(r.pictureFromFrame("bar.png").region.w, 32);

    // A trimmed frame: 16 x 16 kept of a 32 x 32 picture, its centre 4 right
    // of and 4 above the picture's centre (offsets count y upwards).
    res.write("trim.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>trim.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{4,4}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{32,32}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>)");
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("trim.plist"));
    scene->removeAllChildren();
    auto trimmed = Sprite::createWithSpriteFrameName("trim.png");
    trimmed->setContentSize({32, 32});
    trimmed->setAnchorPoint({0, 0});
    trimmed->setPosition(100, 100);
    trimmed->setScale(4);  // the picture spans 100..228 on both axes
    scene->addChild(trimmed);
    const Box ink = inkBox(shot(), kBlack);
    EXPECT_EQ(ink.x, 100 + 4 * 12);
    EXPECT_EQ(ink.w, 4 * 16);
    EXPECT_EQ(ink.y, 640 - (100 + 4 * 28));
    EXPECT_EQ(ink.h, 4 * 16);
    EXPECT_FALSE(r.pictureFromFrame("no_such_frame.png"));
}

TEST_F(SceneRenderTest, MissingPicturesDrawAsLabelledBoxesOfTheirSize) {
    auto sprite = Sprite::create("ui/lobby/missing_banner.png");
    sprite->setContentSize({240, 80});
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(300, 300);
    scene->addChild(sprite);
    auto empty = Sprite::create("also_missing.png");  // no size: nothing to draw
    scene->addChild(empty);
    const auto& t = shot();
    const Box box = inkBox(t, kBlack, 4);
    EXPECT_EQ(box.x, 300);
    EXPECT_EQ(box.w, 240);
    EXPECT_EQ(box.y, 640 - 380);
    EXPECT_EQ(box.h, 80);
    const RgbaColor calm = engine::PlaceholderArt::colorFor("missing_banner");
    EXPECT_TRUE(sameColor(t.pixel(305, 640 - 305), {calm.r, calm.g, calm.b, 255}, 40));

    // Dropping the picture from the cache drops its pixels; a file that
    // appears later is used.
    writePng("ui_missing.png", 8, 8, {{{0, 0, 8, 8}, {10, 250, 10, 255}}});
    sprite->setTexture("ui_missing.png");
    const auto& real = shot();
    EXPECT_TRUE(sameColor(real.pixel(400, 640 - 340), {10, 250, 10, 255}, 4));
    EXPECT_TRUE(engine::TextureCache::instance().removeTextureForKey("ui_missing.png"));
    writePng("ui_missing.png", 8, 8, {{{0, 0, 8, 8}, {250, 10, 10, 255}}});
    const auto& reloaded = shot();
    EXPECT_TRUE(sameColor(reloaded.pixel(400, 640 - 340), {250, 10, 10, 255}, 4));
}

// A missing backdrop is a box over all it covers; its name shows only
// where nothing is drawn over it (never under a login field or a message).
TEST_F(SceneRenderTest, MissingBackdropFillsItsAreaAndItsNameKeepsClearOfText) {
    auto backdrop = Sprite::create("images/login_pg.png");
    backdrop->setContentSize({1136, 640});
    backdrop->setPosition(568, 320);
    scene->addChild(backdrop);
    const RgbaColor calm = engine::PlaceholderArt::colorFor("login_pg");
    // Light ink (the name is near white) in the middle of the screen.
    auto nameShows = [&](const engine::OffscreenTarget& t) {
        for (int y = 300; y < 340; ++y)
            for (int x = 500; x < 636; ++x) {
                const RgbaColor c = t.pixel(x, y);
                if (c.r > calm.r + 50 && c.g > calm.g + 50 && c.b > calm.b + 50) return true;
            }
        return false;
    };
    const auto& bare = shot();
    for (const auto& [x, y] : {std::pair{0, 0}, {1135, 0}, {0, 639}, {1135, 639}, {568, 2}}) {
        EXPECT_FALSE(sameColor(bare.pixel(x, y), kBlack, 10)) << "the backdrop's box leaves " << x << "," << y << " bare";
    }
    EXPECT_TRUE(nameShows(bare)) << "with nothing over it the name is written";

    // Red text over the middle: the name gives way (the text stays whole).
    auto field = engine::Text::create("Player id", "", 30);
    field->setTextColor(Color3(255, 0, 0));
    field->setPosition(568, 320);
    scene->addChild(field);
    const auto& covered = shot();
    EXPECT_FALSE(nameShows(covered));
    bool red = false;
    for (int x = 500; x < 636 && !red; ++x) red = sameColor(covered.pixel(x, 320), {255, 0, 0, 255}, 60);
    EXPECT_TRUE(red);

    // The text moved away from the middle: the name shows again.
    field->setPosition(568, 100);
    EXPECT_TRUE(nameShows(shot()));
}

TEST_F(SceneRenderTest, ScreenshotWritesTheScene) {
    scene->addChild(LayerColor::create(Color3(0, 128, 255), 255, {1136, 640}));
    const std::string out = res.path() + "shot.png";
    ASSERT_TRUE(engine::saveScreenshot(*scene, out, 568, 320));
    engine::SurfacePtr back(IMG_Load(out.c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 568);
    EXPECT_EQ(back->h, 320);
    const auto* p = static_cast<const std::uint8_t*>(back->pixels);
    SDL_PixelFormat* f = back->format;
    Uint8 r, g, b;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(p + 100 * back->pitch + 100 * f->BytesPerPixel), f, &r, &g, &b);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(r, 0);
}

}  // namespace

namespace {

TEST(ScaledText, IsRasterisedAtItsOnScreenSize) {
    engine::OffscreenRenderer big(2272, 1280);  // the design at twice its size
    ASSERT_TRUE(big.ok());
    big.renderer().beginFrame();
    engine::TextStyle style;
    style.size = 20;
    big.renderer().drawText("Hello", style, engine::Affine2D::translate(100, 100), 0, 0, 0, {});
    big.renderer().endFrame();
    auto& cache = big.painter().textCache();
    const std::size_t misses = cache.misses();
    engine::TextStyle onScreen = style;
    onScreen.size = 40;
    const auto t = cache.get("Hello", onScreen);
    EXPECT_EQ(cache.misses(), misses) << "drawn from a 40 px rasterisation";
    // Its ink sits where the design puts it, at its design size.
    const Box ink = inkBox(big.target(), kBlack, 40);
    EXPECT_GE(ink.x, 200);
    EXPECT_LE(ink.x + ink.w, 200 + t.width);
    EXPECT_LE(ink.y + ink.h, 1280 - 200);
    EXPECT_GT(ink.h, 20);
}

}  // namespace

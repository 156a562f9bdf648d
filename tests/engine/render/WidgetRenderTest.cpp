#include "OffscreenFixture.h"

#include "engine/EngineFixture.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlTextMeasurer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ProgressNode.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextMetrics.h"

namespace {

using engine::Color3;
using engine::RgbaColor;
using render_test::Box;
using render_test::inkBox;
using render_test::sameColor;

// The background colour that the ink checks compare against.
constexpr RgbaColor kBlack{0, 0, 0, 255};

// The plain sum of the channels, from 0 to 765. It serves to compare brightness and ignores alpha.
int lum(RgbaColor c) { return c.r + c.g + c.b; }

// Widgets drawn off screen; their labels measure with the real fonts.
class WidgetRenderTest : public enginetest::EngineTest {
protected:
    // The file, texture and sprite-frame singletons outlive a single test, so they are emptied
    // before the scene is built.
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::reset();
        engine::TextureCache::reset();
        engine::SpriteFrameCache::reset();
        ASSERT_TRUE(offscreen.ok());
        scene = engine::Scene::create();
    }
    // The fixture lets go of the scene before the caches are reset, so its widgets are not kept
    // alive by this pointer while that happens.
    void TearDown() override {
        scene.reset();
        engine::TextureCache::reset();
        engine::FileUtils::reset();
        EngineTest::TearDown();
    }
    // The reference leads to the renderer's own target, so it does not preserve a picture across a
    // later shot(). To compare two states, copy pixel values out first, as the button test does.
    const engine::OffscreenTarget& shot() {
        offscreen.draw(*scene);
        return offscreen.target();
    }
    // Ink inside a pixel rectangle only.
    Box inkWithin(int x, int y, int w, int h) {
        // Nothing is drawn here: the scan reads the last picture, so shot() has to come first. The
        // result is in whole-picture coordinates, or an empty box when the rectangle is all
        // background.
        const auto& t = offscreen.target();
        int x0 = x + w, y0 = y + h, x1 = -1, y1 = -1;
        for (int py = y; py < y + h; ++py)
            for (int px = x; px < x + w; ++px)
                if (!sameColor(t.pixel(px, py), kBlack, 30)) {
                    x0 = std::min(x0, px);
                    y0 = std::min(y0, py);
                    x1 = std::max(x1, px);
                    y1 = std::max(y1, py);
                }
        if (x1 < 0) return {};
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    engine::OffscreenRenderer offscreen;
    std::shared_ptr<engine::Scene> scene;
};

TEST_F(WidgetRenderTest, LabelInkStaysInsideItsBoxWhateverTheAlignment) {
    ASSERT_TRUE(offscreen.measurerInstalled()) << "labels measure with the drawing fonts";
    for (auto align : {engine::TextHAlignment::Left, engine::TextHAlignment::Center, engine::TextHAlignment::Right}) {
        // The scene is shared by the three rounds, so the previous label has to go or its ink
        // would be measured too.
        scene->removeAllChildren();
        auto label = engine::Text::create("未知错误：Connection lost, please try again later", "", 24);
        label->setTextAreaSize({300, 120});
        label->setTextHorizontalAlignment(align);
        label->setTextVerticalAlignment(engine::TextVAlignment::Center);
        label->setTextColor(Color3(255, 240, 200));
        label->setAnchorPoint({0, 0});
        label->setPosition(400, 250);
        scene->addChild(label);
        ASSERT_GE(label->getLines().size(), 2u) << "wraps at the area width";
        const auto& t = shot();
        const Box ink = inkBox(t, kBlack, 30);
        ASSERT_GT(ink.w, 150);
        // The 300 by 120 area at (400, 250) covers columns 400 to 700 and rows 270 to 390. Its
        // centre is at design height 250 + 60 = 310, which is row 330.
        EXPECT_GE(ink.x, 400);
        EXPECT_LE(ink.x + ink.w, 700);
        EXPECT_GE(ink.y, 640 - 370);
        EXPECT_LE(ink.y + ink.h, 640 - 250);
        // Centred vertically: the ink's middle near the box's middle.
        EXPECT_NEAR(ink.y + ink.h / 2, 640 - 310, 12);
        if (align == engine::TextHAlignment::Left) {
            // The slack of 10 pixels on either side leaves room for glyph margins.
            EXPECT_LT(ink.x, 410);
        } else if (align == engine::TextHAlignment::Right) {
            EXPECT_GT(ink.x + ink.w, 690);
        }
    }
}

TEST_F(WidgetRenderTest, ScrollViewClipsItsContentToItsRect) {
    auto view = engine::ScrollView::create();
    view->setContentSize({200, 150});
    view->setInnerContainerSize({200, 600});
    view->setPosition(300, 200);
    // A scroll bar would add ink of its own to the box measured below.
    view->setScrollBarEnabled(false);
    // A tall column of colour inside, far larger than the view.
    auto item = engine::Layout::create();
    item->setBackgroundColor(Color3(220, 40, 40));
    item->setContentSize({400, 600});
    // Inside the 200-wide view the item runs from -100 to 300, so it would stick out on both sides
    // if clipping failed.
    item->setPosition(-100, 0);
    view->getInnerContainer()->addChild(item);
    scene->addChild(view);
    const auto& t = shot();
    const Box ink = inkBox(t, kBlack);
    EXPECT_EQ(ink.x, 300);
    EXPECT_EQ(ink.w, 200);
    EXPECT_EQ(ink.y, 640 - 350);
    EXPECT_EQ(ink.h, 150);

    // Nested clipping intersects: a clipped panel inside that pokes out of
    // the view shows only where both allow.
    auto inner = engine::Layout::create();
    // Clipping is switched on explicitly here because this is a plain layout, unlike the scroll
    // view around it.
    inner->setClippingEnabled(true);
    inner->setContentSize({100, 400});
    inner->setPosition(150, 300);  // reaches into the view's lower part
    auto fill = engine::Layout::create();
    fill->setBackgroundColor(Color3(40, 40, 220));
    // The fill is wider than both clips. The inner panel cuts it to columns 450 to 550 and the
    // view's right edge at 500 cuts it again, leaving 450 to 500.
    fill->setContentSize({500, 600});
    inner->addChild(fill);
    view->getInnerContainer()->addChild(inner);
    const auto& nested = shot();
    // Column 470 lies in the strip that both clips let through, so it must show the blue fill over
    // the red item.
    EXPECT_TRUE(sameColor(nested.pixel(470, 640 - 220), {40, 40, 220, 255}));
    EXPECT_EQ(inkBox(nested, kBlack).w, 200) << "nothing past the view's right edge";
}

TEST_F(WidgetRenderTest, ButtonsShowTheirThreeStates) {
    auto button = engine::Button::create("ui/btn_spin_n.png", "ui/btn_spin_p.png", "ui/btn_spin_d.png");
    button->setContentSize({160, 60});
    button->setPosition(568, 320);
    button->setTitleText("SPIN");
    scene->addChild(button);
    // Design height 320 is also row 320. Sampling 20 rows higher reads the face, 10 rows below its
    // top edge, and stays away from the title's middle row.
    const RgbaColor normal = shot().pixel(568, 320 - 20);
    button->setHighlighted(true);
    const RgbaColor pressed = shot().pixel(568, 320 - 20);
    // The highlight is cleared before disabling, so the third sample shows the disabled state
    // alone.
    button->setHighlighted(false);
    button->setEnabled(false);
    const RgbaColor disabled = shot().pixel(568, 320 - 20);
    EXPECT_LT(lum(pressed), lum(normal)) << "pressed reads darker";
    // The two channel differences measure how colourful a pixel is; pure grey gives 0. The + 1
    // lets the check hold even when the normal face is itself grey.
    EXPECT_LT(std::abs(disabled.r - disabled.g) + std::abs(disabled.g - disabled.b),
              std::abs(normal.r - normal.g) + std::abs(normal.g - normal.b) + 1)
        << "disabled reads grey";
    // The title is drawn on the face.
    button->setEnabled(true);
    const auto& t = shot();
    // A low tolerance of 8 makes dark edge pixels count as ink, so the full 160 by 60 is measured.
    const Box face = inkBox(t, kBlack, 8);
    EXPECT_EQ(face.w, 160);
    EXPECT_EQ(face.h, 60);
    int light = 0;
    // Each comparison adds 0 or 1, so this counts the columns along the button's middle row that
    // are much brighter than its face.
    for (int x = 528; x < 608; ++x) light += lum(t.pixel(x, 320)) > lum(normal) + 150;
    EXPECT_GT(light, 3) << "white title ink across the middle";
}

// An image view of a higher layer's own kind (the bridge's picture from an
// address) is drawn as an image view: here its missing picture's box.
TEST_F(WidgetRenderTest, AnImageViewOfAnotherKindIsDrawnAsOne) {
    // Only the reported kind name differs from an ordinary image view, so drawing that depended on
    // an exact name match would leave the box out.
    struct Avatar : engine::ImageView {
        std::string kindName() const override { return "AvatarView"; }
    };
    auto avatar = std::make_shared<Avatar>();
    avatar->loadTexture("ui/missing_avatar.png");
    avatar->setContentSize({84, 84});
    avatar->setPosition(568, 320);
    scene->addChild(avatar);
    const Box box = inkBox(shot(), kBlack, 8);
    EXPECT_EQ(box.w, 84);
    EXPECT_EQ(box.h, 84);
}

TEST_F(WidgetRenderTest, BarsRadialsAndCheckBoxesShowTheirValues) {
    auto bar = engine::LoadingBar::create("ui/bar_fill.png", 25);
    bar->setContentSize({400, 20});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 500);
    scene->addChild(bar);
    auto radial = engine::RadialProgress::create(engine::Picture{"ui/clock.png", false});
    radial->setContentSize({100, 100});
    // The circle's box covers columns 750 to 850 and rows 190 to 290, with its centre at pixel
    // (800, 240). The three samples further down lie 30 pixels from that centre, in different
    // quarters.
    radial->setPosition(800, 400);  // centred
    radial->setPercentage(25);
    scene->addChild(radial);
    auto box = engine::CheckBox::create("ui/check_bg.png", "ui/check_mark.png");
    box->setContentSize({40, 40});
    box->setAnchorPoint({0, 0});
    box->setPosition(100, 100);
    scene->addChild(box);

    const auto& t = shot();
    // The bar spans design heights 500 to 520, so this is its middle row. At 25 percent of 400 the
    // fill ends at column 200: column 150 is filled and column 300 is bare track.
    const int y = 640 - 510;
    EXPECT_GT(lum(t.pixel(150, y)), 2 * lum(t.pixel(300, y))) << "filled quarter bright, the track faint";
    EXPECT_TRUE(sameColor(t.pixel(300, y), kBlack, 90));
    // Radial: only the top-right quarter.
    EXPECT_FALSE(sameColor(t.pixel(830, 640 - 430), kBlack, 30));
    EXPECT_TRUE(sameColor(t.pixel(770, 640 - 430), kBlack, 2));
    EXPECT_TRUE(sameColor(t.pixel(830, 640 - 370), kBlack, 2));
    // Check box: a light tick appears over the box when selected.
    auto lightPixels = [&](const engine::OffscreenTarget& target) {
        int n = 0;
        // These are the 40 by 40 pixels of the check box. A sum above 600 means more than 200 per
        // channel on average, bright enough to tell the tick from the box.
        for (int py = 640 - 140; py < 640 - 100; ++py)
            for (int px = 100; px < 140; ++px) n += lum(target.pixel(px, py)) > 600;
        return n;
    };
    // Has to run before the next shot(), which draws the selected state.
    EXPECT_EQ(lightPixels(t), 0);
    box->setSelected(true);
    EXPECT_GT(lightPixels(shot()), 20);
}

TEST_F(WidgetRenderTest, TextFieldShowsPlaceholderThenText) {
    auto field = engine::TextField::create("Your name", "", 24);
    field->setContentSize({300, 40});
    field->setAnchorPoint({0, 0});
    field->setPosition(100, 100);
    scene->addChild(field);
    // The scene is also made the director's running scene, but shot() still draws it directly.
    director().runWithScene(scene);
    shot();
    // The field covers columns 100 to 400 and rows 500 to 540. The rectangle is slightly smaller
    // at the sides and bottom, so pixels along those edges are not taken for text.
    const Box hint = inkWithin(104, 640 - 140, 290, 38);
    EXPECT_GT(hint.w, 60) << "the placeholder shows while empty";
    field->setString("Ann");
    shot();
    const Box text = inkWithin(104, 640 - 140, 290, 38);
    EXPECT_GT(text.w, 10);
    EXPECT_LT(text.w, hint.w) << "three letters are narrower than the hint";
}

TEST_F(WidgetRenderTest, RichTextDrawsEachPieceInItsColour) {
    auto rich = engine::RichText::create();
    rich->pushBackElement(engine::RichElement::makeText(1, Color3(255, 0, 0), 255, "WIN ", "", 32));
    rich->pushBackElement(engine::RichElement::makeText(2, Color3(0, 0, 255), 255, "金币", "", 32));
    rich->setAnchorPoint({0, 0});
    rich->setPosition(100, 300);
    scene->addChild(rich);
    const auto& t = shot();
    // blueLeft starts huge, so with no blue at all the order check at the end would pass; the two
    // counts catch that case.
    int red = 0, blue = 0, redRight = 0, blueLeft = 1 << 30;
    for (int y = 640 - 360; y < 640 - 290; ++y)
        for (int x = 100; x < 400; ++x) {
            const RgbaColor c = t.pixel(x, y);
            // The thresholds accept nearly pure colour only. Smoothed edges fade towards black and
            // belong to neither piece.
            if (c.r > 200 && c.b < 60) {
                ++red;
                redRight = std::max(redRight, x);
            }
            if (c.b > 200 && c.r < 60) {
                ++blue;
                blueLeft = std::min(blueLeft, x);
            }
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50) << "the CJK piece in its own colour";
    EXPECT_LT(redRight, blueLeft) << "pieces follow one another on the line";
}

}  // namespace

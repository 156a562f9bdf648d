/*
 * Checks the painter pixel by pixel: a test draws through the fixture's painter, then reads the
 * target back as single pixels or as the bounding box of what differs from the background. Design
 * y grows upwards from the bottom while pixel rows count down from the top, so expected rows are
 * written as 640 minus a design y. Drawings pile up on one target until beginFrame wipes it, which
 * is why some tests call it between two shapes. The viewport test is pure arithmetic without a
 * surface, and the letterbox test builds a target and painter of its own.
 */
#include "OffscreenFixture.h"

#include <SDL2/SDL_image.h>

#include <filesystem>

namespace {

using engine::Affine2D;
using engine::RgbaColor;
using engine::Viewport;
using render_test::Box;
using render_test::inkBox;
using render_test::OffscreenTest;
using render_test::sameColor;

constexpr RgbaColor kRed{220, 20, 20, 255};
constexpr RgbaColor kGreen{20, 200, 40, 255};

TEST(Viewport, FitsTheDesignByWidthOrLetterboxes) {
    struct Case {
        int w, h;
        float scale, offX, offY;
    };
    // The expected scale is the smaller of w / 1136 and h / 640. Spare width is halved between the
    // sides, (2000 - 1136) / 2 = 432, but spare height goes wholly above the design, 1000 - 640 =
    // 360.
    const Case cases[] = {
        {1136, 640, 1.0f, 0, 0},      // the design size itself
        {2272, 1280, 2.0f, 0, 0},     // same shape, larger
        {1136, 1000, 1.0f, 0, 360},   // taller: full width, the world grows upwards
        {2000, 640, 1.0f, 432, 0},    // wider: full height, bars at the sides
        {568, 320, 0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        const Viewport v = Viewport::fit(1136, 640, c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.offsetX, c.offX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.offsetY, c.offY) << c.w << "x" << c.h;
        // The two mappings must undo each other in every case, or touches would land beside what
        // is drawn. The tolerance covers float rounding.
        EXPECT_NEAR(v.toDesignX(v.toPixelX(300)), 300, 1e-3);
        EXPECT_NEAR(v.toDesignY(v.toPixelY(200)), 200, 1e-3);
    }
    const Viewport v = Viewport::fit(1136, 640, 1136, 640);
    EXPECT_FLOAT_EQ(v.toPixelY(0), 640) << "design y grows upwards";
    const Viewport tall = Viewport::fit(1136, 640, 1136, 1000);
    // The 360 spare rows plus the 640 design rows put y = 0 at 1000, the lower edge of the window.
    EXPECT_FLOAT_EQ(tall.toPixelY(0), 1000) << "y = 0 stays on the bottom row";
    EXPECT_FLOAT_EQ(tall.visibleHeight(), 1000);
    // The content width leaves out the bars: 2000 - 2 * 432 = 1136.
    EXPECT_FLOAT_EQ(Viewport::fit(1136, 640, 2000, 640).contentPixelWidth(), 1136);
}

class PainterTest : public OffscreenTest {};

TEST_F(PainterTest, FillsAxisAlignedAndRotatedRects) {
    painter.fillRect(Affine2D::translate(100, 100), 200, 50, kRed);
    Box box = inkBox(target, kBackground);
    EXPECT_EQ(box.x, 100);
    // The rect spans design y 100 to 150, and the box is measured from its top edge, so row 640 -
    // 150 = 490.
    EXPECT_EQ(box.y, 640 - 150);
    EXPECT_EQ(box.w, 200);
    EXPECT_EQ(box.h, 50);
    EXPECT_TRUE(sameColor(target.pixel(150, 640 - 120), kRed));

    // Turned a quarter about its own corner: 50 wide, 200 tall, hanging down.
    painter.beginFrame(kBackground);
    // The rightmost matrix acts first: the rect turns about its own origin and is then moved. The
    // 200 long side swings from pointing right to pointing down, and the 50 side from up to right,
    // giving x 100..150 and design y 100..300.
    painter.fillRect(Affine2D::translate(100, 300) * Affine2D::rotateClockwise(90), 200, 50, kRed);
    box = inkBox(target, kBackground);
    EXPECT_NEAR(box.x, 100, 1);
    EXPECT_NEAR(box.w, 50, 1);
    EXPECT_NEAR(box.y, 640 - 300, 1);
    EXPECT_NEAR(box.h, 200, 1);

    // Half transparent over the background.
    painter.fillRect(Affine2D::translate(600, 100), 10, 10, {255, 255, 255, 128});
    const RgbaColor mixed = target.pixel(605, 640 - 105);
    // The sum takes 20 as the background's red. Alpha 128 is a little over half, so the exact mix
    // is about 138 against the 137 computed here, well inside the tolerance.
    EXPECT_NEAR(mixed.r, (255 + 20) / 2, 3);
}

TEST_F(PainterTest, RotatedTextureCoversItsTurnedBounds) {
    const engine::Bitmap* tex = solidTexture("green", 200, 40, kGreen);
    // A 200 x 40 bar centred on (568, 320), turned a quarter: 40 wide, 200 tall.
    const Affine2D world = Affine2D::translate(568, 320) * Affine2D::rotateClockwise(90) *
                           Affine2D::translate(-100, -20);
    painter.drawTexture(tex, {}, world, 200, 40);
    const Box box = inkBox(target, kBackground);
    // Moving the bar by (-100, -20) before the turn puts its middle on the origin, so it spins
    // about its centre. That gives 568 - 20 = 548 here and 320 - 100 = 220 for the top row.
    EXPECT_NEAR(box.x, 548, 1);
    EXPECT_NEAR(box.w, 40, 2);
    EXPECT_NEAR(box.y, 220, 1);
    EXPECT_NEAR(box.h, 200, 2);
    EXPECT_TRUE(sameColor(target.pixel(568, 320), kGreen, 4));
    EXPECT_TRUE(sameColor(target.pixel(660, 320), kBackground)) << "where the unturned bar would be";

    // 45 degrees: the bounds of a 200 x 40 bar grow to about 170 x 170.
    painter.beginFrame(kBackground);
    painter.drawTexture(tex, {}, Affine2D::translate(568, 320) * Affine2D::rotateClockwise(45) *
                                     Affine2D::translate(-100, -20), 200, 40);
    const Box diag = inkBox(target, kBackground);
    // The turned bounds are (200 + 40) / sqrt(2), about 169.7 on both axes.
    EXPECT_NEAR(diag.w, 170, 3);
    EXPECT_NEAR(diag.h, 170, 3);
    // Clockwise on screen: the right end goes down (larger pixel y).
    EXPECT_FALSE(sameColor(target.pixel(568 + 60, 320 + 60), kBackground, 8));
    // Both sample points lie about 85 px from the centre. The one below right is on the bar's long
    // axis, within its half length of 100; this one is square to that axis, far beyond the half
    // width of 20. A turn the wrong way would swap the two results.
    EXPECT_TRUE(sameColor(target.pixel(568 + 60, 320 - 60), kBackground, 8));
}

TEST_F(PainterTest, TintAndFlipAndAtlasRegions) {
    // A 2 x 1 texture: left red, right green.
    engine::SurfacePtr s = engine::makeRgbaSurface(2, 1);
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    const std::uint8_t data[8] = {220, 20, 20, 255, 20, 200, 40, 255};
    // The bytes go in as r, g, b, a for each pixel. Both pixels are in one row, so the surface's
    // pitch plays no part.
    std::copy(data, data + 8, px);
    const engine::Bitmap* tex = painter.pictures().adopt("two", s.get()).bitmap;

    // Design y 540 to 640 is pixel rows 0 to 100. The empty region draws the whole picture, and
    // the samples at 10 and 90 keep well away from the seam between the two texels at 50.
    painter.drawTexture(tex, {}, Affine2D::translate(0, 540), 100, 100);
    EXPECT_TRUE(sameColor(target.pixel(10, 50), kRed));
    EXPECT_TRUE(sameColor(target.pixel(90, 50), kGreen));
    // Mirrored by a negative x scale.
    painter.drawTexture(tex, {}, Affine2D::translate(300, 540) * Affine2D::scale(-1, 1), 100, 100);
    // The mirror acts before the move, so the picture runs leftwards from x = 300 and covers
    // 200..300. Its red left edge ends up at 300.
    EXPECT_TRUE(sameColor(target.pixel(210, 50), kGreen));
    EXPECT_TRUE(sameColor(target.pixel(290, 50), kRed));
    // Only the right texel, tinted to half its green and half opacity.
    painter.drawTexture(tex, {1, 0, 1, 1, false}, Affine2D::translate(400, 540), 50, 50, {255, 128, 255, 255});
    // The tint multiplies channel by channel: green 200 * 128 / 255 is about 100, while red 20 *
    // 255 / 255 stays 20.
    EXPECT_NEAR(target.pixel(420, 80).g, 100, 3);
    EXPECT_NEAR(target.pixel(420, 80).r, 20, 3);
}

TEST_F(PainterTest, RotatedAtlasFrameStandsUpright) {
    // An upright 20 x 40 frame (top half red, bottom half green) stored a
    // quarter turn clockwise at (10, 0) of a 60 x 20 sheet: its top lands on
    // the right.
    engine::SurfacePtr s = engine::makeRgbaSurface(60, 20);
    SDL_Rect left{10, 0, 20, 20}, right{30, 0, 20, 20};
    SDL_FillRect(s.get(), &left, SDL_MapRGBA(s->format, kGreen.r, kGreen.g, kGreen.b, 255));
    SDL_FillRect(s.get(), &right, SDL_MapRGBA(s->format, kRed.r, kRed.g, kRed.b, 255));
    const engine::Bitmap* tex = painter.pictures().adopt("sheet", s.get()).bitmap;
    // The region gives the frame's upright size, 20 x 40, with the flag telling that it is stored
    // turned. In the sheet it therefore takes 40 x 20 texels, x 10 to 50, and reading it as 20 x
    // 40 would run past the 20 rows there are.
    painter.drawTexture(tex, {10, 0, 20, 40, true}, Affine2D::translate(100, 100), 50, 100);
    EXPECT_TRUE(sameColor(target.pixel(125, 640 - 180), kRed, 6)) << "top of the frame";
    EXPECT_TRUE(sameColor(target.pixel(125, 640 - 120), kGreen, 6)) << "bottom of the frame";
    const Box box = inkBox(target, kBackground);
    EXPECT_EQ(box.w, 50);
    EXPECT_EQ(box.h, 100);
}

TEST_F(PainterTest, ClipsNestByIntersection) {
    painter.pushClip(Affine2D::translate(100, 100), 300, 300);
    painter.pushClip(Affine2D::translate(300, 300), 300, 300);
    // The clips span 100..400 and 300..600 on both axes, so a fill of the whole design may leave
    // ink only in 300..400.
    painter.fillRect(Affine2D::translate(0, 0), 1136, 640, kRed);
    Box box = inkBox(target, kBackground);
    EXPECT_EQ(box.x, 300);
    EXPECT_EQ(box.y, 640 - 400);
    EXPECT_EQ(box.w, 100);
    EXPECT_EQ(box.h, 100);
    painter.popClip();
    // Back to the outer clip only.
    painter.fillRect(Affine2D::translate(0, 0), 150, 150, kGreen);
    // The green fill covers 0..150, but the outer clip starts at 100: x = 120 is painted and x =
    // 90 is cut off.
    EXPECT_TRUE(sameColor(target.pixel(120, 640 - 120), kGreen));
    EXPECT_TRUE(sameColor(target.pixel(90, 640 - 120), kBackground));
    // A clip that misses its parent entirely shows nothing at all.
    painter.pushClip(Affine2D::translate(800, 500), 50, 50);
    // An empty intersection has to stay a clip that hides everything. If it counted as no clip,
    // the next fill would reach the point (820, 520) sampled at the end.
    EXPECT_FALSE(painter.clipVisible());
    painter.fillRect(Affine2D::translate(0, 0), 1136, 640, kGreen);
    painter.popClip();
    // Each push needs its own pop: the first removes the empty clip, this one the outer clip from
    // the start of the test.
    painter.popClip();
    EXPECT_TRUE(sameColor(target.pixel(820, 640 - 520), kBackground));
}

TEST_F(PainterTest, RadialProgressSweepsClockwiseFromTop) {
    // The amount is a percentage: 25 sweeps 90 degrees about the box's centre, (200, 200). Without
    // a picture the sector is filled with the plain colour.
    painter.drawRadial(nullptr, {}, Affine2D::translate(100, 100), 200, 200, 25, kRed);
    // The top-right quarter only.
    EXPECT_TRUE(sameColor(target.pixel(250, 640 - 250), kRed));
    EXPECT_TRUE(sameColor(target.pixel(150, 640 - 250), kBackground));
    EXPECT_TRUE(sameColor(target.pixel(250, 640 - 150), kBackground));
    EXPECT_TRUE(sameColor(target.pixel(150, 640 - 150), kBackground));

    const engine::Bitmap* tex = solidTexture("g", 8, 8, kGreen);
    // 62.5 percent is 225 degrees: the whole right half and 45 degrees more. The sample at (560,
    // 110) is 40 left of and 90 below the centre (600, 200), about 204 degrees round, so it is
    // just inside.
    painter.drawRadial(tex, {}, Affine2D::translate(500, 100), 200, 200, 62.5f);
    EXPECT_TRUE(sameColor(target.pixel(650, 640 - 250), kGreen));  // top right
    EXPECT_TRUE(sameColor(target.pixel(650, 640 - 150), kGreen));  // bottom right
    EXPECT_TRUE(sameColor(target.pixel(560, 640 - 110), kGreen));  // bottom left, just past 6 o'clock
    EXPECT_TRUE(sameColor(target.pixel(520, 640 - 250), kBackground));
}

TEST_F(PainterTest, LetterboxStaysBlack) {
    engine::OffscreenTarget wide(800, 320);  // design at half size, 232 px bars each side
    engine::SdlPainter p(wide.surface(), fonts);
    // The scale is the smaller of 800 / 1136 and 320 / 640, so 0.5.
    p.setViewport(Viewport::fit(1136, 640, 800, 320));
    p.beginFrame({200, 200, 200, 255});
    // Scaled and shifted, this rect reaches from pixel x -134 to 1366, across both bars. They stay
    // black only if the painter cuts drawing off at the content's edge.
    p.fillRect(Affine2D::translate(-500, -500), 3000, 3000, kRed);  // larger than the design
    EXPECT_TRUE(sameColor(wide.pixel(10, 160), {0, 0, 0, 255})) << "bar at the left";
    EXPECT_TRUE(sameColor(wide.pixel(790, 160), {0, 0, 0, 255})) << "bar at the right";
    EXPECT_TRUE(sameColor(wide.pixel(400, 160), kRed));
    const Box content = inkBox(wide, {0, 0, 0, 255});
    // The content is 1136 * 0.5 = 568 px wide, which leaves (800 - 568) / 2 = 116 before it.
    EXPECT_EQ(content.x, 116);
    EXPECT_EQ(content.w, 568);
    EXPECT_EQ(content.h, 320);
}

TEST_F(PainterTest, SavesPngWholeOrNotAtAll) {
    painter.fillRect(Affine2D::translate(10, 10), 20, 20, kRed);
    const auto dir = std::filesystem::temp_directory_path() / "slots_png_test";
    // A failed ASSERT returns before the remove_all at the end, so the folder may remain from an
    // earlier run; create_directories accepts one that exists.
    std::filesystem::create_directories(dir);
    const auto file = dir / "shot.png";
    ASSERT_TRUE(target.savePng(file.string()));
    engine::SurfacePtr back(IMG_Load(file.string().c_str()));
    // IMG_Load gives null when it can't read the file, so the test must stop here before the size
    // is read.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 1136);
    EXPECT_EQ(back->h, 640);
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.part"));

    // Saving into a folder that doesn't exist has to report failure, and must not create the
    // folder on the way.
    EXPECT_FALSE(target.savePng((dir / "no_such_dir" / "x.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "no_such_dir"));
    std::filesystem::remove_all(dir);
}

}  // namespace

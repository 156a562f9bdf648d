/*
 * Covers the way from an atlas file to usable frames: the parser on its own, then the frame cache
 * that loads, reloads and unloads atlases, then the texture cache for the pictures. The caches and
 * the file lookup are process-wide singletons, so the fixture resets them on both sides of each
 * test. A repeated rule is that failure leaves the earlier state as it was.
 */
#include "engine/asset/AtlasReader.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include "core/Log.h"

#include <fstream>
#include <sstream>

using namespace engine;

namespace {
// A file that cannot be opened gives an empty string, so a missing fixture shows up as a failed
// parse in the tests that expect success.
std::string readFixture(const std::string& rel) {
    std::ifstream in(std::string(SLOTS_FIXTURES_DIR) + "/" + rel, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
}  // namespace

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::reset();
        SpriteFrameCache::reset();
        TextureCache::reset();
        // Must follow the reset, which would otherwise discard the path. Names such as
        // "atlas/symbols.plist" are looked up below this folder.
        FileUtils::instance().addSearchPath(SLOTS_FIXTURES_DIR);
        FileUtils::instance().setPopupNotify(false);
    }
    void TearDown() override {
        FileUtils::reset();
        SpriteFrameCache::reset();
        TextureCache::reset();
    }
    // As a member it silences the log from before SetUp until after TearDown, covering the
    // failures these tests provoke.
    core::ScopedLogSink quiet{[](core::LogLevel, std::string_view) {}};
};

TEST_F(AtlasTest, ReadsFormatTwoFrames) {
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(AtlasReader::parse(readFixture("atlas/symbols.plist"), "atlas/symbols.plist", atlas, error)) << error;
    // The name includes the atlas folder, so it can be handed to the texture cache as it is.
    EXPECT_EQ(atlas.textureName, "atlas/symbols.png");
    ASSERT_EQ(atlas.frames.size(), 2u);
    const SpriteFrame& wild = atlas.frames[0];
    EXPECT_EQ(wild.name, "wild.png");
    // The packed area is 30 by 20 while the source picture is 32 by 24: the frame was trimmed, and
    // the offset keeps the place of the trimmed part.
    EXPECT_EQ(wild.rect, (FrameRect{2, 4, 30, 20}));
    EXPECT_EQ(wild.offset, (FramePoint{1, -2}));
    EXPECT_FALSE(wild.rotated);
    EXPECT_EQ(wild.sourceSize, (FrameSize{32, 24}));
    const SpriteFrame& seven = atlas.frames[1];
    EXPECT_TRUE(seven.rotated);
    EXPECT_EQ(seven.size(), (FrameSize{10, 28}));
    EXPECT_EQ(seven.atlas, "atlas/symbols.plist");
}

TEST_F(AtlasTest, ReadsFormatThreeFrames) {
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(AtlasReader::parse(readFixture("atlas/coins3.plist"), "atlas/coins3.plist", atlas, error)) << error;
    ASSERT_EQ(atlas.frames.size(), 1u);
    EXPECT_EQ(atlas.textureName, "atlas/coin.png");
    EXPECT_EQ(atlas.frames[0].rect, (FrameRect{0, 0, 8, 6}));
    EXPECT_TRUE(atlas.frames[0].rotated);
    // Offsets may be fractions, so they must not be read as integers.
    EXPECT_EQ(atlas.frames[0].offset, (FramePoint{0.5f, 0}));
    EXPECT_EQ(atlas.frames[0].sourceSize, (FrameSize{8, 8}));
}

TEST_F(AtlasTest, RejectsBrokenAtlasesWhole) {
    // The broken inputs go from the outside in: unreadable XML, a wrong root, missing parts, then
    // single values. In "bad rectangle", for instance, the size {3} has one number where two are
    // needed.
    const std::string good = readFixture("atlas/symbols.plist");
    struct Case {
        const char* what;
        std::string xml;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not a plist", "<html><dict/></html>"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"bad rectangle", "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key>"
                          "<string>{{1,2},{3}}</string></dict></dict></dict></plist>"},
        {"rectangle with junk", "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key>"
                                "<string>{{1,2},{3,x}}</string></dict></dict></dict></plist>"},
        {"negative size", "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key>"
                          "<string>{{1,2},{-3,4}}</string></dict></dict></dict></plist>"},
        {"frame without dict", "<plist><dict><key>frames</key><dict><key>a</key><string/></dict></dict></plist>"},
        {"unknown format", "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
                           "<integer>9</integer></dict></dict></plist>"},
        {"absolute picture", "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
                             "<key>textureFileName</key><string>/etc/x.png</string></dict></dict></plist>"},
    };
    for (const auto& c : cases) {
        Atlas atlas;
        // A marker that must survive: a failed parse may not leave a half-filled atlas with the
        // caller.
        atlas.textureName = "untouched";
        std::string error;
        EXPECT_FALSE(AtlasReader::parse(c.xml, "x.plist", atlas, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(atlas.textureName, "untouched") << c.what;
    }
}

TEST_F(AtlasTest, CacheLoadReloadAndUnload) {
    auto& cache = SpriteFrameCache::instance();
    EXPECT_FALSE(cache.addSpriteFramesWithFile("atlas/missing.plist"));
    EXPECT_EQ(cache.frameCount(), 0u);

    // The second argument marks this atlas as resident, which matters only after the unload
    // further down. Two frames here and one from the next file make 3.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("atlas/symbols.plist", true));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("atlas/coins3.plist"));
    EXPECT_EQ(cache.frameCount(), 3u);
    auto wild = cache.getSpriteFrameByName("wild.png");
    ASSERT_TRUE(wild);
    EXPECT_EQ(wild->textureName, "atlas/symbols.png");
    EXPECT_EQ(cache.getSpriteFrameByName("nope.png"), nullptr);

    // Unloading drops everything; only the resident atlas comes back.
    cache.removeSpriteFrames();
    EXPECT_EQ(cache.frameCount(), 0u);
    // The result counts atlases, not frames. The cache has to remember which files are resident
    // even after it has dropped their frames.
    EXPECT_EQ(cache.reloadAllResident(), 1u);
    EXPECT_TRUE(cache.getSpriteFrameByName("wild.png"));
    EXPECT_FALSE(cache.getSpriteFrameByName("coin_01.png"));

    // Reloading one atlas replaces its frames rather than adding copies.
    EXPECT_TRUE(cache.reloadSpriteFramesWithFile("atlas/coins3.plist"));
    // The first reload brings back an atlas that was unloaded; this one meets frames already
    // present. The count stays at 2 + 1 = 3.
    EXPECT_TRUE(cache.reloadSpriteFramesWithFile("atlas/coins3.plist"));
    EXPECT_EQ(cache.frameCount(), 3u);
    EXPECT_TRUE(cache.removeSpriteFramesFromFile("atlas/coins3.plist"));
    EXPECT_FALSE(cache.getSpriteFrameByName("coin_01.png"));
    EXPECT_EQ(cache.frameCount(), 2u);
}

TEST_F(AtlasTest, ReloadFromChangedFileKeepsOldFramesWhenNewIsBroken) {
    testutil::TempDir dir;
    // The temporary folder goes in front so that "a.plist" resolves to the file the test rewrites.
    FileUtils::instance().insertSearchPathAtFront(dir.path());
    dir.write("a.plist", readFixture("atlas/symbols.plist"));
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("a.plist"));
    dir.write("a.plist", "<plist><dict><key>frames</key>");
    // The new file has to be parsed completely before the old frames are given up, otherwise a bad
    // update would leave the game without pictures.
    EXPECT_FALSE(cache.reloadSpriteFramesWithFile("a.plist"));
    EXPECT_TRUE(cache.getSpriteFrameByName("wild.png"));
}

TEST_F(AtlasTest, TextureCacheReadsPictureSizeAndRemovesByKey) {
    auto& cache = TextureCache::instance();
    auto tex = cache.addImage("atlas/symbols.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 64);
    EXPECT_EQ(tex->height, 32);
    // A second request returns the same texture, so it adds nothing to the count.
    EXPECT_EQ(cache.addImage("atlas/symbols.png"), tex);
    EXPECT_EQ(cache.addImage("atlas/absent.png"), nullptr);
    // A file that is not a PNG is still a picture, of unknown size.
    auto plist = cache.addImage("atlas/symbols.plist");
    ASSERT_TRUE(plist);
    EXPECT_EQ(plist->width, 0);
    // One entry for the PNG and one for the plist; the absent file left none behind.
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_TRUE(cache.removeTextureForKey("atlas/symbols.png"));
    // The key is gone after the first removal, so a repeat reports that nothing was removed.
    EXPECT_FALSE(cache.removeTextureForKey("atlas/symbols.png"));
    EXPECT_EQ(cache.getTextureForKey("atlas/symbols.png"), nullptr);
    EXPECT_EQ(cache.count(), 1u);
}

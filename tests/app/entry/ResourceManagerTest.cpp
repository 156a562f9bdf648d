// Sprite frames found with one reload on a miss, image helpers, and the
// machine search paths put back exactly.

#include "app/entry/EntryFixture.h"

namespace entrytest {
namespace {

// Looks up sprite frames, builds images from them and adds or removes a machine's search paths,
// using real files from the fixtures folder. The set-up puts that folder on the search path after
// the base set-up, so that the atlas name resolves there. The lookup tests load an atlas and then
// empty the frame cache, so a frame can come back only through a reload, and the captured log
// tells which way the lookup went. The path tests compare the whole search path list before and
// after.
class ResourceManagerTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        engine::FileUtils::instance().addSearchPath(SLOTS_FIXTURES_DIR);
    }
    static constexpr const char* kAtlas = "atlas/symbols.plist";
    static constexpr const char* kFrame = "wild.png";
};

TEST_F(ResourceManagerTest, AMissingFrameReloadsTheResidentAtlasesOnce) {
    auto& cache = engine::SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(kAtlas, true));
    cache.removeSpriteFrames(); // gone, but still on the resident list
    ASSERT_FALSE(cache.getSpriteFrameByName(kFrame));

    apptest::LogCapture log;
    // No atlas is named, so the lookup can only fall back on the resident atlases. The log notes
    // the missing atlas name, but the final "does not exist" message must stay away because the
    // reload found the frame.
    EXPECT_TRUE(app::ResourceManager::getSpriteFrameByName(kFrame));
    EXPECT_TRUE(log.contains("这个SpriteFrame : wild.png, plistData没有填写"));
    EXPECT_TRUE(log.contains("这个SpriteFrame : wild.png, plistData不在常驻内存Plist列表"));
    EXPECT_FALSE(log.contains("这个SpriteFrame不存在"));
}

TEST_F(ResourceManagerTest, AFrameOfANamedAtlasComesBackWithThatAtlasAlone) {
    auto& cache = engine::SpriteFrameCache::instance();
    // Loaded with false, the atlas is not resident. Once its frames are removed, only the atlas
    // name passed to the lookup can bring wild.png back.
    ASSERT_TRUE(cache.addSpriteFramesWithFile(kAtlas, false));
    cache.removeSpriteFramesFromFile(kAtlas);
    apptest::LogCapture log;
    EXPECT_TRUE(app::ResourceManager::getSpriteFrameByName(kFrame, kAtlas));
    EXPECT_FALSE(log.contains("plistData没有填写"));
}

TEST_F(ResourceManagerTest, AFrameStillMissingIsLoggedAndNothingComesBack) {
    struct Case {
        std::string atlas;
        std::string error;
    };
    // Both cases log the first miss. The final error then prints the atlas as given, or 无 when the
    // name is empty.
    for (const Case& c : {Case{"", "这个SpriteFrame不存在 : nope.png, plistData: 无"},
                          Case{kAtlas, "这个SpriteFrame不存在 : nope.png, plistData: atlas/symbols.plist"}}) {
        apptest::LogCapture log;
        EXPECT_FALSE(app::ResourceManager::getSpriteFrameByName("nope.png", c.atlas));
        EXPECT_TRUE(log.contains("没有SpriteFrame : nope.png, plistData或许填写错误 plistData："));
        EXPECT_TRUE(log.contains(c.error)) << log.all();
        // The image helpers give nothing, or leave their target as it was.
        using K = app::ResourceManager::TextureResType;
        EXPECT_FALSE(app::ResourceManager::getQZSprite("nope.png", K::SpriteFrame, c.atlas));
        EXPECT_FALSE(app::ResourceManager::getQZImage("nope.png", K::SpriteFrame, c.atlas));
    }
    EXPECT_FALSE(app::ResourceManager::loadSpriteTexture(nullptr, "x.png"));
}

TEST_F(ResourceManagerTest, RemovingAMachinesPathsRestoresTheSearchPathExactly) {
    auto& fu = engine::FileUtils::instance();
    fu.addSearchPath("src/");
    fu.addSearchPath("res/");
    // Taken after src/ and res/ were added, so an exact match at the end also proves that removing
    // the machine's three entries left these two, and the order, alone.
    const auto before = fu.searchPaths();
    app::ResourceManager::addGameSearchPath("candy_kingdom");
    EXPECT_EQ(fu.searchPaths().size(), before.size() + 3);
    app::ResourceManager::removeGameSearchPath("candy_kingdom");
    EXPECT_EQ(fu.searchPaths(), before);
    // Folders that are not one plain name never reach the search path.
    for (const char* bad : {"../etc", "a/b", "", ".."}) {
        app::ResourceManager::addGameSearchPath(bad);
        EXPECT_EQ(fu.searchPaths(), before) << bad;
    }
}

TEST_F(ResourceManagerTest, ADownloadedPackageMayCarryItsListAsData) {
    // The platform and the writable path are set before the machine's paths are added, so that
    // wild_west is found under the writable fixture folder.
    app::Settings::instance().set("platform", "android");
    const std::string root = std::string(SLOTS_FIXTURES_DIR) + "/package/writable/";
    engine::FileUtils::instance().setWritablePath(root);
    app::ResourceManager::addGameSearchPath("wild_west");
    core::Value data = app::ResourceManager::loadResourceData();
    EXPECT_EQ(data.get("aniList"), core::Value::list({8820000}));
    // An empty list is still a value. A package with no resource list at all gives an absent value
    // instead, as magic_wild does below.
    EXPECT_EQ(data.get("audioList"), core::Value::list());
    app::ResourceManager::removeGameSearchPath("wild_west");
    // Removing the paths also drops the loaded list, so the next machine cannot be served the data
    // of the last one.
    EXPECT_FALSE(app::ResourceManager::isResourceDataLoaded());

    apptest::LogCapture log;
    app::ResourceManager::addGameSearchPath("magic_wild");
    EXPECT_TRUE(app::ResourceManager::loadResourceData().isAbsent());
    EXPECT_TRUE(log.contains("machine package 'magic_wild' has no resource list"));
}

} // namespace
} // namespace entrytest

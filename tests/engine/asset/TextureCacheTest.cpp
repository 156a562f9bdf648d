#include "engine/asset/FileUtils.h"
#include "engine/asset/TextureCache.h"
#include "TempDir.h"

#include "core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::FileUtils;
using engine::TextureCache;

namespace {

// Enough of a PNG for the cache: the signature and the IHDR size.
std::string pngHeader(unsigned w, unsigned h) {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
    return s;
}

}  // namespace

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::reset();
        TextureCache::reset();
        FileUtils::instance().setResourceRoot(dir.path());
        FileUtils::instance().addSearchPath(dir.path() + "shipped");
    }
    void TearDown() override {
        TextureCache::reset();
        FileUtils::reset();
    }
    testutil::TempDir dir;
};

// A miss is remembered (no search per load), but never past a change that
// could make the name resolve: each kind of change is tried on its own.
TEST_F(TextureCacheTest, AMissIsRememberedUntilTheLookupCouldChange) {
    std::vector<std::string> lines;
    core::ScopedLogSink sink([&](core::LogLevel, std::string_view l) { lines.emplace_back(l); });
    struct Change {
        const char* what;
        std::function<void(FileUtils&, const std::string& root)> apply;
    };
    const std::vector<Change> changes = {
        {"added search path", [](FileUtils& f, const std::string& root) { f.addSearchPath(root + "other"); }},
        {"search path at front", [](FileUtils& f, const std::string& root) { f.insertSearchPathAtFront(root + "other"); }},
        {"search path removed",
         [](FileUtils& f, const std::string& root) {
             f.addSearchPath(root + "other");
             f.removeSearchPath(root + "other");
         }},
        {"search paths replaced", [](FileUtils& f, const std::string& root) { f.setSearchPaths({root + "shipped"}); }},
        {"resource root", [](FileUtils& f, const std::string& root) { f.setResourceRoot(root); }},
        {"files noted as changed", [](FileUtils& f, const std::string&) { f.noteFilesChanged(); }},
    };
    int n = 0;
    for (const Change& c : changes) {
        const std::string name = "late_" + std::to_string(n++) + ".png";
        auto& cache = TextureCache::instance();
        EXPECT_EQ(cache.addImage(name), nullptr) << c.what;
        // Written into a folder already searched: the remembered miss stands.
        dir.write("shipped/" + name, pngHeader(12, 34));
        EXPECT_EQ(cache.addImage(name), nullptr) << c.what;

        // A removal that found nothing to remove changes nothing either.
        EXPECT_FALSE(FileUtils::instance().removeSearchPath(dir.path() + "nowhere"));
        EXPECT_EQ(cache.addImage(name), nullptr) << c.what;

        c.apply(FileUtils::instance(), dir.path());
        auto texture = cache.addImage(name);
        ASSERT_NE(texture, nullptr) << c.what;
        EXPECT_EQ(texture->width, 12) << c.what;
        EXPECT_EQ(texture->height, 34) << c.what;
    }
    // Each missing name was reported once, however often it was asked for.
    EXPECT_EQ(lines.size(), changes.size());
}

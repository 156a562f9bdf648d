#include "engine/asset/FileUtils.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::reset();
        dir.write("base/a.txt", "base-a");
        dir.write("base/only_base.txt", "base-only");
        dir.write("pkg/a.txt", "pkg-a");
        dir.write("root.txt", "at-root");
        fu().setResourceRoot(dir.path());
        fu().setPopupNotify(false);
    }
    void TearDown() override { FileUtils::reset(); }
    static FileUtils& fu() { return FileUtils::instance(); }
    testutil::TempDir dir;
};

TEST_F(FileUtilsTest, SearchPathsResolveInListOrder) {
    fu().addSearchPath("base");
    EXPECT_EQ(fu().getContents("a.txt").value(), "base-a");

    // A folder inserted at the front shadows the shipped one, but only for the
    // files it holds.
    fu().insertSearchPathAtFront("pkg");
    EXPECT_EQ(fu().searchPaths(), (std::vector<std::string>{"pkg/", "base/"}));
    EXPECT_EQ(fu().getContents("a.txt").value(), "pkg-a");
    EXPECT_EQ(fu().getContents("only_base.txt").value(), "base-only");

    // Removal is by exact entry; a near miss removes nothing.
    EXPECT_FALSE(fu().removeSearchPath("pk"));
    EXPECT_TRUE(fu().removeSearchPath("pkg/"));
    EXPECT_EQ(fu().getContents("a.txt").value(), "base-a");

    fu().setSearchPaths({dir.path() + "pkg", "base"});
    EXPECT_EQ(fu().fullPathForFilename("a.txt"), dir.path() + "pkg/a.txt");
    // The resource root is the last place looked in.
    EXPECT_EQ(fu().getContents("root.txt").value(), "at-root");
}

TEST_F(FileUtilsTest, MissingAbsoluteAndEscapingNames) {
    fu().addSearchPath("base");
    EXPECT_EQ(fu().fullPathForFilename("nope.txt"), "");
    EXPECT_FALSE(fu().getContents("nope.txt").has_value());
    EXPECT_FALSE(fu().isFileExist(""));
    EXPECT_FALSE(fu().isFileExist("base"));  // a folder is not a file
    EXPECT_TRUE(fu().isFileExist(dir.path() + "pkg/a.txt"));
    // A resource name cannot climb out of its search path.
    EXPECT_FALSE(fu().isFileExist("../" + std::filesystem::path(dir.path()).parent_path().filename().string() + "/root.txt"));
    EXPECT_FALSE(fu().isFileExist("base/../root.txt"));
    // An empty file reads as empty, not as missing.
    dir.write("base/empty.txt", "");
    EXPECT_EQ(fu().getContents("empty.txt").value(), "");
}

TEST_F(FileUtilsTest, WritableFolderDefaultsToUserDataAndCanBeSet) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    FileUtils::reset();
    EXPECT_EQ(fu().writablePath(), "/tmp/xdg-test/slots/");
    fu().setAppName("other");
    EXPECT_EQ(fu().writablePath(), "/tmp/xdg-test/other/");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/someone", 1);
    FileUtils::reset();
    EXPECT_EQ(fu().writablePath(), "/home/someone/.local/share/slots/");
    fu().setWritablePath(dir.path() + "w");
    fu().setAppName("again");  // an explicit folder stays
    EXPECT_EQ(fu().writablePath(), dir.path() + "w/");
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

// The settings: the defaults, a JSON file over them, single assignments.

#include "app/entry/EntryFixture.h"

#include <cstdio>
#include <fstream>

namespace entrytest {
namespace {

std::string writeTemp(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

TEST_F(EntryTest, SettingsHaveTheirDefaultsAndTakeFilesAndAssignments) {
    auto& s = app::Settings::instance();
    EXPECT_EQ(s.get("DEBUG"), core::Value(2));
    EXPECT_EQ(s.platform(), "linux");
    EXPECT_TRUE(s.isDesktopPlatform());
    EXPECT_EQ(s.get("DESIGN_WIDTH"), core::Value(1136));
    EXPECT_EQ(s.getString("DESIGN_POLICY"), "FIXED_WIDTH");

    std::string error;
    ASSERT_TRUE(s.loadFile(writeTemp("ok.json", R"({"platform": "ios", "GAME_CONFIG_URL": "http://127.0.0.1:9/game"})"),
                           error))
        << error;
    EXPECT_TRUE(s.isPhonePlatform());
    EXPECT_EQ(s.getString("GAME_CONFIG_URL"), "http://127.0.0.1:9/game");

    struct Case {
        const char* assignment;
        core::Value value;
    };
    for (const auto& c : {Case{"DEBUG=0", 0}, Case{"SHOW_FPS=true", true}, Case{"platform=android", "android"},
                          Case{"GAME_DOWNLOAD_URL=http://x/y=z/", "http://x/y=z/"}, Case{"EMPTY=", ""}}) {
        ASSERT_TRUE(s.applyAssignment(c.assignment, error)) << c.assignment;
        const std::string key(c.assignment, std::string(c.assignment).find('='));
        EXPECT_EQ(s.get(key), c.value) << c.assignment;
    }
}

TEST_F(EntryTest, BadSettingsAreRefusedAndChangeNothing) {
    auto& s = app::Settings::instance();
    std::string error;
    EXPECT_FALSE(s.loadFile(testing::TempDir() + "no_such_settings.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    EXPECT_FALSE(s.loadFile(writeTemp("list.json", "[1, 2]"), error));
    EXPECT_FALSE(s.loadFile(writeTemp("broken.json", R"({"platform": "ios")"), error));
    EXPECT_FALSE(s.applyAssignment("noequals", error));
    EXPECT_FALSE(s.applyAssignment("=value", error));
    EXPECT_EQ(s.platform(), "linux");
}

} // namespace
} // namespace entrytest

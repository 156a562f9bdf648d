// The settings: the defaults, a JSON file over them, single assignments.

#include "app/entry/EntryFixture.h"

#include <cstdio>
#include <fstream>

namespace entrytest {
namespace {

// Puts the settings through their defaults, JSON files laid over them and single key=value
// assignments. Files and assignments both answer false and fill in an error text when they are
// refused. A helper writes each JSON text into the test's temporary folder and returns the path to
// load. The refusal tests read the settings back afterwards, since refused input must leave the
// earlier values standing.
std::string writeTemp(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller loads it.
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
    // The text after the first '=' becomes a number or a boolean where it reads as one, and
    // otherwise stays a string. A later '=' belongs to the value, and an empty value is accepted
    // as "".
    for (const auto& c : {Case{"DEBUG=0", 0}, Case{"SHOW_FPS=true", true}, Case{"platform=android", "android"},
                          Case{"GAME_DOWNLOAD_URL=http://x/y=z/", "http://x/y=z/"}, Case{"EMPTY=", ""}}) {
        ASSERT_TRUE(s.applyAssignment(c.assignment, error)) << c.assignment;
        // Keeps the characters before the first '=': for "DEBUG=0" it is found at position 5,
        // which gives the key "DEBUG".
        const std::string key(c.assignment, std::string(c.assignment).find('='));
        EXPECT_EQ(s.get(key), c.value) << c.assignment;
    }
}

TEST_F(EntryTest, BadSettingsAreRefusedAndChangeNothing) {
    auto& s = app::Settings::instance();
    std::string error;
    EXPECT_FALSE(s.loadFile(testing::TempDir() + "no_such_settings.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    // Well-formed JSON is not enough: the top level has to be an object.
    EXPECT_FALSE(s.loadFile(writeTemp("list.json", "[1, 2]"), error));
    EXPECT_FALSE(s.loadFile(writeTemp("broken.json", R"({"platform": "ios")"), error));
    EXPECT_FALSE(s.applyAssignment("noequals", error));
    EXPECT_FALSE(s.applyAssignment("=value", error));
    EXPECT_EQ(s.platform(), "linux");
}

TEST_F(EntryTest, DesignSizesOutOfRangeAreRefused) {
    auto& s = app::Settings::instance();
    std::string error;
    // Both ends of the range are allowed, 100 and 8192, and so are fractions.
    for (const char* good : {"DESIGN_WIDTH=100", "DESIGN_HEIGHT=8192", "DESIGN_WIDTH=960.5"}) {
        EXPECT_TRUE(s.applyAssignment(good, error)) << good << ": " << error;
    }
    // Back to the defaults, so that the checks for 1136 and 640 at the end can show that no
    // refused value got through.
    s.reset();
    // 99 and 8193 lie just outside the range, and 1e999 is too large for a double. The empty
    // value, accepted for other keys, is refused here because it is no number.
    for (const char* bad : {"DESIGN_WIDTH=0", "DESIGN_WIDTH=-640", "DESIGN_HEIGHT=99", "DESIGN_WIDTH=8193",
                            "DESIGN_HEIGHT=1e9", "DESIGN_WIDTH=1e999", "DESIGN_WIDTH=wide", "DESIGN_HEIGHT=",
                            "DESIGN_WIDTH=true"}) {
        SCOPED_TRACE(bad);
        // Cleared each time, so that the message of the case before cannot pass for this one.
        error.clear();
        EXPECT_FALSE(s.applyAssignment(bad, error));
        const std::string key(bad, std::string(bad).find('='));
        EXPECT_EQ(error.rfind(key + " must be a number from 100 to 8192, not ", 0), 0u) << error;
    }
    // A file with one bad size changes nothing, not even its good values.
    EXPECT_FALSE(s.loadFile(writeTemp("design.json", R"({"platform": "ios", "DESIGN_HEIGHT": 0.5})"), error));
    EXPECT_NE(error.find("DESIGN_HEIGHT must be a number from 100 to 8192"), std::string::npos) << error;
    // In a file a quoted number is a string and is refused, not converted, even though 1136 itself
    // is in range.
    EXPECT_FALSE(s.loadFile(writeTemp("design_text.json", R"({"DESIGN_WIDTH": "1136"})"), error));
    EXPECT_EQ(s.platform(), "linux");
    EXPECT_EQ(s.get("DESIGN_WIDTH"), core::Value(1136));
    EXPECT_EQ(s.get("DESIGN_HEIGHT"), core::Value(640));
}

} // namespace
} // namespace entrytest

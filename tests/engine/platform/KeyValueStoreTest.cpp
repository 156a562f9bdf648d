/*
 * Checks KeyValueStore, which holds typed settings in memory and writes them to a JSON file on
 * flush and when it is destroyed. A restart is acted out by closing one store's scope and opening
 * another on the same path inside a temporary folder. Reading a setting of an unsuitable kind
 * gives the caller's default. A file that cannot be used leads to an empty store and one log line,
 * and its bytes are kept under another name.
 */
#include "engine/platform/KeyValueStore.h"

#include "core/Log.h"
#include "engine/platform/FileOps.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::KeyValueStore;

namespace {

// Binary mode keeps the bytes as given, and the temporary stream is closed at the end of the
// statement, so the data is on disk before a store opens the file.
void writeRaw(const std::filesystem::path& p, const std::string& data) {
    std::ofstream(p, std::ios::binary) << data;
}

TEST(KeyValueStore, TypedValuesSurviveARestart) {
    testsupport::TempDir dir;
    const std::string file = (dir / "settings.json").string();
    {
        KeyValueStore store(file);
        store.setBool("sound", true);
        store.setInt("123_slot_download3", 2);
        // The shift binds before the |, giving 9007199254740993. A double would round it to
        // ...992, so this shows that integers do not pass through one.
        store.setInt("big", 1LL << 53 | 1);
        store.setFloat("volume", 0.1f);
        store.setDouble("ratio", 2.5);
        store.setString("123_friend_cursors_next", "abc\"\n\xe4\xb8\xad");
        store.setString("empty", "");
        ASSERT_TRUE(store.flush());
        // The side file used while writing must not remain after a good flush.
        EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
        store.setInt("late", 7);  // written by the destructor
    }
    KeyValueStore store(file);
    EXPECT_TRUE(store.getBool("sound"));
    EXPECT_EQ(store.getInt("123_slot_download3", 0), 2);
    // The key counts as a whole; the part after the number is no second name for it.
    EXPECT_FALSE(store.has("slot_download3"));
    EXPECT_EQ(store.getInt("big"), (1LL << 53) | 1);
    // Exact comparison is meant: the float must come back as the same float, with no rounding left
    // from its way through text.
    EXPECT_EQ(store.getFloat("volume"), 0.1f);
    EXPECT_EQ(store.getDouble("ratio"), 2.5);
    EXPECT_EQ(store.getString("123_friend_cursors_next"), "abc\"\n\xe4\xb8\xad");
    EXPECT_TRUE(store.has("empty"));
    // A stored empty string is a value, so the default does not replace it.
    EXPECT_EQ(store.getString("empty", "def"), "");
    EXPECT_EQ(store.getInt("late"), 7);
}

TEST(KeyValueStore, DefaultsForMissingKeysAndOtherKinds) {
    testsupport::TempDir dir;
    KeyValueStore store((dir / "s.json").string());
    EXPECT_EQ(store.getString("never", "fallback"), "fallback");
    EXPECT_EQ(store.getInt("never", -1), -1);
    store.setString("text", "5");
    store.setInt("num", 3);
    store.setBool("flag", true);
    EXPECT_EQ(store.getInt("text", -1), -1);  // text is not parsed as a number
    EXPECT_EQ(store.getString("num", "x"), "x");
    // Numbers and flags do convert where nothing is lost: 3 reads as 3.0 and true as 1. Between
    // text and numbers there is no conversion either way.
    EXPECT_EQ(store.getDouble("num"), 3.0);
    EXPECT_EQ(store.getInt("flag"), 1);
    EXPECT_TRUE(store.erase("num"));
    EXPECT_FALSE(store.has("num"));
    // Overwriting with another kind replaces the value.
    store.setInt("text", 9);
    EXPECT_EQ(store.getInt("text"), 9);
}

TEST(KeyValueStore, CorruptOrUnreadableFileStartsEmptyAndIsKeptAside) {
    testsupport::TempDir dir;
    std::vector<std::string> logged;
    core::ScopedLogSink sink([&](core::LogLevel, std::string_view line) { logged.emplace_back(line); });
    // The last entry and the list are valid JSON, yet no record, so they count as corrupt just
    // like the broken texts and the empty file.
    const std::vector<std::string> bad = {"{\"a\":1", "[1,2]", "\xff\xfe garbage", "", "\"text\""};
    const auto file = dir / "settings.json";
    // Each bad file gets a copy of its own; none overwrites an earlier one.
    auto aside = [&](std::size_t n) { return file.string() + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n + 1)); };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        writeRaw(file, bad[i]);
        logged.clear();
        {
            KeyValueStore store(file.string());
            EXPECT_TRUE(store.keys().empty());
            EXPECT_EQ(logged.size(), 1u);
            store.setInt("fresh", 1);
        }
        // A bad file does not stop later saving: the setting made after it was written by the
        // destructor and is read by a new store.
        EXPECT_EQ(KeyValueStore(file.string()).getInt("fresh"), 1);
        std::filesystem::remove(file);
    }
    // The names checked run from .corrupt for the first file over .corrupt.2 to .corrupt.5, all
    // still holding their own bytes after the last round.
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(engine::fileops::readFile(aside(i)).value_or("?"), bad[i]) << aside(i);
    }
    // A folder where the file should be: logged, empty, flush fails cleanly.
    std::filesystem::create_directories(dir / "isdir");
    KeyValueStore store((dir / "isdir").string());
    store.setInt("a", 1);
    // The target path is a folder, so the write cannot succeed; flush reports it through its
    // result.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("a"), 1);  // kept in memory
}

TEST(KeyValueStore, NonSettingEntriesInTheFileAreIgnored) {
    testsupport::TempDir dir;
    const auto file = dir / "s.json";
    // Lists and records are no kind of setting, so they are dropped one by one while the good
    // entry beside them is kept.
    writeRaw(file, R"({"ok":1,"list":[1],"rec":{"a":1}})");
    KeyValueStore store(file.string());
    EXPECT_EQ(store.keys(), std::vector<std::string>{"ok"});
}

}  // namespace

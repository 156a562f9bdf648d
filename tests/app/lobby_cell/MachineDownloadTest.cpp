// Where a machine package lives, its address, the names allowed in either,
// and the swap that puts a downloaded package in place whole.

#include "app/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

namespace fs = std::filesystem;
using app::MachineDownload;

// Works on real files below the fixture's writable folder: the tests lay out an old package and an
// incoming one there and then compare what is left.
class MachineDownloadTest : public LobbyFixture {
protected:
    fs::path games() const { return writable / "slots_games"; }
    void write(const fs::path& file, const std::string& text) {
        // An ofstream creates no folders, so without this the write would fail silently.
        fs::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // for whatever reads it next.
        std::ofstream(file) << text;
    }
    // A file that is missing or cannot be opened gives an empty string, not an error.
    std::string read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The downloader's unpacked zip.
    fs::path incoming(const std::string& name) const { return MachineDownload::incomingFolder(name); }
};

TEST_F(MachineDownloadTest, OnlyLowerCaseLettersDigitsAndUnderscoresMakeAName) {
    for (const char* ok : {"magic_wild", "queen_of_esert", "a", "m2", "_"}) EXPECT_TRUE(MachineDownload::isValidName(ok)) << ok;
    // These would climb out of the folder, split a path or change the meaning of an address, or
    // they merely break the narrow alphabet, like the capital, the hyphen and the letter beyond
    // ASCII.
    for (const char* bad : {"", "..", "../x", "a/b", "Magic_wild", "magic wild", "magic-wild", "a\\b", "/abs",
                            "x?y=1", "a%2e", "ümlaut"}) {
        EXPECT_FALSE(MachineDownload::isValidName(bad)) << bad;
        // A refused name gives an empty string from all three, so callers have to test for that
        // before they use the result as a path or address.
        EXPECT_EQ(MachineDownload::folderOf(bad), "");
        EXPECT_EQ(MachineDownload::downloadAddress(bad), "");
        EXPECT_EQ(MachineDownload::relativeFolder(bad), "");
    }
}

TEST_F(MachineDownloadTest, TheAddressAndTheFolderComeFromTheNameAndTheSettings) {
    app::Settings::instance().set("GAME_DOWNLOAD_URL", "https://cdn.test/slots/");
    // The name goes in twice: once with _update as the folder on the server, once as the zip. The
    // base is joined as it stands, with its own final slash.
    EXPECT_EQ(MachineDownload::downloadAddress("magic_wild"), "https://cdn.test/slots/magic_wild_update/magic_wild.zip");
    EXPECT_EQ(MachineDownload::updateBase("magic_wild"), "https://cdn.test/slots/magic_wild_update/");
    EXPECT_EQ(MachineDownload::folderOf("wild_west"), (games() / "wild_west").string());
    EXPECT_EQ(MachineDownload::relativeFolder("wild_west"), "slots_games/wild_west");
    EXPECT_EQ(MachineDownload::stateKey(3), "slot_download3");
    MachineDownload::writeState(3, 2);
    // The store puts 123_ before the key that stateKey returns, so a direct look into it needs the
    // longer form.
    EXPECT_EQ(app::UserDefault::store().getInt("123_slot_download3", 0), 2);
    EXPECT_EQ(MachineDownload::readState(4), 0);
}

TEST_F(MachineDownloadTest, InstallReplacesTheOldPackageWhole) {
    write(games() / "magic_wild" / "project.manifest", "old");
    // Only the old package has this file. If the new one were merely copied over it, the file
    // would survive.
    write(games() / "magic_wild" / "res" / "stale.png", "stale");
    // The unpacked zip holds a folder of the package's own name, and it is that inner folder that
    // moves into place.
    write(incoming("magic_wild") / "magic_wild" / "project.manifest", "new");
    write(incoming("magic_wild") / "magic_wild" / "res" / "ui" / "Reel.csb", "layout");
    std::string error;
    ASSERT_TRUE(MachineDownload::install("magic_wild", error)) << error;
    EXPECT_EQ(read(games() / "magic_wild" / "project.manifest"), "new");
    EXPECT_EQ(read(games() / "magic_wild" / "res" / "ui" / "Reel.csb"), "layout");
    EXPECT_FALSE(fs::exists(games() / "magic_wild" / "res" / "stale.png"));
    // A successful install uses up the incoming folder, so nothing of it is left for a later
    // download.
    EXPECT_FALSE(fs::exists(incoming("magic_wild")));
    EXPECT_EQ(fs::directory_iterator(games())->path().filename(), "magic_wild");
}

TEST_F(MachineDownloadTest, ADownloadWithoutThePackagesFolderOrManifestChangesNothing) {
    struct Case {
        const char* what;
        const char* file;
    };
    // In each case the path magic_wild/project.manifest is missing from the incoming folder: the
    // file is absent, lies under another name or lies one level too high.
    for (const Case& c : {Case{"no manifest", "magic_wild/res/a.png"}, Case{"another folder", "wild_west/project.manifest"},
                          Case{"the manifest at the top", "project.manifest"}}) {
        SCOPED_TRACE(c.what);
        // Starts each case from the same old package, whatever the previous one left.
        fs::remove_all(games());
        write(games() / "magic_wild" / "project.manifest", "old");
        write(incoming("magic_wild") / c.file, "x");
        std::string error;
        EXPECT_FALSE(MachineDownload::install("magic_wild", error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(read(games() / "magic_wild" / "project.manifest"), "old");
        EXPECT_FALSE(fs::exists(games() / "wild_west"));
        // A failed install clears the incoming folder too, while the old package stays as it was.
        EXPECT_FALSE(fs::exists(incoming("magic_wild")));
    }
}

TEST_F(MachineDownloadTest, PresentOnAPhoneNeedsTheStateAndTheManifest) {
    phone();
    // The steps add one condition at a time: neither, the state alone, then both. After that the
    // state is taken back to 1 with the manifest still there.
    EXPECT_FALSE(MachineDownload::isInstalled(1, "magic_wild"));
    MachineDownload::writeState(1, 2);
    EXPECT_FALSE(MachineDownload::isInstalled(1, "magic_wild"));
    write(games() / "magic_wild" / "project.manifest", "{}");
    EXPECT_TRUE(MachineDownload::isInstalled(1, "magic_wild"));
    MachineDownload::writeState(1, 1);
    EXPECT_FALSE(MachineDownload::isInstalled(1, "magic_wild"));
    // A manifest reached through a link does not count.
    MachineDownload::writeState(1, 2);
    // A link cannot be created where a file already exists, so the real manifest goes first. The
    // state is 2 again, which leaves the link as the only reason for the refusal.
    fs::remove(games() / "magic_wild" / "project.manifest");
    write(writable / "elsewhere.manifest", "{}");
    fs::create_symlink(writable / "elsewhere.manifest", games() / "magic_wild" / "project.manifest");
    EXPECT_FALSE(MachineDownload::isInstalled(1, "magic_wild"));
    app::Settings::instance().set("platform", "windows");
    // Machine 9 has no saved state and no files here, yet a desktop counts it as installed.
    EXPECT_TRUE(MachineDownload::isInstalled(9, "anything"));
}

} // namespace
} // namespace lobbytest

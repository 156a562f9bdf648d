/*
 * Unpacks archives into real folders and reads the result back from disk. ZipBuilder makes the
 * archives, and each test works inside its own TempDir, so the tests share no state and can run in
 * any order. Two outcomes are pinned down: a successful unpack merges its entries into whatever
 * the target already holds, while a refused one reports failure and leaves the disk as it was.
 * Zip::verify is run on many of the same archives, to show which faults show up without a target
 * folder.
 */
#include "engine/platform/Zip.h"

#include "engine/platform/FileOps.h"
#include "support/TempDir.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

using engine::Zip;
using testsupport::ZipBuilder;
namespace fs = std::filesystem;

namespace {

// Every file under a folder with its content, for "left as it was" checks.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    // A recursive_directory_iterator throws on a missing path, so a missing root counts as an
    // empty tree.
    if (!fs::exists(root)) {
        return out;
    }
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).generic_string();
        // Folders get an entry too, so an empty folder left behind also makes two snapshots
        // differ. A file that can't be read is recorded as "?" instead of stopping the walk.
        out[rel] = e.is_directory() ? "<dir>" : engine::fileops::readFile(e.path()).value_or("?");
    }
    return out;
}

TEST(Zip, UnpacksIntoANewFolderAndMergesIntoAnExistingOne) {
    testsupport::TempDir dir;
    const fs::path archive = dir / "pkg.zip";
    ZipBuilder()
        .folder("magic_wild/")
        .file("magic_wild/project.manifest", "{}")
        .file("magic_wild/res/ui/a.csb", std::string(100000, 'a'))
        .file("./magic_wild//res/b.txt", "b")
        .writeTo(archive);

    const fs::path games = dir / "slots_games";
    auto r = Zip::unpack(archive.string(), games.string());
    // Stops the test here on failure, because fs::file_size below throws when the file is missing.
    ASSERT_TRUE(r.ok) << r.error;
    // Three files from four entries: the explicit folder entry is not counted. The untidy
    // "./magic_wild//res/b.txt" must land at the plain path read on the next line.
    EXPECT_EQ(r.files.size(), 3u);
    EXPECT_EQ(engine::fileops::readFile(games / "magic_wild/res/b.txt"), "b");
    EXPECT_EQ(fs::file_size(games / "magic_wild/res/ui/a.csb"), 100000u);

    // A second package and a newer first package merge in, keeping others.
    fs::create_directories(games / "wild_west");
    engine::fileops::writeFileAtomic(games / "wild_west/keep.txt", "keep");
    // This package holds only b.txt, so the manifest surviving below shows that merging works file
    // by file and does not replace the whole magic_wild folder.
    auto r2 = Zip::unpackMemory(ZipBuilder().file("magic_wild/res/b.txt", "b2").build(), games.string());
    ASSERT_TRUE(r2.ok) << r2.error;
    EXPECT_EQ(engine::fileops::readFile(games / "magic_wild/res/b.txt"), "b2");
    EXPECT_EQ(engine::fileops::readFile(games / "magic_wild/project.manifest"), "{}");
    EXPECT_EQ(engine::fileops::readFile(games / "wild_west/keep.txt"), "keep");

    // No temporary folders are left beside the target.
    for (const auto& e : fs::directory_iterator(dir.path())) {
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
    }
}

TEST(Zip, HostileArchivesAreRefusedAndTheTargetIsUntouched) {
    struct Case {
        const char* what;
        ZipBuilder zip;
        bool badNames = true;  // refused by verify too, not only by unpacking
    };
    std::vector<Case> cases;
    // The acceptable ok.txt comes first, so the refusal must also leave no trace of entries that
    // precede the bad one.
    cases.push_back({"dot-dot", ZipBuilder().file("ok.txt", "ok").file("../evil.txt", "x")});
    cases.push_back({"nested dot-dot", ZipBuilder().file("a/../../evil.txt", "x")});
    cases.push_back({"absolute", ZipBuilder().file("/tmp/evil.txt", "x")});
    cases.push_back({"backslash", ZipBuilder().file("..\\evil.txt", "x")});
    cases.push_back({"drive letter", ZipBuilder().file("C:/evil.txt", "x")});
    cases.push_back({"link", ZipBuilder().file("ok.txt", "ok").link("pkg/link", "/etc")});
    // Each name is fine by itself and the two clash only when written out, so verify is expected
    // to accept this archive.
    cases.push_back({"file then folder of the same name", ZipBuilder().file("pkg", "x").file("pkg/inner", "y"), false});

    testsupport::TempDir dir;
    const fs::path target = dir / "target";
    fs::create_directories(target / "pkg");
    engine::fileops::writeFileAtomic(target / "pkg/old.txt", "old");
    // Taken of the parent and not just the target: "../evil.txt" resolved from the target would
    // land in dir, and so would leftovers beside it.
    const auto before = snapshot(dir.path());
    for (Case& c : cases) {
        auto r = Zip::unpackMemory(c.zip.build(), target.string());
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_TRUE(r.files.empty()) << c.what;
        EXPECT_EQ(snapshot(dir.path()), before) << c.what;
        EXPECT_EQ(Zip::verify(c.zip.build()).ok, !c.badNames) << c.what;
    }
    // The snapshots see nothing above dir, so one level higher is checked separately.
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "evil.txt"));
}

TEST(Zip, DamagedOrOversizedArchivesFailCleanly) {
    testsupport::TempDir dir;
    const fs::path target = dir / "target";
    // Noise does not compress, so its bytes appear as they are in the archive.
    std::string noise(5000, '\0');
    std::uint32_t x = 12345;
    for (char& c : noise) {
        x = x * 1103515245u + 12345u;
        // Takes the top byte because the low bits of such a generator cycle quickly: the lowest
        // byte repeats every 256 steps, which would compress well and break the search below. The
        // fixed seed gives the same bytes on every run.
        c = static_cast<char>(x >> 24);
    }
    std::string good = ZipBuilder().file("a.txt", noise).file("b.txt", "bbbb").build();

    std::string flipped = good;
    auto pos = flipped.find(noise.substr(2000, 64));
    // Guards the write below, which would index far out of range if the noise had not been stored
    // unchanged.
    ASSERT_NE(pos, std::string::npos);
    flipped[pos] ^= 0x55;  // the entry's CRC no longer matches
    // In order: one changed byte, the first half only (a zip keeps its directory at the end, so
    // that is lost), a bare entry signature followed by junk, and no bytes at all.
    for (const std::string& bad : {flipped, good.substr(0, good.size() / 2), std::string("PK\x03\x04junk"),
                                   std::string()}) {
        auto r = Zip::unpackMemory(bad, target.string());
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(fs::exists(target));
        EXPECT_FALSE(Zip::verify(bad).ok);
    }
    engine::ZipLimits tight;
    // The two entries hold 5000 + 4 bytes, well over this limit, while the archive itself is
    // sound, as the verify call below confirms.
    tight.maxTotalBytes = 1000;
    EXPECT_FALSE(Zip::unpackMemory(good, target.string(), tight).ok);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(Zip::unpack((dir / "missing.zip").string(), target.string()).ok);
    EXPECT_TRUE(Zip::verify(good).ok);
    // Zero entries means that neither the target nor any working folder remains after all the
    // failures.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 0);
}

TEST(Zip, SizesAreEnforcedNotTrusted) {
    // Zeros pack about a thousand to one: 8 MiB make an archive of some KB.
    const std::string zeros(8u << 20, '\0');
    const std::string honest = ZipBuilder().file("ok.txt", "ok").file("big.bin", zeros).build();
    // Under 64 KiB for 8 MiB of content is an expansion of more than 128 to one, which the ratio
    // case below relies on.
    ASSERT_LT(honest.size(), 64u * 1024);
    struct Case {
        const char* what;
        std::string archive;
    };
    // Each case isolates one check. The first passes any test of the declared size alone, so the
    // real output has to be counted; the second runs out after 8 of its 100 declared bytes; the
    // third has truthful sizes and can fail only on a limit.
    const Case cases[] = {
        {"claims 100 bytes, holds 8 MiB", ZipBuilder::declareSize(honest, "big.bin", 100)},
        {"claims more than it holds",
         ZipBuilder::declareSize(ZipBuilder().file("short.txt", "eight by").build(), "short.txt", 100)},
        {"expands beyond the ratio, honestly declared", honest},
    };
    testsupport::TempDir dir;
    const fs::path target = dir / "target";
    for (const Case& c : cases) {
        auto r = Zip::unpackMemory(c.archive, target.string());
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_FALSE(fs::exists(target)) << c.what;
        EXPECT_FALSE(Zip::verify(c.archive).ok) << c.what;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 0);

    // The ratio is a limit of its own: raised, the honest archive unpacks.
    engine::ZipLimits loose;
    loose.maxExpansion = 100000;
    auto r = Zip::unpackMemory(honest, target.string(), loose);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(fs::file_size(target / "big.bin"), zeros.size());
    // With the ratio out of the way, the false size must be enough for a refusal. A different
    // folder is used because target now holds the unpacked files.
    EXPECT_FALSE(Zip::unpackMemory(ZipBuilder::declareSize(honest, "big.bin", 100), (dir / "t2").string(), loose).ok);
}

TEST(Zip, MergingNeverFollowsALinkInTheTarget) {
    testsupport::TempDir dir;
    const fs::path target = dir / "target";
    const fs::path outside = dir / "outside";
    fs::create_directories(target);
    fs::create_directories(outside);
    engine::fileops::writeFileAtomic(outside / "keep.txt", "outside");
    // A folder and a file of the target that are links to somewhere else.
    fs::create_directory_symlink(outside, target / "pkg");
    fs::create_symlink(outside / "keep.txt", target / "top.txt");

    auto r = Zip::unpackMemory(
        ZipBuilder().file("pkg/keep.txt", "inside").file("pkg/new.txt", "new").file("top.txt", "top").build(),
        target.string());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(snapshot(outside), (std::map<std::string, std::string>{{"keep.txt", "outside"}}));
    // is_symlink examines the path itself without following it, so this proves that the link gave
    // way to a real folder; the reads below would succeed through a link as well.
    EXPECT_FALSE(fs::is_symlink(target / "pkg"));
    EXPECT_FALSE(fs::is_symlink(target / "top.txt"));
    EXPECT_EQ(engine::fileops::readFile(target / "pkg/keep.txt"), "inside");
    EXPECT_EQ(engine::fileops::readFile(target / "pkg/new.txt"), "new");
    EXPECT_EQ(engine::fileops::readFile(target / "top.txt"), "top");
}

}  // namespace

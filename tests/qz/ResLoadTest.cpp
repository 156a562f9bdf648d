/*
 * Runs the batch loader on a frame clock: each test queues entries, calls start, then steps the
 * director with frames and checks what arrived by then. The fixture's two handlers append to
 * progress and finished, each with the director's frame total, so the tests can check the exact
 * frame of a callback as well as its count. Several tests step more frames than the batch needs,
 * so that a surplus report or a second finish would show up.
 */
#include "QzFixture.h"

#include "engine/asset/LayoutReader.h"

#include <fstream>

namespace qztest {

using qz::ResLoad;

class ResLoadTest : public QzTest {
protected:
    void SetUp() override {
        QzTest::SetUp();
        loader().setLoadHandler([this](double p) { progress.push_back({p, director().getTotalFrames()}); });
        loader().setLoadFinishHandler([this] { finished.push_back(director().getTotalFrames()); });
        std::filesystem::create_directories(assets.path() / "ui");
        // This file exists but has no valid layout content, so it exercises the parse failure,
        // while ui/None.csb exercises the missing file.
        std::ofstream(assets / "ui/Broken.csb") << "not a layout";
        std::filesystem::create_directories(assets.path() / "sound");
        std::ofstream(assets / "sound/spin.mp3") << "sound";
        engine::FileUtils::instance().addSearchPath(assets.path().string());
        // The engine's compiled test layouts.
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/../fixtures/");
        // Clears layout reader state on both sides of a test, since the search paths have just
        // changed here and the assets folder is temporary.
        engine::LayoutReader::reset();
    }
    void TearDown() override {
        engine::LayoutReader::reset();
        QzTest::TearDown();
    }
    ResLoad& loader() { return ResLoad::getInstance(); }
    std::shared_ptr<const engine::SpriteFrame> frame(const char* name) {
        return engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
    }

    struct Report {
        double percent;
        std::uint64_t frame;
    };
    std::vector<Report> progress;
    std::vector<std::uint64_t> finished;
    testsupport::TempDir assets;
};

TEST_F(ResLoadTest, LoadsOneEntryPerFrameReportingTheShareDoneThenFinishesOnce) {
    loader().loadSpriteFrame("atlas/symbols.plist", false);
    loader().loadCSB("ui/Panel");
    loader().loadAudio("sound/spin.mp3");
    loader().loadSpriteFrame("atlas/coins3.plist", true);
    loader().start();
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(frame("wild.png"), nullptr) << "loaded inside start";

    // Four entries need four frames; the two extra ones would expose a repeated finish.
    frames(6);
    ASSERT_EQ(progress.size(), 4u);
    const double expected[] = {25, 50, 75, 100};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(progress[i].percent, expected[i]);
        // The first entry loads in the first frame after start, so entry i reports in frame i + 1
        // with 25 * (i + 1) percent.
        EXPECT_EQ(progress[i].frame, i + 1);
    }
    // The finish comes in the same frame as the 100 percent report, not one frame later.
    EXPECT_EQ(finished, (std::vector<std::uint64_t>{4}));
    EXPECT_NE(frame("wild.png"), nullptr);
    EXPECT_NE(frame("coin_01.png"), nullptr);
    // Queued as ui/Panel, the layout is recorded under its name with the .csb extension.
    EXPECT_EQ(loader().loadedLayouts().count("ui/Panel.csb"), 1u);
    EXPECT_EQ(loader().loadedAudio().count("sound/spin.mp3"), 1u);
    EXPECT_FALSE(loader().isLoading());
    EXPECT_FALSE(director().hasFramePoller(ResLoad::kPollerName));
}

TEST_F(ResLoadTest, AnEmptyQueueFinishesOnALaterFrame) {
    frames(2);
    loader().start();
    EXPECT_TRUE(finished.empty());
    frames(3);
    // Two frames ran before start, so the finish falls in frame 3, and an empty batch still
    // reports 100 percent once.
    EXPECT_EQ(finished, (std::vector<std::uint64_t>{3}));
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_DOUBLE_EQ(progress[0].percent, 100);

    // Started from inside a frame's work: still not in that frame.
    director().getScheduler().scheduleOnce([&] { loader().start(); }, 0.0);
    // Five frames have passed, so the scheduled start runs in frame 6 and its finish must wait for
    // frame 7.
    frames(1);
    EXPECT_EQ(finished.size(), 1u);
    frames(1);
    EXPECT_EQ(finished, (std::vector<std::uint64_t>{3, 7}));
}

TEST_F(ResLoadTest, MissingFilesAreLoggedAndTheBatchStillFinishes) {
    loader().loadSpriteFrame("atlas/none.plist", false);
    loader().loadCSB("ui/None.csb");
    loader().loadCSB("ui/Broken");
    loader().loadAudio("sound/none.mp3");
    // All four failing entries fit into one frame; the second frame shows that the finish is not
    // repeated.
    loader().setItemsPerFrame(4);
    loader().start();
    frames(2);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_TRUE(logged("atlas/none.plist"));
    EXPECT_TRUE(logged("ui/None.csb"));
    EXPECT_TRUE(logged("ui/Broken"));
    EXPECT_TRUE(loader().loadedLayouts().empty());
    EXPECT_TRUE(logged("sound/none.mp3"));
}

TEST_F(ResLoadTest, LaterSettersReplaceTheHandlersAndEmptyOnesDetach) {
    std::vector<std::string> calls;
    loader().loadAudio("sound/spin.mp3");
    loader().loadAudio("sound/spin.mp3");
    loader().start();
    // The first of two entries reports to the fixture's handler; the second must reach only the
    // handlers set next.
    frames(1);
    // A machine's loading screen takes the loader over from a module preload.
    loader().setLoadHandler([&](double p) { calls.push_back("screen " + std::to_string(static_cast<int>(p))); });
    loader().setLoadFinishHandler([&] { calls.push_back("screen done"); });
    frames(3);
    EXPECT_EQ(progress.size(), 1u);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"screen 100", "screen done"}));

    // The batch started below has nothing queued and would normally report and finish, so an
    // unchanged call count shows that both handlers are gone.
    loader().setLoadHandler({});
    loader().setLoadFinishHandler({});
    loader().start();
    frames(2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ResLoadTest, EntriesStartedDuringABatchJoinIt) {
    loader().loadAudio("sound/spin.mp3");
    loader().start();
    loader().loadAudio("sound/spin.mp3");
    // This second start comes before any frame has run, so the total is two entries: the first
    // report is 50 percent, not 100, and one finish covers both.
    loader().start();
    frames(3);
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_DOUBLE_EQ(progress[0].percent, 50);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(ResLoadTest, UnloadAllDropsWhatWasLoadedAndResidentAtlasesComeBackOnReload) {
    loader().loadSpriteFrame("atlas/symbols.plist", false);
    loader().loadSpriteFrame("atlas/coins3.plist", true);
    loader().setItemsPerFrame(10);
    loader().start();
    frames(1);
    ASSERT_NE(frame("wild.png"), nullptr);

    loader().unloadAllRes();
    EXPECT_EQ(frame("wild.png"), nullptr);
    EXPECT_EQ(frame("coin_01.png"), nullptr);

    // Only coins3 was queued with true, the resident flag, so one atlas comes back. The unload
    // drops its frames but keeps the record of it.
    EXPECT_EQ(loader().reloadAllPlist(), 1u);
    EXPECT_NE(frame("coin_01.png"), nullptr) << "usable at once";
    EXPECT_EQ(frame("wild.png"), nullptr) << "not resident";
    // Reloading by name works for a non-resident atlas too, and without start or a frame step.
    EXPECT_TRUE(loader().reloadPlist("atlas/symbols.plist"));
    EXPECT_NE(frame("wild.png"), nullptr);
    EXPECT_TRUE(loader().unloadSpriteFrame("atlas/symbols.plist"));
    EXPECT_EQ(frame("wild.png"), nullptr);
    EXPECT_FALSE(loader().reloadPlist("atlas/none.plist"));
}

TEST_F(ResLoadTest, UnloadAllAbandonsARunningBatch) {
    loader().loadAudio("sound/spin.mp3");
    loader().loadAudio("sound/spin.mp3");
    loader().start();
    frames(1);
    // One entry is still queued here. Dropping it must give neither a second report nor a finish,
    // even though frames keep running.
    loader().unloadAllRes();
    frames(3);
    EXPECT_EQ(progress.size(), 1u);
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(loader().isLoading());
}

}  // namespace qztest

/*
 * Checks which sound ids a machine's sound set plays, and that it plays nothing before it is
 * loaded or after it is taken down. A set comes in through SlotsManager::createSlots or
 * SlotsAudioManager::setup and goes with destroySlots or destroy. While loaded, it answers direct
 * calls such as reelStop as well as the Notify_Spin_Stop event, for which it counts the scatter
 * and bonus cells of the spin's stopDataList. That list must therefore be filled before the event
 * is dispatched. The tests clear the sound recorder before a step so that only its own calls are
 * compared.
 */
#include "app/slots/CoordinatorFixture.h"

#include "support/TempDir.h"

#include <fstream>

namespace coordtest {
namespace {

using app::SlotsAudioManager;
using app::SlotsManager;

// Sound set 1 of the sample dict_slots_music: 889010k for k = 1 (start) to
// 17 (megawin), the scatter entries 1 to 5 being 8890105 to 8890109.
constexpr std::int64_t kSet = 8890100;

class SoundSetTest : public CoordinatorTest {
protected:
    void SetUp() override {
        CoordinatorTest::SetUp();
        enterMachine(1); // music option 1; its strips hold scatters and bonus symbols
    }

    // Stop lists with `scatters` scatter cells and `bonus` bonus cells (in
    // grid order over the reels whose strips hold them), every other cell a
    // normal symbol; also the spin result's stopDataList.
    core::Value result(int scatters, int bonus) {
        // Cells are filled greedily, reel by reel and row by row, and bonus cells begin only once
        // the scatters are used up. result(1, 3) turns the first cell of the first reel with
        // scatters into a scatter, and the next three cells on reels with bonus symbols into bonus
        // cells. posOfType returns 0 for a reel whose strip lacks the type, and such a reel is
        // passed over.
        core::Value lists = plainLists();
        for (int reel = 1; reel <= 5; ++reel) {
            // `list` shares its rows with `lists`, so the setAt calls below show in the value
            // returned.
            core::Value list = lists.at(static_cast<std::size_t>(reel - 1));
            for (std::size_t row = 0; row < list.size(); ++row) {
                if (scatters > 0 && posOfType(reel, 2) != 0) {
                    list.setAt(row, posOfType(reel, 2));
                    --scatters;
                } else if (scatters == 0 && bonus > 0 && posOfType(reel, 3) != 0) {
                    list.setAt(row, posOfType(reel, 3));
                    --bonus;
                }
            }
        }
        // Asking for more cells than the reels can take leaves a remainder and fails here, rather
        // than as a puzzling sound mismatch later.
        EXPECT_EQ(scatters + bonus, 0) << "the strips hold too few";
        spin().stopDataList = lists;
        return lists;
    }
};

TEST_F(SoundSetTest, ScatterAndBonusSoundsAtTheEndOfASpin) {
    ASSERT_TRUE(SlotsManager::createSlots(machine().reels, machine().getOptions()));
    struct Case {
        int scatters;
        int bonus;
        std::vector<std::int64_t> played;
    };
    // The count picks the entry of the scatter column, for bonus cells too: entry n is kSet + 4 +
    // n, so three scatters play 8890107. A count of 0 or one past the last entry plays nothing.
    const std::vector<Case> cases{
        {3, 0, {kSet + 7}},                                   // entry 3 only: entry 0 plays nothing
        {2, 2, {kSet + 6}},                                   // equal counts play once
        {1, 3, {kSet + 5, kSet + 7}},                         // the scatter entry, then the bonus entry
        {0, 2, {kSet + 6}},           {0, 0, {}}, {6, 0, {}}, // no entry 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scatters << " scatters, " << c.bonus << " bonus");
        const core::Value lists = result(c.scatters, c.bonus);
        // The manager's own counters confirm the prepared grid first, so a failure below concerns
        // the choice of sound and not the input.
        ASSERT_EQ(SlotsManager::calScatterCount(5, lists).count, c.scatters);
        ASSERT_EQ(SlotsManager::calBonusCount(5, lists).count, c.bonus);
        sounds->clear();
        app::Notify::dispatch("Notify_Spin_Stop");
        EXPECT_EQ(sounds->effectIds(), c.played);
    }
}

TEST_F(SoundSetTest, ASecondSetupReplacesTheListenersAndDestroySilencesThem) {
    ASSERT_TRUE(SlotsManager::createSlots(machine().reels, machine().getOptions()));
    EXPECT_EQ(SlotsAudioManager::getConf().getInt("set_id"), 1);
    // Set up again without a destroy in between. If the first listener stayed registered, the one
    // event would play 8890107 twice.
    ASSERT_TRUE(SlotsAudioManager::setup(1));
    result(3, 0);
    sounds->clear();
    app::Notify::dispatch("Notify_Spin_Stop");
    EXPECT_EQ(sounds->effectIds(), std::vector<std::int64_t>{kSet + 7});

    SlotsManager::destroySlots(); // takes the set down
    EXPECT_TRUE(SlotsAudioManager::getConf().isAbsent());
    sounds->clear();
    app::Notify::dispatch("Notify_Spin_Stop");
    SlotsAudioManager::startSpin();
    EXPECT_TRUE(sounds->playedIds().empty());

    // A set id without a row must leave nothing behind: no listener for the event and no sounds
    // for direct calls.
    EXPECT_FALSE(SlotsAudioManager::setup(99));
    EXPECT_TRUE(log.contains("no dict_slots_music row for 99"));
    app::Notify::dispatch("Notify_Spin_Stop");
    SlotsAudioManager::reelStop();
    EXPECT_TRUE(sounds->playedIds().empty());
}

TEST_F(SoundSetTest, EachOperationPlaysItsColumnOnlyWhileASetIsLoaded) {
    struct Op {
        const char* name;
        void (*call)();
        std::int64_t id;
    };
    const std::vector<Op> ops{
        {"startSpin", SlotsAudioManager::startSpin, kSet + 2},
        {"reelStop", SlotsAudioManager::reelStop, kSet + 4},
        {"showFreeSpin", SlotsAudioManager::showFreeSpin, kSet + 10},
        {"endFreeSpin", SlotsAudioManager::endFreeSpin, kSet + 11},
        {"showBonus", SlotsAudioManager::showBonus, kSet + 12},
        {"showEnterBonusMusic", SlotsAudioManager::showEnterBonusMusic, kSet + 13},
        {"endBonus", SlotsAudioManager::endBonus, kSet + 14},
        {"playWin", SlotsAudioManager::playWin, kSet + 15},
        {"playBigWin", SlotsAudioManager::playBigWin, kSet + 16},
        {"playMegaWin", SlotsAudioManager::playMegaWin, kSet + 17},
        {"speedUp", SlotsAudioManager::speedUp, kSet + 3},
    };
    // enterGame and stopSpeedUp are called here but are not in the table, because they do more or
    // less than play one id.
    auto callAll = [&] {
        for (const Op& op : ops)
            op.call();
        SlotsAudioManager::enterGame();
        SlotsAudioManager::stopSpeedUp();
    };

    sounds->clear();
    callAll(); // before setup
    EXPECT_TRUE(sounds->backend->calls().empty());

    ASSERT_TRUE(SlotsAudioManager::setup(1));
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        sounds->clear();
        op.call();
        EXPECT_EQ(sounds->playedIds(), std::vector<std::int64_t>{op.id});
    }
    // The entry music replaces what plays.
    sounds->clear();
    SlotsAudioManager::enterGame();
    // Exactly two backend calls are expected, the stop of the current music and then the new
    // track.
    ASSERT_EQ(sounds->backend->calls().size(), 2u);
    EXPECT_EQ(sounds->backend->calls()[0].op, "stopMusic");
    EXPECT_EQ(sounds->playedIds(), std::vector<std::int64_t>{kSet + 1});

    SlotsAudioManager::destroy();
    // A second destroy must be harmless.
    SlotsAudioManager::destroy();
    // Cleared after the destroys because taking the set down stops the looping sound that the
    // table's last entry, speedUp, started.
    sounds->clear();
    callAll(); // after destroy
    app::Notify::dispatch("Notify_Spin_Stop");
    EXPECT_TRUE(sounds->backend->calls().empty());
}

TEST_F(SoundSetTest, TheAnticipationSoundRunsOnceAndStopsWithTheSet) {
    ASSERT_TRUE(SlotsAudioManager::setup(1));
    sounds->clear();
    SlotsAudioManager::stopSpeedUp(); // none running: nothing
    EXPECT_TRUE(sounds->backend->calls().empty());
    SlotsAudioManager::speedUp();
    // The second call finds the sound already running and must not start another, whose
    // predecessor's handle would be lost and could no longer be stopped.
    SlotsAudioManager::speedUp();
    EXPECT_EQ(sounds->effectIds(), std::vector<std::int64_t>{kSet + 3});
    const int handle = SlotsAudioManager::getSpeedUpRet();
    EXPECT_GT(handle, 0);
    EXPECT_EQ(sounds->backend->activeEffects().count(handle), 1u); // it loops

    SlotsAudioManager::stopSpeedUp();
    // -1 means that no anticipation sound is running; a running one has a positive handle.
    EXPECT_EQ(SlotsAudioManager::getSpeedUpRet(), -1);
    EXPECT_TRUE(sounds->backend->activeEffects().empty());
    SlotsAudioManager::speedUp();
    // Two in total: the stop has to clear the handle, or this later speedUp would be taken for a
    // repeat and stay silent.
    EXPECT_EQ(sounds->count("playEffect"), 2u);

    // Taking the set down stops a running anticipation sound.
    SlotsAudioManager::destroy();
    EXPECT_TRUE(sounds->backend->activeEffects().empty());
    EXPECT_EQ(SlotsAudioManager::getSpeedUpRet(), -1);
}

TEST_F(SoundSetTest, ASetWithoutScatterSoundsPlaysNoneAtTheEndOfASpin) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "config");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it. The scatter field of the row is left empty.
    std::ofstream(dir / "config/dict_slots_music.csv")
        << "set_id,start,backgroud,reel_speedup,reel_stop,scatter,freespin,freespinend,bonus,bonusbg,"
           "bonusend,"
           "win,bigwin,megawin\n"
           "int,int,int,int,int,list,int,int,int,int,int,int,int,int\n"
           "7,8890101,8890102,8890103,8890104,,8890110,8890111,8890112,8890113,8890114,8890115,8890116,"
           "8890117\n";
    // Placed at the front, the directory hides the sample table of the same name. The clearAll
    // after it drops tables already loaded, which would otherwise be used instead of the new file.
    engine::FileUtils::instance().insertSearchPathAtFront(dir.path().string() + "/");
    app::ConfigDataCenter::clearAll();

    // The deep copy keeps the changed music option out of the machine's own options.
    core::Value options = machine().getOptions().deepCopy();
    options.set("music", 7);
    ASSERT_TRUE(SlotsManager::createSlots(machine().reels, options));
    EXPECT_FALSE(SlotsAudioManager::getConf().has("scatter"));
    // Three of both kinds would play entry 3 in set 1, so silence here comes from the missing
    // column.
    result(3, 3);
    sounds->clear();
    app::Notify::dispatch("Notify_Spin_Stop");
    EXPECT_TRUE(sounds->playedIds().empty());
    // The other columns still work, which shows that the set is loaded and merely has no scatter
    // sounds.
    SlotsAudioManager::reelStop();
    EXPECT_EQ(sounds->effectIds(), std::vector<std::int64_t>{kSet + 4});
}

} // namespace
} // namespace coordtest

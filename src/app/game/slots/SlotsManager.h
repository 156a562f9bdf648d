#pragma once
// SlotsManager: the five reels of the machine that is open, and the answers
// about the result they show.
//
// Life of the reels, driven by the machine's package in this order:
//   createSlots   builds the five reels from their dict_reels strips and
//                 sets up the machine's sound set; the state is Idle.
//   setup         sets each reel up on its stop list and places the reels
//                 147 px apart around the parent's centre (reel 3 in the
//                 middle); the machine's entry music plays.
//   start         drives the reels every 1/60 s (doWork).
//   startSpin ... spins; the control bar hands each reel its stop order.
//   finish        stops driving them and cancels a pending end of spin.
//   destroySlots  takes the sound set down and lets the reels go.
// finish and destroySlots may be called any number of times, in any state;
// the machine scene's exit calls both, so reels a package forgets stop with
// the scene.
//
// End of a spin. The state is Running while any reel is not at rest. On the
// update that finds all of them resting after Running, every reel is asked
// to float its tall wild into place; when none has to, "Notify_Spin_Stop"
// (no data) is raised at once and the background music paused, otherwise
// both happen 2.5 s (150 updates) later. That delay is a timer owned by a
// node that lives with the reels (added to the parent beside them): finish
// and destroySlots cancel it, and it dies with the machine's scene, so it
// never reaches the music of the scene that comes next. A cascade ends the same way, also one
// in which no reel gets new rows.
//
// Grid positions are {x = reel 1..5, y = row from 1 at the bottom}. A hold
// list is a list of grid positions whose cells count as wild on pay lines
// and are left out of the scatter, bonus and special-cell counts; absent
// means empty.
//
// Reading the reels never reads a cell that is not there: operations on a
// reel number outside the reels answer "nothing" (false, no cell, 0), and a
// pay line's cells end before the first cell its reels cannot show (a row
// above the machine's rows, a gap a cascade left, reels not set up).

#include "app/game/slots/Card.h"
#include "app/game/slots/SlotUnit.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/Vec2.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace app {

class SlotsManager {
public:
    static constexpr int StateRunning = 1;
    static constexpr int StateIdle = 2;
    static constexpr int kReelCount = 5;
    static constexpr double kWorkInterval = 1.0 / 60;
    static constexpr double kReelSpacing = 147;
    // The machine whose symbols switch to their alternative icons while its
    // free spins run.
    static constexpr std::int64_t kAltIconMachine = 5;

    // A point of a pay line: 0-based column (reel - 1) and row (0 = bottom).
    struct LinePoint {
        int column = 0;
        int row = 0;
        bool operator==(const LinePoint&) const = default;
    };
    // The points of one pay line, column 0 first.
    using LineCoordinate = std::vector<LinePoint>;

    // One cell of a pay line: the visible cell of that reel and row (also
    // when a tall wild covers it). `held`: the position is in the hold list
    // the line was read with, so the cell counts as wild.
    struct LineCell {
        Card::Ptr card;
        int col = 0;
        int row = 0;
        bool held = false;
    };
    using LineCells = std::vector<LineCell>;

    struct SymbolCount {
        int count = 0;
        bool onLastReel = false; // a counted cell lies on the last reel
    };
    struct JackpotCount {
        int count = 0;
        bool onLastReel = false;
        core::Value positions; // {x = last reel, y} of the cells on it
    };
    // The run of equal symbols from reel 1; id 0 when only wilds were met.
    struct WinRun {
        int count = 0;
        std::int64_t id = 0;
    };
    // The wilds of some pay lines by the cell that draws them, keyed
    // "reel-row" ("2-1").
    struct WildCards {
        std::map<std::string, Card::Ptr> cards;
        int size = 0;
    };

    // What the win-line display asks of a line's cells: one number per cell
    // (above 0: the cell belongs to the win), and the number of winning
    // cells. A machine package may supply its own; the defaults count the
    // run from reel 1 (getWinCardCount).
    using SingleLineWinCard = std::function<std::vector<std::int64_t>(const LineCells& cells)>;
    using WinCardMul =
        std::function<std::int64_t(const LineCells& cells, const std::vector<std::int64_t>& winSymbols)>;

    // --- Life of the reels --------------------------------------------------
    // Builds the five reels from these dict_reels ids with the machine's reel
    // options (each reel keeps its own copy) and sets up the sound set of
    // options.music. Reels already built are let go first (the line
    // functions a package set stay). False (logged, no reels) unless there
    // are five ids, each with a strip of symbols.
    static bool createSlots(const std::vector<std::int64_t>& reelIds, const core::Value& options);
    static bool createSlots(const core::Value& reelIds, const core::Value& options);
    static void destroySlots();
    // Sets reel i up on stop list i (absent: the strip's own rows), adds it
    // to `parent` centred at (parent width / 2 + (i - 3) x 147, parent
    // height / 2), then plays the machine's entry music. False (logged)
    // without reels or without a parent.
    static bool setup(const std::shared_ptr<engine::Node>& parent, const core::Value& stopLists = {});
    static void adjustSlotsView();
    // Starts the 1/60 s work (once: a second start changes nothing).
    static void start();
    static void finish();
    static bool isStarted();
    static void doWork(double dt);
    static void updateState();

    // --- Spins and orders ---------------------------------------------------
    // All five reels, then the sound set's spin music.
    static void startSpin();
    // That reel only, without sound.
    static void startSpinWithIndex(int reel);
    // {data, speedUp, willStop} to that reel; nothing for a reel that is not
    // there.
    static void setCommandOptionWithIndex(int reel, const core::Value& command);
    static bool isWillStop(int reel);

    // --- Counts over stop lists (one list of strip positions per reel) -----
    static SymbolCount calScatterCount(int lastReel, const core::Value& stopLists,
                                       const core::Value& holdList = {});
    static SymbolCount calBonusCount(int lastReel, const core::Value& stopLists,
                                     const core::Value& holdList = {});
    static JackpotCount calJackpotCount(int lastReel, const core::Value& stopLists);

    // --- Cascades and wilds -------------------------------------------------
    // Removes the cells of `drops` ({x = reel, y = row, pos}) and lets each
    // touched reel drop its new cells: stop list i is reel i's whole new
    // column, bottom first, of which the first (rows - gaps) entries are the
    // cells that survive and the next `gaps` entries the new ones. The
    // caller's lists are only read. A reel whose list brings too few new
    // cells keeps its gaps (logged). The cascade always ends with
    // "Notify_Spin_Stop".
    static void startDrop(const core::Value& drops, const core::Value& stopLists);
    // {x, y} entries: that cell of reel x becomes the machine's first wild.
    static void convertToWildCard(const core::Value& cells);
    static core::Value getStopMatrixWild(const core::Value& stopLists);
    static core::Value getStopMatrixJackpot(const core::Value& stopLists);

    // --- Cells and positions ------------------------------------------------
    // The world position of the centre of that row of the reel's window;
    // (0, 0) for a reel that is not there.
    static engine::Vec2 convertToWorldPositionForCard(int reel, int row);
    // Cells of reels first..last whose own row is not a normal symbol, not
    // held, and present: list of {conf, pos = {x, y} in world space, row,
    // col}. lastReel 0 means the last reel.
    static core::Value getCurSpecialCard(int firstReel = 1, int lastReel = 0,
                                         const core::Value& holdList = {});
    static Card::Ptr getCardWithXY(int reel, int row);
    static bool isHoldWild(int reel, int row, const core::Value& holdList);
    static bool curIsWildCard(const core::Value& symbolRow);
    static bool isWildCard(int reel, std::int64_t pos);
    static bool isScatterCard(int reel, std::int64_t pos);
    static bool isBonusCard(int reel, std::int64_t pos);
    static bool isJackpotCard(int reel, std::int64_t pos);

    // --- Pay lines ----------------------------------------------------------
    // The coordinate of each dict_line id, in order. A line ends before the
    // first column it does not name; an id without a row gives an empty line.
    static std::vector<LineCoordinate> getCurMatrixCoordinate(const core::Value& lineIds);
    // The cells of each line. A cell whose position is held is marked as a
    // wild in its own row: the mark stays on that cell until it gets a new
    // row or its screen goes, so later readings of the same result see it.
    static std::vector<LineCells> getCurMatrixWinLine(const std::vector<LineCoordinate>& lines,
                                                      const core::Value& holdList = {});
    static WinRun getWinCardCount(const LineCells& cells);
    static WildCards getAllWildCard(const std::vector<LineCells>& lines);
    // Five of a kind on a winning line of the last result. The cells that
    // count as wild besides the wilds: during free spins the jackpot cells
    // of the result, otherwise the reply's held and built wilds
    // (wildHoldList and wildBuildList joined). The test marks no cell.
    static bool isFiveOfKindWin();
    static bool isDropFiveOfKindWin(const core::Value& lineIds);

    static std::vector<std::int64_t> getSingleLineWinCard(const LineCells& cells);
    static std::int64_t getWinCardMul(const LineCells& cells, const std::vector<std::int64_t>& winSymbols);
    // The machine package's own line evaluation (an empty function keeps the
    // default), set when its package becomes active; destroySlots goes back
    // to the defaults, building the reels again does not.
    static void setLineWinFunctions(SingleLineWinCard singleLine, WinCardMul mul);

    // --- State --------------------------------------------------------------
    static const std::vector<SlotUnit::Ptr>& slots();
    // The reel of that number (1..5), or null.
    static SlotUnit::Ptr getSlot(int reel);
    static int curSlotsState();
    // The node owning the delayed end of a spin; null without reels.
    static std::shared_ptr<engine::Node> actionNode();

    // Forgets everything, as a fresh process (tests).
    static void reset();

private:
    static SymbolCount countType(int lastReel, const core::Value& stopLists, const core::Value& holdList,
                                 int type);
    static core::Value stopMatrixOf(const core::Value& stopLists, int type);
    static std::vector<LineCells> readLines(const std::vector<LineCoordinate>& lines,
                                            const core::Value& holdList, bool mark);
    static bool fiveOfKindOn(const core::Value& lineIds);
    static void spinOver();
    // The reels, their delayed end of spin and the sound set go.
    static void releaseSlots();
};

} // namespace app

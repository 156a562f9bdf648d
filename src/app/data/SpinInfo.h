#pragma once
// The outcome of the last spin as the server decided it: the reply itself,
// the stop positions of each reel, the free-spin record with its state,
// whether a bonus game follows, the jackpot pools, and the matrix a
// cascading machine restores after its free spins. It also classifies the
// win against the current total bet.
//
// Filled by the spin reply and by the machine-entry reply (after the machine
// model, whose row count splits the matrix). What is refused, so that the
// reels are never handed a result they cannot show:
//   - a matrix that is not exactly five reels of `size` rows, or that holds a
//     position outside its reel's strip (1 to the strip's length);
//   - a spin reply without a matrix (a machine entry may come without one:
//     the reels then open on their own screens);
//   - a restore matrix (freeCurPosList) with the same faults.
// A refused reply is logged, fillData answers false and the model keeps the
// previous result, so the caller can treat the spin as failed.
//
// Entering a machine starts from a clean free-spin record and restore
// matrix: a series left running on another machine, or one that just ended,
// never carries into the machine entered now. A new series that starts
// straight after the last one takes its restore matrix from its own reply.
//
// Symbols are looked up on the reels' strips: by default the strips the
// machine model keeps for the machine entered (dict_reels rows, as the reel
// engine builds them, read once per entry); the reel engine may install its
// own source with setStripSource, which is asked on every check.

#include "app/data/IBaseInfo.h"
#include "app/data/MachineInfo.h"
#include "app/game/CommonDefine.h"

#include <array>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace app {

class SpinInfo : public IBaseInfo {
public:
    using FreeSpinState = CommonDefine::FreeSpinState;

    struct FreeSpinRecord {
        FreeSpinState state = FreeSpinState::Val_None;
        std::int64_t freeSpinTimes = 0;     // free spins left, as the last reply gave them
        std::int64_t freeWinGold = 0;       // free-spin winnings shown on the win label
        std::int64_t totalTimes = 0;        // the last totalFreeTimes received
        std::int64_t totalGold = 0;         // the free-spin total the win classes use
        std::int64_t addFreeSpinTimes = 0;  // free spins added by the last retrigger
    };

    // The strip of reel r (1 to 5) as a list of dict_symbol ids, or absent.
    using StripSource = std::function<core::Value(std::size_t reel)>;

    // `machine` is the model whose rows, strips and total bet this result
    // is read against.
    explicit SpinInfo(std::weak_ptr<const MachineInfo> machine = {});

    // Fills the model from a "user.spinStartResp" or "user.machineDataResp"
    // payload (its messageType tells which); false when the reply is refused.
    bool fillData(const core::Value& data) override;
    core::Value getData() const { return data; }

    // stopDataList := the split of the matrix.
    void setStopDatList(const core::Value& curMatrixList);
    // Moves the free-spin record on by the reply's free-spin record; returns
    // the new state.
    FreeSpinState setFreeSpinData(const core::Value& freeSpinData);
    void setBonusData(const core::Value& bonusData);
    void setJackpotData(const core::Value& jackPotGoldPoolList);
    // The restore matrix from freeCurPosList, while free spins remain.
    void setDropFreeSpinStopDatList(const core::Value& freeCurPosList);
    // The restore matrix from this reply's own matrix, unless the reply
    // brings a freeCurPosList.
    void saveDropFreeSpinStopDatList();

    bool checkFreeSpin() const;
    bool checkFreeSpinGoing() const;
    // Six or more jackpot symbols on the five reels.
    bool checkJackpot() const;
    void checkJackpotData() { hasJackpot = checkJackpot(); }

    bool isWin() const;
    bool isMegaWin() const;
    bool isBigWin() const;
    bool isSmallWin() const;
    bool isFreeSpinMegaWin() const;
    bool isFreeSpinBigWin() const;

    // Scatter symbols on the result that are not held wilds' cells.
    std::int64_t calScatterCount() const;
    // Free spins the scatters on the result award (the scatter symbol's
    // mulitlist entry for the count found), 0 below three scatters.
    std::int64_t calAddFreeSpinTimes() const;

    void destroy() override;

    // Forgets the free-spin series and the restore matrix (machine entry).
    void resetFreeSpin();
    void setStripSource(StripSource source) { stripSource_ = std::move(source); }
    // Why the last refused reply was refused; "" after an accepted one.
    const std::string& lastError() const { return lastError_; }

    // Splits a flat matrix (reel 1's rows first, bottom row first) into five
    // lists of `size` positions. An absent list gives an empty list; a short
    // list gives short reels; items past five reels are ignored.
    static core::Value calStopDataList(const core::Value& curMatrixList, std::int64_t size);

    core::Value data;
    core::Value stopDataList;
    FreeSpinRecord freeSpinData;
    core::Value jackpotDataList;
    core::Value dropStopDataList;
    bool hasFreeSpin = false;
    bool hasFreeSpinGoing = false;
    bool hasBonus = false;
    bool hasJackpot = false;

private:
    std::int64_t rows() const;
    std::int64_t totalBet() const;
    std::int64_t winGold() const;
    void refreshFlags();
    // The five strips of one check: the machine's kept ones (held with the
    // machine for the check) or the strip source's.
    class Strips {
    public:
        explicit Strips(const SpinInfo& spin);
        // Reel 1 to 5; null when the reel has no strip.
        const MachineInfo::ReelStrip* reel(std::size_t r) const { return r >= 1 && r <= 5 ? reels_[r - 1] : nullptr; }

    private:
        std::shared_ptr<const MachineInfo> machine_;
        std::array<MachineInfo::ReelStrip, 5> sourced_;
        std::array<const MachineInfo::ReelStrip*, 5> reels_{};
    };

    bool checkMatrix(const core::Value& matrix, const char* name, const Strips& strips, std::string& error) const;

    std::weak_ptr<const MachineInfo> machine_;
    StripSource stripSource_;
    std::string lastError_;
};

} // namespace app

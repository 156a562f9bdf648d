#pragma once
// The six machines of the sample tables as the reference package plays
// them: where each one's data lies, the folder its module names are
// registered under, and which of the modules its scene creates (or it opens
// itself: the bonus game, the paytable) the package gives which role. The
// reels module builds and drives the reels; the line module draws the
// winning lines over them; the quiet ones are the scene's other modules
// (decorations, effects), which the reference package leaves without a view.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace refpkg {

struct MachineTraits {
    static constexpr std::size_t kMaxQuiet = 7;

    std::int64_t id;
    std::string_view folder;        // the package folder its scene names
    std::string_view moduleFolder;  // the folder of its registered module names
    std::string_view background;    // "" when the machine has none
    std::string_view reels;
    std::string_view interface;
    std::string_view bonus;         // "" when the machine has no bonus game
    std::string_view paytable;
    std::string_view line;          // the win-line display over the reels
    std::array<std::string_view, kMaxQuiet> quiet;
    std::size_t quietCount;
    // The reels module shows the backdrop where the machine has no
    // background module of its own.
    bool reelsShowBackdrop() const { return background.empty(); }
};

inline constexpr std::array<MachineTraits, 6> kMachines{{
    {1, "magic_wild", "magic_wild", "MagicBackgroundControl", "MagicWildControl", "MagicSlotsInterfaceControl",
     "MagicBonusControl", "MagicPaytableControl", "MagicLineControl",
     {"MagicDecorationControl", "MagicSpeedUpControl", "MagicShadeControl", "MagicShowControl",
      "MagicWildShowControl"},
     5},
    {2, "queen_of_esert", "hold_wild", "HoldBackgroundControl", "HoldWildControl", "HoldSlotsInterfaceControl",
     "HoldBonusControl", "HoldPaytableControl", "HoldLineControl",
     {"HoldWildDecorationControl", "HoldSpeedUpControl", "HoldWildUnderShowControl", "HoldShadeControl",
      "HoldShowControl", "HoldWildShowControl"},
     6},
    {3, "candy_kingdom", "drop_wild", "DropBackgroundControl", "DropWildControl", "DropSlotsInterfaceControl", "",
     "DropPaytableControl", "DropLineControl",
     {"DropWildDecorationControl", "DropWildShowControl"},
     2},
    {4, "wild_west", "step_wild", "StepBackgroundControl", "StepWildControl", "StepSlotsInterfaceControl",
     "StepBonusControl", "StepPaytableControl", "StepLineControl",
     {"StepDecorationControl", "StepSpeedUpControl", "StepShowControl", "StepWildShowControl"},
     4},
    {5, "under_the_ocean", "jackpot_wild", "JackpotBackgroundControl", "JackpotWildControl",
     "JackpotSlotsInterfaceControl", "", "JackpotPaytableControl", "JackpotLineControl",
     {"JackpotDecorationControl", "JackpotSpeedUpControl", "JackpotShowControl", "JackpotWildShowControl"},
     4},
    {6, "fortune_of_gods", "float_wild", "", "FloatWildControl", "FloatSlotsInterfaceControl", "FloatBonusControl",
     "FloatPaytableControl", "FloatLineControl",
     {"FloatWildDecorationControl", "FloatWildShowControl"},
     2},
}};

} // namespace refpkg

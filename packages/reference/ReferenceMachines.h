#pragma once
// The six machines of the sample tables as the reference package plays
// them: where each one's data lies, the folder its module names are
// registered under, and which of the modules its scene creates (or it opens
// itself: the bonus game, the paytable) the package gives which role. The reels module builds and drives the reels; the
// quiet ones are the scene's other modules (decorations, effects, lines),
// which the reference package leaves without a view.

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
    std::array<std::string_view, kMaxQuiet> quiet;
    std::size_t quietCount;
    // The reels module shows the backdrop where the machine has no
    // background module of its own.
    bool reelsShowBackdrop() const { return background.empty(); }
};

inline constexpr std::array<MachineTraits, 6> kMachines{{
    {1, "magic_wild", "magic_wild", "MagicBackgroundControl", "MagicWildControl", "MagicSlotsInterfaceControl",
     "MagicBonusControl", "MagicPaytableControl",
     {"MagicDecorationControl", "MagicSpeedUpControl", "MagicShadeControl", "MagicShowControl",
      "MagicWildShowControl", "MagicLineControl"},
     6},
    {2, "queen_of_esert", "hold_wild", "HoldBackgroundControl", "HoldWildControl", "HoldSlotsInterfaceControl",
     "HoldBonusControl", "HoldPaytableControl",
     {"HoldWildDecorationControl", "HoldSpeedUpControl", "HoldWildUnderShowControl", "HoldShadeControl",
      "HoldLineControl", "HoldShowControl", "HoldWildShowControl"},
     7},
    {3, "candy_kingdom", "drop_wild", "DropBackgroundControl", "DropWildControl", "DropSlotsInterfaceControl", "", "DropPaytableControl",
     {"DropWildDecorationControl", "DropLineControl", "DropWildShowControl"},
     3},
    {4, "wild_west", "step_wild", "StepBackgroundControl", "StepWildControl", "StepSlotsInterfaceControl",
     "StepBonusControl", "StepPaytableControl",
     {"StepDecorationControl", "StepSpeedUpControl", "StepShowControl", "StepWildShowControl", "StepLineControl"},
     5},
    {5, "under_the_ocean", "jackpot_wild", "JackpotBackgroundControl", "JackpotWildControl",
     "JackpotSlotsInterfaceControl", "", "JackpotPaytableControl",
     {"JackpotDecorationControl", "JackpotSpeedUpControl", "JackpotShowControl", "JackpotWildShowControl",
      "JackpotLineControl"},
     5},
    {6, "fortune_of_gods", "float_wild", "", "FloatWildControl", "FloatSlotsInterfaceControl", "FloatBonusControl", "FloatPaytableControl",
     {"FloatWildDecorationControl", "FloatWildShowControl", "FloatLineControl"},
     3},
}};

} // namespace refpkg

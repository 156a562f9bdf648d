#pragma once
// The animation and sound ids of the top bar and of the machine control bar.
// Animation ids are dict_animation keys divided by 100 (an AnimationNode
// plays their action 1); sound ids are dict_music rows.

#include <cstdint>

namespace app {

struct GameModel {
    static constexpr std::int64_t ani_progress = 8820000;           // flash over the experience bar
    static constexpr std::int64_t ani_max_bet = 8830000;            // the control bar's max-bet particles
    static constexpr std::int64_t ani_buy_shine = 8840000;          // shine over the shop button
    static constexpr std::int64_t ani_buy_effect = 8850000;         // effect over the shop button
    static constexpr std::int64_t ani_pig = 8860000;                // over the piggy-bank button
    static constexpr std::int64_t ani_progress_paiticle = 8870000;  // follows the experience shine
    static constexpr std::int64_t ani_collect_coin = 8880000;       // played by nothing
    static constexpr std::int64_t ani_coin_effect = 88100000;       // played by nothing
    static constexpr std::int64_t audio_fiveOfKind = 8882015;       // the five-of-a-kind popup's sound
};

} // namespace app

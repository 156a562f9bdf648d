#pragma once
// The constants every part of the game shares: downloader error codes,
// symbol kinds, the highest level, free-spin states, the common sound ids and
// the three addresses and ids that come from the settings.

#include <optional>
#include <string>

namespace app {

class CommonDefine {
public:
    // Codes carried by the package downloader's "Notify_Download_Error".
    struct DownloadError {
        static constexpr int CREATE_FILE = 1;
        static constexpr int NETWORK = 2;
        static constexpr int UNCOMPRESS = 3;
    };

    // Values of `symbol_type` in dict_symbol; 0 is an ordinary symbol.
    static constexpr int WildType = 1;
    static constexpr int ScatterType = 2;
    static constexpr int BonusType = 3;
    static constexpr int JackpotType = 4;

    // The highest player level.
    static constexpr int MAXLEVEL = 100;

    // Where a series of free spins stands. Free spins count as running in
    // every state but Val_None; Val_Start_Going marks a reply that won more
    // free spins while a series runs.
    enum class FreeSpinState : int {
        Val_None = -1,
        Val_Start = 0,
        Val_Going = 1,
        Val_Finish = 2,
        Val_Start_Going = 3,
    };
    static const char* freeSpinStateName(FreeSpinState state);

    // dict_music ids the game plays by name.
    struct AudioID {
        static constexpr int Effect_Common_Button = 888201;
        static constexpr int Music_Lobby_Bg = 888101;
        static constexpr int Music_LuckyWheel_Bg = 888102;
        static constexpr int Music_VIP_LuckyWheel_Bg = 888103;
        static constexpr int Effect_LuckyWheel_Bonus = 888203;
        static constexpr int Effect_LuckyWheel_Stop = 888203;
        static constexpr int Effect_Lucky_Point = 888204;
        static constexpr int Effect_Level_Up = 8882014;
        static constexpr int Effect_Add_Bet = 8882012;
        static constexpr int Effect_Sub_Bet = 8882013;
    };

    // The store page of the app; only the phones have one.
    static std::optional<std::string> STORE_URL();
    // The game's social fan page.
    static std::string FACEBOOK_FANS_URL();
    // The rewarded-video service's game id; only the phones have one.
    static std::optional<std::string> UNITY_ADS_GAMEID();
};

} // namespace app

#pragma once
// Names of the reel and download events; each constant's value is its own
// name.

namespace app {

class NotifyMessage {
public:
    static constexpr const char* Notify_Spin_Stop = "Notify_Spin_Stop";
    static constexpr const char* Notify_Spin_Draw_Line = "Notify_Spin_Draw_Line";
    static constexpr const char* Notify_Reel_Stop = "Notify_Reel_Stop";
    static constexpr const char* Notify_Reel_SpeedUp = "Notify_Reel_SpeedUp";
    static constexpr const char* Notify_Wild_Card_Float = "Notify_Wild_Card_Float";
    static constexpr const char* Notify_Bonus_Over = "Notify_Bonus_Over";
    static constexpr const char* Notify_Download_Error = "Notify_Download_Error";
    static constexpr const char* Notify_Download_Progress = "Notify_Download_Progress";
    static constexpr const char* Notify_Download_Success = "Notify_Download_Success";
    static constexpr const char* Notify_Avatar_Complete = "Notify_Avatar_Complete";
};

} // namespace app

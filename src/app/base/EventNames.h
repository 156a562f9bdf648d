#pragma once
// Every event name of the game, spelled as the senders and listeners spell
// them. Each constant's value is its own name; reply events are the action
// name with "Resp" added (dots become underscores in the constant's name).
//
// The data each event carries:
//   MsgEvent_EnterModule          {moduleName}
//   MsgEvent_IsHandleTouchMove    bool: true lets scroll views take touches
//   APP_ENTER_BACKGROUND_EVENT    none read        (native)
//   APP_ENTER_FOREGROUND_EVENT    none read        (native)
//   Notify_EnterForeground_Event  none read        (native)
//   EVENT_RECEIVE                 the decoded reply envelope
//   EVENT_CONNECTFAILURE          none
//   EVENT_CLOSE/CLOSED/CONNECTED  none (socket client only)
//   user.<action>Resp             the decoded reply, with serverTime and timeOffset
//   Notify_UserInfo_Update        none, or {dropWinGold}
//   Notify_FBInfo_Update          none
//   Notify_UserInfo_GameQuest     none
//   Notify_UserLevelUp            {type}: 1 player level, 2 VIP level
//   Notify_Fly_Coins              {gold}
//   Notify_GoldChange             none
//   Notify_HoursReward            {hasReward = true}
//   Notify_Purchase_Success       {vipLevel, coinsId, goodsId, payData, orderId}
//   Notify_UnityAds_Reward        none
//   Notify_Down_Machine           {machineID}
//   Notify_WinControlClose        none
//   Notify_Spin_Stop              none
//   Notify_Reel_Stop              {id}: reel 1 to 5
//   Notify_Reel_SpeedUp           {id}
//   Notify_Wild_Card_Float        {id, isFlipY}
//   Notify_Bonus_Over             {isMegaWin, isBigWin, winGold}
//   Notify_Spin_Draw_Line         none
//   Notify_Login_Platform         {zrsso, zrperson, uid, type: 1 guest}  (native)
//   Notify_FBLogin_Failed         none read        (native)
//   Notify_Fetch_Self_FbInfo      {fb_id, name, url}  (native)
//   Notify_Fetch_Friend_List      [friends [{id, name, url}], cursors {next, before, after}] or none (native)
//   Notify_Recharge_Success       none read        (native)
//   Notify_Recharge_Failed        none read        (native)
//   Notify_Unity_Ads              only logged      (native)
//   Notify_Download_Progress      number: percent 0 to 100  (native)
//   Notify_Download_Error         number: 1 file creation, 2 network, 3 unpacking  (native)
//   Notify_Download_Success       none             (native)
//   Notify_Avatar_Complete        none read        (native)

#include "app/base/NotifyMessage.h"

namespace app {

class EventNames {
public:
    // Framework.
    static constexpr const char* MsgEvent_EnterModule = "MsgEvent_EnterModule";
    static constexpr const char* MsgEvent_IsHandleTouchMove = "MsgEvent_IsHandleTouchMove";

    // App life.
    static constexpr const char* APP_ENTER_BACKGROUND_EVENT = "APP_ENTER_BACKGROUND_EVENT";
    static constexpr const char* APP_ENTER_FOREGROUND_EVENT = "APP_ENTER_FOREGROUND_EVENT";
    static constexpr const char* Notify_EnterForeground_Event = "Notify_EnterForeground_Event";

    // Request client.
    static constexpr const char* EVENT_RECEIVE = "EVENT_RECEIVE";
    static constexpr const char* EVENT_CONNECTFAILURE = "EVENT_CONNECTFAILURE";
    static constexpr const char* EVENT_CLOSE = "EVENT_CLOSE";
    static constexpr const char* EVENT_CLOSED = "EVENT_CLOSED";
    static constexpr const char* EVENT_CONNECTED = "EVENT_CONNECTED";

    // Player and screens.
    static constexpr const char* Notify_UserInfo_Update = "Notify_UserInfo_Update";
    static constexpr const char* Notify_FBInfo_Update = "Notify_FBInfo_Update";
    static constexpr const char* Notify_UserInfo_GameQuest = "Notify_UserInfo_GameQuest";
    static constexpr const char* Notify_UserLevelUp = "Notify_UserLevelUp";
    static constexpr const char* Notify_Fly_Coins = "Notify_Fly_Coins";
    static constexpr const char* Notify_GoldChange = "Notify_GoldChange";
    static constexpr const char* Notify_HoursReward = "Notify_HoursReward";
    static constexpr const char* Notify_Purchase_Success = "Notify_Purchase_Success";
    static constexpr const char* Notify_UnityAds_Reward = "Notify_UnityAds_Reward";
    static constexpr const char* Notify_Down_Machine = "Notify_Down_Machine";
    static constexpr const char* Notify_WinControlClose = "Notify_WinControlClose";

    // Reels (the same texts as NotifyMessage).
    static constexpr const char* Notify_Spin_Stop = NotifyMessage::Notify_Spin_Stop;
    static constexpr const char* Notify_Reel_Stop = NotifyMessage::Notify_Reel_Stop;
    static constexpr const char* Notify_Reel_SpeedUp = NotifyMessage::Notify_Reel_SpeedUp;
    static constexpr const char* Notify_Wild_Card_Float = NotifyMessage::Notify_Wild_Card_Float;
    static constexpr const char* Notify_Bonus_Over = NotifyMessage::Notify_Bonus_Over;
    static constexpr const char* Notify_Spin_Draw_Line = NotifyMessage::Notify_Spin_Draw_Line;

    // Native answers.
    static constexpr const char* Notify_Login_Platform = "Notify_Login_Platform";
    static constexpr const char* Notify_FBLogin_Failed = "Notify_FBLogin_Failed";
    static constexpr const char* Notify_Fetch_Self_FbInfo = "Notify_Fetch_Self_FbInfo";
    static constexpr const char* Notify_Fetch_Friend_List = "Notify_Fetch_Friend_List";
    static constexpr const char* Notify_Recharge_Success = "Notify_Recharge_Success";
    static constexpr const char* Notify_Recharge_Failed = "Notify_Recharge_Failed";
    static constexpr const char* Notify_Unity_Ads = "Notify_Unity_Ads";
    static constexpr const char* Notify_Download_Progress = NotifyMessage::Notify_Download_Progress;
    static constexpr const char* Notify_Download_Error = NotifyMessage::Notify_Download_Error;
    static constexpr const char* Notify_Download_Success = NotifyMessage::Notify_Download_Success;
    static constexpr const char* Notify_Avatar_Complete = NotifyMessage::Notify_Avatar_Complete;

    // Reply events that have a listener.
    static constexpr const char* user_spinStartResp = "user.spinStartResp";
    static constexpr const char* user_orderQueryResp = "user.orderQueryResp";
    static constexpr const char* user_userSignResp = "user.userSignResp";
    static constexpr const char* user_guestBindFaceBookResp = "user.guestBindFaceBookResp";
    static constexpr const char* user_userSpendResp = "user.userSpendResp";
    static constexpr const char* user_taskDailyResp = "user.taskDailyResp";
    static constexpr const char* user_taskRewardResp = "user.taskRewardResp";
    static constexpr const char* user_taskStarRewardResp = "user.taskStarRewardResp";
    static constexpr const char* user_unityAdsRewardResp = "user.unityAdsRewardResp";
    static constexpr const char* user_giftListResp = "user.giftListResp";
    static constexpr const char* user_giftColletResp = "user.giftColletResp";
    static constexpr const char* user_getListByFriendsResp = "user.getListByFriendsResp";
    static constexpr const char* user_sendGiftResp = "user.sendGiftResp";
};

} // namespace app

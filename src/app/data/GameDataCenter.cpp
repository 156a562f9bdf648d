#include "app/data/GameDataCenter.h"

namespace app {

GameDataCenter& GameDataCenter::instance() {
    static GameDataCenter center;
    return center;
}

void GameDataCenter::init() {
    UserInfo = std::make_shared<app::UserInfo>();
    LoginInfo = std::make_shared<app::LoginInfo>();
    HoursRewardInfo = std::make_shared<app::BonusInfo>();
    MachineInfo = std::make_shared<app::MachineInfo>(UserInfo);
    SpinInfo = std::make_shared<app::SpinInfo>(MachineInfo);
    BonusInfo = std::make_shared<app::BonusInfo>();
}

void GameDataCenter::destroy() {
    if (UserInfo) UserInfo->destroy();
    if (LoginInfo) {
        LoginInfo->destroy();
        // The account's secrets go with it, whoever still holds the record.
        LoginInfo->clear();
    }
    if (SpinInfo) SpinInfo->destroy();
    if (MachineInfo) MachineInfo->destroy();
    if (BonusInfo) BonusInfo->destroy();
    if (HoursRewardInfo) HoursRewardInfo->destroy();
}

void GameDataCenter::reset() {
    destroy();
    init();
}

} // namespace app

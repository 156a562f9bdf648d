#pragma once
// The models of the game, one instance each, reached through the
// process-wide GameDataCenter: the player record, the login record, the
// hourly-reward record, the machine in play, the last spin result and the
// last bonus reward.
//
// Readers and writers use the fields directly. reset() rebuilds every model
// from scratch: the log-out uses it, so nothing of the old account (its
// token above all) outlives it, and tests use it between cases.

#include "app/data/BonusInfo.h"
#include "app/data/LoginInfo.h"
#include "app/data/MachineInfo.h"
#include "app/data/SpinInfo.h"
#include "app/data/UserInfo.h"

#include <memory>

namespace app {

class GameDataCenter {
public:
    static GameDataCenter& instance();

    // Creates the six models: the player record, the login record, the
    // hourly-reward record, the machine, the spin result, the bonus record.
    void init();
    // Releases the content of each model.
    void destroy();
    // destroy, then init: fresh models.
    void reset();

    std::shared_ptr<app::UserInfo> UserInfo;
    std::shared_ptr<app::LoginInfo> LoginInfo;
    std::shared_ptr<app::BonusInfo> HoursRewardInfo;
    std::shared_ptr<app::MachineInfo> MachineInfo;
    std::shared_ptr<app::SpinInfo> SpinInfo;
    std::shared_ptr<app::BonusInfo> BonusInfo;

private:
    // The models exist from the first use on, so no reader ever meets an
    // empty field; init() at start-up replaces them with fresh ones.
    GameDataCenter() { init(); }
};

} // namespace app

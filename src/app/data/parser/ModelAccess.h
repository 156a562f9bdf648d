#pragma once
// What the reply parsers and the server link read and write of the models,
// in one place: the live player record, the login secrets, the two reward
// records, and the machine and spin models' own fills.
#include "core/Value.h"

#include <cstdint>
#include <string>

namespace app {

class ModelAccess {
public:
    // The live player record (UserInfo): fields written here are the model's.
    static core::Value userData();
    // The login token; "" before a login reply.
    static std::string token();
    static std::string encryptSeed();
    static void setLoginSecrets(const std::string& token, const std::string& encryptSeed);
    // The login under way follows a refused guest binding.
    static bool isGuestBindFBLogin();
    static void setGuestBindFBLogin(bool on);
    // The live hourly-reward and bonus-reward records.
    static core::Value hoursRewardData();
    static core::Value bonusData();
    // The machine-entry fill of MachineInfo, then its machine id (0 when none).
    static bool fillMachine(const core::Value& payload);
    static std::int64_t machineID();
    // The fill of SpinInfo from a spin or machine-entry payload; false when
    // the model refused the result.
    static bool fillSpin(const core::Value& payload);
    // The last payload each model took (for readers and tests).
    static core::Value machineData();
    static core::Value spinData();
    // Forgets the account: every model fresh, the token gone.
    static void clearSession();
};

} // namespace app

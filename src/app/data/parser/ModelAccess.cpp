/*
 * Passes each read and write of the parsers on to the models held by the GameDataCenter singleton,
 * keeping no state of its own. The fills hand back the model's own verdict, which the parsers use
 * to accept or refuse a reply.
 */
#include "app/data/parser/ModelAccess.h"

#include "app/data/GameDataCenter.h"

namespace app {

namespace {

// Looked up on every call, so no model pointer is kept here across the reset in clearSession().
GameDataCenter& center() { return GameDataCenter::instance(); }

} // namespace

core::Value ModelAccess::userData() { return center().UserInfo->data; }

// Returned by value: a string taken earlier does not follow a later login or log-out.
std::string ModelAccess::token() { return center().LoginInfo->token; }

std::string ModelAccess::encryptSeed() { return center().LoginInfo->encryptSeed; }

// Stores both values unchecked; LoginParser refuses an empty token before it calls this.
void ModelAccess::setLoginSecrets(const std::string& token, const std::string& encryptSeed) {
    center().LoginInfo->token = token;
    center().LoginInfo->encryptSeed = encryptSeed;
}

bool ModelAccess::isGuestBindFBLogin() { return center().LoginInfo->isGuestBindFBLogin; }

void ModelAccess::setGuestBindFBLogin(bool on) { center().LoginInfo->isGuestBindFBLogin = on; }

core::Value ModelAccess::hoursRewardData() { return center().HoursRewardInfo->getData(); }

core::Value ModelAccess::bonusData() { return center().BonusInfo->getData(); }

bool ModelAccess::fillMachine(const core::Value& payload) { return center().MachineInfo->fillData(payload); }

std::int64_t ModelAccess::machineID() { return center().MachineInfo->machineID(); }

bool ModelAccess::fillSpin(const core::Value& payload) { return center().SpinInfo->fillData(payload); }

core::Value ModelAccess::machineData() { return center().MachineInfo->getData(); }

core::Value ModelAccess::spinData() { return center().SpinInfo->getData(); }

// A fresh set of models: nothing of the old account outlives a log-out.
void ModelAccess::clearSession() { center().reset(); }

} // namespace app

#include "app/data/parser/ModelAccess.h"

namespace app {

namespace {

// Stands in for the models until the data centre is part of the build.
struct Store {
    core::Value user = core::Value::record();
    std::string token;
    std::string encryptSeed;
    bool guestBindRelogin = false;
    core::Value hours = core::Value::record();
    core::Value bonus = core::Value::record();
    core::Value machine = core::Value::record();
    core::Value spin = core::Value::record();
};

Store& store() {
    static Store s;
    return s;
}

} // namespace

core::Value ModelAccess::userData() { return store().user; }

std::string ModelAccess::token() { return store().token; }

std::string ModelAccess::encryptSeed() { return store().encryptSeed; }

void ModelAccess::setLoginSecrets(const std::string& token, const std::string& encryptSeed) {
    store().token = token;
    store().encryptSeed = encryptSeed;
}

bool ModelAccess::isGuestBindFBLogin() { return store().guestBindRelogin; }

void ModelAccess::setGuestBindFBLogin(bool on) { store().guestBindRelogin = on; }

core::Value ModelAccess::hoursRewardData() { return store().hours; }

core::Value ModelAccess::bonusData() { return store().bonus; }

bool ModelAccess::fillMachine(const core::Value& payload) {
    if (!payload.get("machineID").isNumber()) {
        return false;
    }
    store().machine = core::Value::record({{"machineID", payload.get("machineID")}});
    return true;
}

std::int64_t ModelAccess::machineID() { return store().machine.getInt("machineID"); }

bool ModelAccess::fillSpin(const core::Value& payload) {
    store().spin = payload.clone();
    return true;
}

core::Value ModelAccess::machineData() { return store().machine; }

core::Value ModelAccess::spinData() { return store().spin; }

void ModelAccess::clearSession() { store() = Store{}; }

} // namespace app

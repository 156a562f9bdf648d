/*
 * Gives typed reads over one open player record. The numeric getters all pass through number(),
 * which looks the field up at the time of the call, so they follow changes made through set or the
 * live record without any cached copy to refresh.
 */
#include "app/data/UserInfo.h"

#include "app/data/Cells.h"

namespace app {

UserInfo::UserInfo() : data(core::Value::record()) {}

// The shared default of 0 lets the getters work on the empty record a new object starts with.
std::int64_t UserInfo::number(std::string_view key) const { return cells::intOr(data.get(key), 0); }

std::int64_t UserInfo::gold() const { return number("gold"); }
std::int64_t UserInfo::level() const { return number("level"); }
std::int64_t UserInfo::exp() const { return number("exp"); }
std::int64_t UserInfo::vipLevel() const { return number("vipLevel"); }
std::int64_t UserInfo::vipExp() const { return number("vipExp"); }
std::int64_t UserInfo::pigBank() const { return number("pigBank"); }
std::int64_t UserInfo::starNum() const { return number("starNum"); }
std::int64_t UserInfo::starStep() const { return number("starStep"); }
std::int64_t UserInfo::signStep() const { return number("signStep"); }
std::int64_t UserInfo::hourRewardStep() const { return number("hourRewardStep"); }
std::int64_t UserInfo::hourRewardNextTime() const { return number("hourRewardNextTime"); }
std::int64_t UserInfo::unityAdsStep() const { return number("unityAdsStep"); }
std::int64_t UserInfo::unityAdsNextTime() const { return number("unityAdsNextTime"); }

bool UserInfo::todaySign() const {
    core::Value v = data.get("todaySign");
    if (v.isAbsent()) {
        return false;
    }
    if (v.isBool()) {
        return v.asBool();
    }
    if (v.isNumber()) {
        return v.asDouble() != 0.0;
    }
    return true;
}

// A missing field, or one that is not a record, is replaced and stored back before it is returned,
// so what callers write to it reaches the player record.
core::Value UserInfo::subRecord(const char* key) {
    core::Value v = data.get(key);
    if (!v.isRecord()) {
        v = core::Value::record();
        data.set(key, v);
    }
    return v;
}

core::Value UserInfo::task() { return subRecord("task"); }

core::Value UserInfo::actData() { return subRecord("actData"); }

} // namespace app

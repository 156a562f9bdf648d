#pragma once
// The player record: the fields of the server's player record (the login
// reply's user data, then every merged change), kept as one open record so
// fields the client does not name stay as they came.
//
// Writers set fields directly (set, or the live record of getData); the
// typed reads below give the named fields with the value the game assumes
// when the record lacks them.

#include "app/data/IBaseInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

class UserInfo : public IBaseInfo {
public:
    UserInfo();

    // The live record.
    core::Value getData() const { return data; }
    core::Value get(std::string_view key) const { return data.get(key); }
    void set(std::string key, core::Value value) { data.set(std::move(key), std::move(value)); }

    std::int64_t gold() const;
    std::int64_t level() const;  // 0 before a login
    std::int64_t exp() const;
    std::int64_t vipLevel() const;
    std::int64_t vipExp() const;
    std::int64_t pigBank() const;
    std::int64_t starNum() const;
    std::int64_t starStep() const;
    std::int64_t signStep() const;
    std::int64_t hourRewardStep() const;
    std::int64_t hourRewardNextTime() const;
    std::int64_t unityAdsStep() const;
    std::int64_t unityAdsNextTime() const;
    // Absent, false and 0 read as false; any other value as true.
    bool todaySign() const;

    // The quest record and the offer record, live; created empty when the
    // player record has none.
    core::Value task();
    core::Value actData();

    core::Value data;

private:
    std::int64_t number(std::string_view key) const;
    core::Value subRecord(const char* key);
};

} // namespace app

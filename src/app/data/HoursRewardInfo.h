#pragma once
// The shape of the hourly-reward record. The game keeps that record in a
// BonusInfo; this class has no instance.

#include "app/data/IBaseInfo.h"

namespace app {

class HoursRewardInfo : public IBaseInfo {
public:
    HoursRewardInfo();

    core::Value getData() const { return data; }
    bool fillData(const core::Value& data) override;
    void destroy() override;

    core::Value data;
};

} // namespace app

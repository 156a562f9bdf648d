#pragma once
// A reward record: the last reply of its kind, field by field. The reply
// parsers copy the payload's fields into getData(); a later reply without a
// field leaves the earlier value in place.

#include "app/data/IBaseInfo.h"

namespace app {

class BonusInfo : public IBaseInfo {
public:
    BonusInfo();

    // The live record, not a copy: a field written through it is seen by
    // every later reader. Absent after destroy().
    core::Value getData() const { return data; }
    bool fillData(const core::Value& data) override;
    void destroy() override;

    core::Value data;
};

} // namespace app

#pragma once
// The base of every model: filled from a reply payload, emptied by destroy.
// Both do nothing here.

#include "core/Value.h"

namespace app {

class IBaseInfo {
public:
    IBaseInfo() = default;
    virtual ~IBaseInfo() = default;
    IBaseInfo(const IBaseInfo&) = delete;
    IBaseInfo& operator=(const IBaseInfo&) = delete;

    // Fills the model from a reply payload. False when the model refused the
    // payload and kept what it had.
    virtual bool fillData(const core::Value& data);
    // Releases the model's content.
    virtual void destroy();
};

} // namespace app

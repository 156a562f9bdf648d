#pragma once
// IMvcEngine: the plug-in face of the module engine. One plugged flag is
// shared by every instance: plugIn runs doInPlugIn only while unplugged,
// plugOut runs doInPlugOut only while plugged.

#include "app/framework/control/IControl.h"

#include <string_view>

namespace app {

class IMvcEngine {
public:
    IMvcEngine() = default;
    virtual ~IMvcEngine() = default;
    IMvcEngine(const IMvcEngine&) = delete;
    IMvcEngine& operator=(const IMvcEngine&) = delete;

    void plugIn();
    virtual void doInPlugIn();
    // Creates nothing here.
    virtual IControl::Ptr createModule(std::string_view name);
    // The same as plugOut.
    void clearMvcModule();
    void plugOut();
    virtual void doInPlugOut();

    static bool isPlugged();

private:
    static bool plugged_;
};

} // namespace app

/*
 * Guards the plug-in hooks with one static flag, which changes only after the hook has returned,
 * so a plugIn whose hook throws stays unplugged.
 */
#include "app/framework/manager/IMvcEngine.h"

namespace app {

bool IMvcEngine::plugged_ = false;

void IMvcEngine::plugIn() {
    if (plugged_) {
        return;
    }
    doInPlugIn();
    plugged_ = true;
}

void IMvcEngine::doInPlugIn() {}

IControl::Ptr IMvcEngine::createModule(std::string_view) {
    return nullptr;
}

void IMvcEngine::clearMvcModule() {
    plugOut();
}

void IMvcEngine::plugOut() {
    if (!plugged_) {
        return;
    }
    doInPlugOut();
    plugged_ = false;
}

void IMvcEngine::doInPlugOut() {}

bool IMvcEngine::isPlugged() {
    return plugged_;
}

} // namespace app

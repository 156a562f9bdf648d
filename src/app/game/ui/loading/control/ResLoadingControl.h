#pragma once
// ResLoadingControl: the machine loading screen. Created by a machine scene
// with {data = the package's resource list {aniList, audioList}, callback =
// the scene's onEnterGameCallback}, it has the native loader preload each
// listed animation's first layout (dict_animation row id * 100 + 1) and each
// listed sound (dict_music), shows the progress, and calls the scene back
// one second after it has shown 100 %. It never closes itself: the
// machine's modules cover it until the scene ends.
//
// The one-second hand-off is a timer of the global scheduler bound to the
// scene it was created in, so a scene that ends within that second takes
// the hand-off with it. The loader's handlers reach this control weakly and
// are detached when it is destroyed.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "core/Value.h"
#include "engine/scene/Scheduler.h"

#include <memory>

namespace app {

class ResLoadingPanel;

class ResLoadingControl : public BaseControl {
public:
    static constexpr ModuleId kModule{"loading", "ResLoadingControl"};
    static constexpr double kHandOffDelay = 1.0;

    void createView(const core::Value& argu) override;
    void destroyModule() override;

    void onLoadingCallback(double percent);
    void onLoadFinishCallback();

    std::shared_ptr<ResLoadingPanel> mPanel;
    core::Value mEnterGameCallback;
    core::Value mResData;

private:
    engine::TimerHandle handOff_ = 0;
};

} // namespace app

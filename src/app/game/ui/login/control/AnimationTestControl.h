#pragma once
// AnimationTestControl: the desktop preview screen that plays any animation
// of the animation table by its id, on the popup frame with a close button.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

#include <memory>

namespace app {

class AnimationTestPanel;

class AnimationTestControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "AnimationTestControl";
    static constexpr ModuleId kModule{"login", kModuleName};


    void createView(const core::Value& argu) override;
    void destroyModule() override;

    std::shared_ptr<AnimationTestPanel> getPanel() const { return mPanel.lock(); }

private:
    std::weak_ptr<AnimationTestPanel> mPanel;
};

} // namespace app

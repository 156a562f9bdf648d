#pragma once
// MachineScene: the template of the six machine scenes. They differ only in
// their package folder and the modules that onEnterGameCallback creates, in
// order ("TopBarControl" with the argument false, every other with none).
//
// Entering: the package's folders go first on the search path and its
// compiled-in package becomes the active one (PackageRegistry), the common
// layers are built, and then either (isResLoading) the package's resource
// list is read and the loading screen "ResLoadingControl" opens with {data,
// callback = onEnterGameCallback}, or the machine's modules come at once.
// The loading screen stays open under the machine's modules.
//
// Leaving: every module is closed; the reels stop and go, also when the
// package forgot to; the native loader's resources are released when this
// scene loaded them (isResLoading); the package's folders leave the search
// path, its package is deactivated (its controls can no longer be created)
// and its resource list is forgotten.
//
// The hand-off comes later than the entry, so it checks that this scene is
// still the running, current one: a late hand-off never creates a machine's
// modules in the scene that came next.

#include "app/game/scenes/BaseScene.h"

#include <string>
#include <vector>

namespace app {

class MachineScene : public BaseScene {
public:
    MachineScene(std::string sceneName, std::string folder, std::vector<std::string> modules, core::Value args);

    const std::string& getFolder() const { return folder_; }
    const std::vector<std::string>& getModules() const { return modules_; }
    bool isResLoading() const { return isResLoading_; }

    void onEnterGameCallback();

protected:
    void onEnterScene() override;
    void onExitScene() override;

private:
    std::string folder_;
    std::vector<std::string> modules_;
    bool isResLoading_ = false;
};

} // namespace app

#pragma once
// MachinePackage: what one machine's package brings to the game, as code.
// Packages are compiled in: the game registers each one at start
// (PackageRegistry::add), and a machine scene makes its package the active
// one while it runs. A downloaded package folder carries data only (art,
// layouts, sounds); nothing in it is executed.
//
// A package gives:
//   - its folder, the one its machine scene names (dict_machine's
//     machine_name), under which its data lies;
//   - its resource list {aniList, audioList}, which the loading screen
//     preloads;
//   - its controls, under the machine's registered module names; they can
//     be created only while the package is active;
//   - optionally its own line evaluation (the two functions the win-line
//     display asks SlotsManager for) and the show effects the win-line
//     display may ask of some machines.
// Everything else about its play is its own: what it builds, and how it
// drives the control bar base (SlotsInterfaceControl) and the reels.

#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/slots/SlotsManager.h"
#include "core/Value.h"
#include "engine/scene/Vec2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

class MachinePackage {
public:
    // One control class of the package and how it is registered.
    struct Control {
        std::string name;        // the module name
        std::string controlPath; // where the registry finds its class
        std::function<void()> add;
    };

    virtual ~MachinePackage() = default;
    MachinePackage(const MachinePackage&) = delete;
    MachinePackage& operator=(const MachinePackage&) = delete;

    const std::string& folder() const { return folder_; }
    const std::vector<Control>& controls() const { return controls_; }

    // {aniList = dict_animation animation ids, audioList = dict_music ids}.
    virtual core::Value resourceData() const = 0;

    // The package's line evaluation; empty functions keep SlotsManager's
    // defaults.
    virtual SlotsManager::SingleLineWinCard singleLineWinCard() const { return {}; }
    virtual SlotsManager::WinCardMul winCardMul() const { return {}; }

    // Show effects at a world position: a shine of an animation id (the
    // floating-wild machine) and a symbol's win effect (the held-wild
    // machine; `symbol` is the cell's dict_symbol row with its atlas as
    // `plist`). False when the package has none, which the caller accepts.
    virtual bool showShineAnimation(std::int64_t aniId, const engine::Vec2& worldPos);
    virtual bool showWinAnimation(const core::Value& symbol, const engine::Vec2& worldPos);

protected:
    explicit MachinePackage(std::string folder) : folder_(std::move(folder)) {}

    // Lists a control class of the package (T::kModule names it).
    template <typename T> void addControl() {
        controls_.push_back(
            {std::string(T::kModule.name), ModuleRegistry::controlPath(T::kModule), [] { ModuleRegistry::add<T>(); }});
    }

private:
    std::string folder_;
    std::vector<Control> controls_;
};

} // namespace app

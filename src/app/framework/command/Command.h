#pragma once
// Command: the process-wide facade of the module framework. Modules are
// created, found and destroyed by name here (the work is MvcEngine's);
// views are placed on the screen's layers; layout widgets get their input
// handlers; and the global touch lock lives here.
//
// Layers. The running scene holds the main layer (mainLayerTag), which
// holds the common layers of UITag::Common; each live module has a panel
// layer in the ui layer with the four layers of UITag::Module. Placing a
// view records it with its control, so closing the module removes it. When
// the target layer is missing (module not live, scene not built yet) the
// view is neither placed nor recorded.
//
// The touch lock. One number, not counted: 0 is free, anything else
// suspends every handler registered here (the click sound still plays).
// Whoever sets it clears it; in addition, every scene switch (setCurScene)
// frees it, so a flow cut short by a scene change cannot leave every button
// of the game dead.
//
// Failures never leave here as exceptions: they are logged through Debug.

#include "app/framework/command/DecorateDirection.h"
#include "app/framework/control/IControl.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class BaseControl;
class MvcEngine;

class Command {
public:
    static constexpr int mainLayerTag = 1000;

    // --- Modules ------------------------------------------------------------
    // Registers or replaces the control path of a module name.
    static void loadModule(std::string name, std::string controlPath);
    // The single-instance check, "MsgEvent_EnterModule" {moduleName}, the
    // module's panel layer in the scene's ui layer, then the control
    // (MvcEngine::createModule). None when an instance lives (silently, the
    // argument dropped), when the scene has no ui layer yet (the event has
    // gone out all the same), or when creation failed (logged). A module
    // whose sprite sheets preload is returned before its view exists.
    static IControl::Ptr createModule(std::string_view name, const core::Value& argu = {});
    static IControl::Ptr getModule(std::string_view name);
    template <typename T> static std::shared_ptr<T> getModuleAs(std::string_view name) {
        return std::dynamic_pointer_cast<T>(getModule(name));
    }
    static void destroyModule(std::string_view name);
    static void destroyModuleAll();
    static void destroyModuleAllWithout(const std::vector<std::string>& names);
    static app::MvcEngine& MvcEngine();

    // --- Scene and layers --------------------------------------------------------
    struct CurScene {
        std::shared_ptr<engine::Scene> scene;
        std::string name;
    };
    // Called by the scene switch once the new scene has started. Frees the
    // touch lock.
    static void setCurScene(const std::shared_ptr<engine::Scene>& scene, std::string name);
    static CurScene getCurScene();
    // The current scene's child with mainLayerTag, or none.
    static engine::Node::Ptr getCurMainLayer();
    // With a live module's name: the child with that tag of the module's
    // panel layer. With "" or a name that is not live: the main layer's
    // child with that tag. No main layer: "The game scene is error." is
    // logged and none comes back.
    static engine::Node::Ptr getUILayerWithTag(std::string_view moduleName, int tag);

    // --- Placement (see the table of each in the .cpp) -----------------------
    // Battle layer at (0, 0), own z-order, anchor and scale kept.
    static void showModuleLayer(BaseControl* control, const engine::Node::Ptr& panel);
    // Ui layer, centred; z-order = child count after adding + 1. Options:
    // isAdjustScreen (fill the height of screens narrower than 1.5:1),
    // isShowAni (the popup entrance).
    static void showPanel(BaseControl* control, const engine::Node::Ptr& panel,
                          const core::Value& options = {});
    // Background layer, centred, z as showPanel; autoScale 1 covers the
    // screen, 2 fits inside it, 3 stretches to it, anything else keeps the
    // scale.
    static void showBackgroud(BaseControl* control, const engine::Node::Ptr& node, int autoScale = 1);
    // A backdrop whose picture is missing has no size; it gets the design
    // size, so it still covers the screen (and scales as a full backdrop).
    static void sizeMissingBackdrop(const engine::Node::Ptr& node);
    // Decoration layer, own z-order, pinned by direction, scaled by screen
    // width / 1136.
    static void showDecoratePanel(BaseControl* control, const engine::Node::Ptr& panel,
                                  DecorateDirection direction);
    // The scene's top layer (above every module and the tips shown so far),
    // centred; z-order = child count before adding + 1. Option isShowAni.
    static void showTopPanel(BaseControl* control, const engine::Node::Ptr& panel,
                             const core::Value& options = {});
    // The scene's loading layer, centred, own z-order.
    static void showLoadingPanel(BaseControl* control, const engine::Node::Ptr& panel);
    // A tip on the scene's top layer through the tips service; nothing
    // without a top layer. Tips belong to no module.
    static void showTips(const std::string& text);

    // --- Input of layout widgets and popup backgrounds ------------------------
    // Each wraps the listener so that it runs only while the touch lock is
    // free. Click handlers play the button sound first, locked or not,
    // through sound by id (AudioManager): 8882012 for
    // a widget marked "addAudioId" (bet up), 8882013 for one marked
    // "subAudioId" (bet down), 888201 otherwise. Touch and CCS handlers hear
    // every phase and make no sound. A widget holds one handler of each
    // kind, so registering again replaces the earlier one. A missing widget
    // or listener is logged and nothing is registered.
    //
    // The option {locktime, locktype} applies to every event the widget
    // reports: type 1 (default) disables the widget for locktime seconds;
    // type 2 sets the touch lock for locktime seconds (unless someone else
    // has set or cleared the lock meanwhile).
    using ClickHandler = std::function<void(const engine::Widget::Ptr& sender)>;
    using TouchHandler = std::function<void(const engine::Widget::Ptr& sender, engine::TouchEventType phase)>;
    static void registerTouchEvent(const engine::Widget::Ptr& widget, TouchHandler listener,
                                   const core::Value& option = {});
    static void registerClickEvent(const engine::Widget::Ptr& widget, ClickHandler listener,
                                   const core::Value& option = {});
    static void registerCCSEvent(const engine::Widget::Ptr& widget, TouchHandler listener,
                                 const core::Value& option = {});

    // The sound ids of the click handlers.
    static constexpr std::int64_t Effect_Common_Button = 888201;
    static constexpr std::int64_t Effect_Add_Bet = 8882012;
    static constexpr std::int64_t Effect_Sub_Bet = 8882013;

    // --- The touch lock ------------------------------------------------------
    static void lockTouchEvent(double n);
    static double getLockTime();
    static bool isTouchLocked() { return getLockTime() != 0; }

    // Back to the state of a fresh start: no modules, no registrations, no
    // scene, the lock free.
    static void reset();

private:
    static bool place(BaseControl* control, const engine::Node::Ptr& node, const engine::Node::Ptr& layer);
};

} // namespace app

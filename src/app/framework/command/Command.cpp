/*
 * Runs the module framework's entry points on one process-wide State: the module engine, a weak
 * reference to the current scene and the touch lock. createModule checks the name, announces it,
 * builds a stack of four layers under the scene's ui layer and hands that stack to the engine. The
 * functions that show a node look up a target layer by tag, add the node and let place record it
 * with its control. Registered input handlers pass through runLocked, which obeys the same lock
 * that setCurScene frees. setCurScene has to come first, because without a live scene the layer
 * lookups find nothing.
 */
#include "app/framework/command/Command.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/base/UITag.h"
#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/MvcEngine.h"
#include "app/framework/util/NodeHelpers.h"
#include "app/framework/view/BasePanel.h"
#include "app/game/component/TipsNode.h"
#include "app/game/util/AnimationUtil.h"
#include "app/game/util/AudioManager.h"
#include "app/game/util/Notify.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace app {

namespace {

constexpr double kDesignWidth = 1136.0;
constexpr double kDesignHeight = 640.0;

struct State {
    std::unique_ptr<app::MvcEngine> engine = std::make_unique<app::MvcEngine>();
    // Weak, so this state never keeps a finished scene alive; readers must lock it and cope with
    // null.
    std::weak_ptr<engine::Scene> curScene;
    std::string curSceneNamae;
    double lockTime = 0;
};

// Bumped by every change of the lock, so a timed lock only clears itself
// when nobody has touched the lock since. Never reset: a timer that
// outlives a reset must not match a later lock.
std::uint64_t& lockGeneration() {
    static std::uint64_t g = 0;
    return g;
}

State& state() {
    static State s;
    return s;
}

// The visible screen in design units.
struct Screen {
    double left, right, bottom, top, width, height;
    double centreX() const { return left + width / 2; }
    double centreY() const { return bottom + height / 2; }
};

// Edges are coordinates, not sizes: with a visible origin x of 100 and a width of 1000, left is
// 100, right is 1100 and centreX() is 600. Read afresh on every call, so a changed view size is
// picked up by the next placement.
Screen screen() {
    auto& director = engine::Director::getInstance();
    auto origin = director.getVisibleOrigin();
    auto size = director.getVisibleSize();
    return {origin.x, origin.x + size.width, origin.y, origin.y + size.height, size.width, size.height};
}

// Anchor at the centre, honoured for positioning, on the screen's centre.
void centre(const engine::Node::Ptr& node) {
    auto s = screen();
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint({0.5, 0.5});
    node->setPosition(s.centreX(), s.centreY());
}

// Puts the node's anchor point, given as fractions of its size, on the screen point (x, y). Anchor
// (0, 1) with the screen's left and top therefore lines up the two top left corners.
void pin(const engine::Node::Ptr& node, double ax, double ay, double x, double y) {
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint({ax, ay});
    node->setPosition(x, y);
}

engine::Node::Ptr makeLayer(int tag) {
    auto layer = engine::Layer::create();
    layer->setTag(tag);
    return layer;
}

// The module's own stack: bg, battle, decorate, ui, each at the z-order of
// its tag.
engine::Node::Ptr buildPanelLayer() {
    auto panelLayer = engine::Layer::create();
    panelLayer->addChild(makeLayer(UITag::Module::bgTag), UITag::Module::bgTag);

    auto battle = makeLayer(UITag::Module::battleTag);
    auto s = screen();
    // The only layer of the stack that gets a size and position here: the visible size around the
    // visible centre makes it span the visible area.
    battle->setContentSize({s.width, s.height});
    centre(battle);
    panelLayer->addChild(battle, UITag::Module::battleTag);

    panelLayer->addChild(makeLayer(UITag::Module::decorateLayerTag), UITag::Module::decorateLayerTag);
    panelLayer->addChild(makeLayer(UITag::Module::uiTag), UITag::Module::uiTag);
    return panelLayer;
}

// A null control yields "", which makes getUILayerWithTag search the main layer's own children
// instead of a module's panel layer.
std::string moduleNameOf(const BaseControl* control) {
    return control ? control->getModuleName() : std::string();
}

// Called last by the functions that show a panel, once the node is placed and recorded. A failing
// animation is only logged, so the panel stays on the screen without its entrance.
void playEntrance(const engine::Node::Ptr& node, const core::Value& options) {
    if (!options.get("isShowAni").truthy()) {
        return;
    }
    try {
        // A panel fades its layout in; any other node fades itself.
        if (auto panel = std::dynamic_pointer_cast<BasePanel>(node); panel && panel->getResourceNode()) {
            AnimationUtil::EnterScale(panel, panel->getResourceNode());
        } else {
            AnimationUtil::EnterScalePopup(node);
        }
    } catch (const std::exception& e) {
        Debug::logError("Command: the popup entrance failed: %s", e.what());
    }
}

void playClickSound(const engine::Widget& widget) {
    // "addAudioId" is tested first, so it wins on a widget that carries both marks. Errors are
    // caught here because the click listener runs after the sound and must not be lost with it.
    std::int64_t id = Command::Effect_Common_Button;
    if (widget.getAttribute("addAudioId").truthy()) {
        id = Command::Effect_Add_Bet;
    } else if (widget.getAttribute("subAudioId").truthy()) {
        id = Command::Effect_Sub_Bet;
    }
    try {
        AudioManager::play(core::Value(id));
    } catch (const std::exception& e) {
        Debug::logError("Command: the click sound %d failed: %s", id, e.what());
    }
}

struct LockOption {
    double locktime = 0;
    std::int64_t locktype = 1;
};

LockOption readLockOption(const core::Value& option) {
    return {option.getDouble("locktime", 0), option.getInt("locktype", 1)};
}

// Steps 2 to 4 of every registered handler: the widget lock, the listener
// while the touch lock is free, the timed touch lock.
void runLocked(const engine::Widget::Ptr& sender, const LockOption& lock, const std::function<void()>& call) {
    auto& scheduler = engine::Director::getInstance().getScheduler();
    // The widget is disabled before the listener runs, so a second tap during the listener's work
    // is already refused. This happens even when the touch lock keeps the listener itself from
    // running.
    if (lock.locktype == 1 && lock.locktime > 0 && sender) {
        sender->setEnabled(false);
        // The timer holds the widget weakly: if its panel is closed before locktime ends, the
        // timer neither prolongs its life nor touches it.
        std::weak_ptr<engine::Widget> weak = sender;
        scheduler.scheduleOnce(
            [weak] {
                if (auto w = weak.lock())
                    w->setEnabled(true);
            },
            lock.locktime);
    }
    // Compared with exactly 0, so a negative lock value also blocks the listener.
    if (Command::getLockTime() == 0) {
        call();
    }
    // Set after the listener has had its turn; set earlier, the lock would block the very event
    // that asked for it.
    if (lock.locktype == 2 && lock.locktime > 0) {
        Command::lockTouchEvent(lock.locktime);
        // Must be read after lockTouchEvent, which bumps the number. Example: at 4, locking makes
        // it 5 and the timer remembers 5; if a scene switch then calls lockTouchEvent(0), the
        // number is 6 and the timer leaves the lock alone.
        const auto generation = lockGeneration();
        scheduler.scheduleOnce(
            [generation] {
                if (lockGeneration() == generation)
                    Command::lockTouchEvent(0);
            },
            lock.locktime);
    }
}

void registerPhases(const char* what, const engine::Widget::Ptr& widget, Command::TouchHandler listener,
                    const core::Value& option) {
    if (!widget || !listener) {
        Debug::logError("Command.%s:  sender or listener is nil.", what);
        return;
    }
    // Read once at registration and captured by value, so changing the option afterwards has no
    // effect on this handler.
    auto lock = readLockOption(option);
    widget->addTouchEventListener([listener = std::move(listener), lock](const engine::Widget::Ptr& sender,
                                                                         engine::TouchEventType phase) {
        runLocked(sender, lock, [&] { listener(sender, phase); });
    });
}

} // namespace

// --- Modules ------------------------------------------------------------------

void Command::loadModule(std::string name, std::string controlPath) {
    // Inside Command, MvcEngine() calls the static accessor and returns the shared engine; it does
    // not construct a temporary of the class app::MvcEngine. The other members rely on the same
    // lookup.
    MvcEngine().loadModule(std::move(name), std::move(controlPath));
}

IControl::Ptr Command::createModule(std::string_view name, const core::Value& argu) {
    try {
        auto& mvc = MvcEngine();
        // Checked before the event goes out, so a refused request is not announced to listeners.
        if (!mvc.checkModule(name)) {
            return nullptr;
        }
        Notify::dispatch(EventNames::MsgEvent_EnterModule, core::Value::record({{"moduleName", name}}));
        // A listener of the event may have opened the module itself.
        if (!mvc.checkModule(name)) {
            return nullptr;
        }
        // The empty name asks for the scene's common ui layer; the new module has no panel layer
        // of its own yet.
        auto uiLayer = getUILayerWithTag("", UITag::Common::uiTag);
        if (!uiLayer) {
            return nullptr;
        }
        auto panelLayer = buildPanelLayer();
        // Attached before the control is created, so the module starts with its layers already in
        // the scene. Every module's panel layer gets the same z-order here.
        uiLayer->addChild(panelLayer, UITag::Module::uiTag);
        return MvcEngine().createModule(name, panelLayer, argu);
    } catch (const std::exception& e) {
        Debug::logError("Command.createModule(%s) failed: %s", name, e.what());
    } catch (...) {
        Debug::logError("Command.createModule(%s) failed", name);
    }
    return nullptr;
}

IControl::Ptr Command::getModule(std::string_view name) {
    return MvcEngine().getModule(name);
}

void Command::destroyModule(std::string_view name) {
    MvcEngine().destroyModule(name);
}

void Command::destroyModuleAll() {
    MvcEngine().destroyModuleAll();
}

void Command::destroyModuleAllWithout(const std::vector<std::string>& names) {
    MvcEngine().destroyModuleAllWithout(names);
}

app::MvcEngine& Command::MvcEngine() {
    return *state().engine;
}

// --- Scene and layers -------------------------------------------------------------

void Command::setCurScene(const std::shared_ptr<engine::Scene>& scene, std::string name) {
    state().curScene = scene;
    state().curSceneNamae = std::move(name);
    // Goes through lockTouchEvent rather than writing the field, because the bumped generation
    // also disarms unlock timers started in the previous scene.
    lockTouchEvent(0);
}

Command::CurScene Command::getCurScene() {
    // The returned struct owns the scene while the caller keeps it. Once the scene is gone the
    // pointer is null, but the name stays until the next setCurScene or reset.
    return {state().curScene.lock(), state().curSceneNamae};
}

engine::Node::Ptr Command::getCurMainLayer() {
    auto scene = state().curScene.lock();
    return scene ? scene->getChildByTag(mainLayerTag) : nullptr;
}

engine::Node::Ptr Command::getUILayerWithTag(std::string_view moduleName, int tag) {
    // The main layer is required even for a module lookup, so no module layer is returned while no
    // scene is live.
    auto main = getCurMainLayer();
    if (!main) {
        Debug::logError("The game scene is error.");
        return nullptr;
    }
    if (!moduleName.empty()) {
        // A live module without a panel layer gives null and does not fall back to the main layer.
        // Only an empty or unknown name reaches the lookup below.
        if (auto control = getModule(moduleName)) {
            auto panelLayer = control->getPanelLayer();
            return panelLayer ? panelLayer->getChildByTag(tag) : nullptr;
        }
    }
    return main->getChildByTag(tag);
}

// --- Placement ------------------------------------------------------------------

bool Command::place(BaseControl* control, const engine::Node::Ptr& node, const engine::Node::Ptr& layer) {
    if (!node || !layer) {
        return false;
    }
    // Only records the node; callers have already added it to the layer. Without a control it is
    // shown but belongs to no module, so whoever placed it has to remove it.
    if (control) {
        control->addView(node);
    }
    return true;
}

void Command::showModuleLayer(BaseControl* control, const engine::Node::Ptr& panel) {
    auto layer = getUILayerWithTag(moduleNameOf(control), UITag::Module::battleTag);
    if (!panel || !layer) {
        return;
    }
    panel->setPosition(0, 0);
    // The node's own z-order is passed on explicitly, so the order its creator chose survives the
    // placement.
    layer->addChild(panel, panel->getLocalZOrder());
    place(control, panel, layer);
}

void Command::showPanel(BaseControl* control, const engine::Node::Ptr& panel, const core::Value& options) {
    auto layer = getUILayerWithTag(moduleNameOf(control), UITag::Module::uiTag);
    if (!panel || !layer) {
        return;
    }
    layer->addChild(panel);
    // The count already includes the panel: with two earlier children it is 3 and the panel gets
    // 4, which puts it above siblings placed this way before it.
    panel->setLocalZOrder(static_cast<int>(layer->getChildrenCount()) + 1);
    centre(panel);
    if (options.get("isAdjustScreen").truthy()) {
        auto frame = engine::Director::getInstance().getFrameSize();
        // The positive checks guard the divisions. A 1024 x 768 frame has the ratio 1.33 and gets
        // (768 / 640) / (1024 / 1136), about 1.33; a 1136 x 640 frame has 1.775 and keeps its
        // scale.
        if (frame.width > 0 && frame.height > 0 && frame.width / frame.height <= 1.5) {
            panel->setScale((frame.height / kDesignHeight) / (frame.width / kDesignWidth));
        }
    }
    place(control, panel, layer);
    playEntrance(panel, options);
}

void Command::showBackgroud(BaseControl* control, const engine::Node::Ptr& node, int autoScale) {
    auto layer = getUILayerWithTag(moduleNameOf(control), UITag::Module::bgTag);
    if (!node || !layer) {
        return;
    }
    layer->addChild(node);
    node->setLocalZOrder(static_cast<int>(layer->getChildrenCount()) + 1);
    centre(node);
    const double w = W(node);
    const double h = H(node);
    // A node without a size cannot be fitted to the screen; it keeps its
    // scale.
    if (w > 0 && h > 0) {
        auto s = screen();
        const double sx = s.width / w;
        const double sy = s.height / h;
        // Example: a 1000 x 500 picture on a 1200 x 800 screen gives sx 1.2 and sy 1.6. Mode 1
        // takes 1.6 and overflows sideways, mode 2 takes 1.2 and leaves bars above and below, mode
        // 3 uses both and distorts the picture.
        switch (autoScale) {
        case 1:
            node->setScale(std::max(sx, sy));
            break;
        case 2:
            node->setScale(std::min(sx, sy));
            break;
        case 3:
            node->setScale(sx, sy);
            break;
        default:
            break;
        }
    }
    place(control, node, layer);
}

void Command::showDecoratePanel(BaseControl* control, const engine::Node::Ptr& panel,
                                DecorateDirection direction) {
    auto layer = getUILayerWithTag(moduleNameOf(control), UITag::Module::decorateLayerTag);
    if (!panel || !layer) {
        return;
    }
    layer->addChild(panel, panel->getLocalZOrder());
    auto s = screen();
    switch (direction) {
    case DecorateDirection::LeftTop:
        pin(panel, 0, 1, s.left, s.top);
        break;
    case DecorateDirection::LeftBottom:
        pin(panel, 0, 0, s.left, s.bottom);
        break;
    case DecorateDirection::RightTop:
        pin(panel, 1, 1, s.right, s.top);
        break;
    case DecorateDirection::RightBottom:
        pin(panel, 1, 0, s.right, s.bottom);
        break;
    case DecorateDirection::CentreTop:
        pin(panel, 0.5, 1, s.centreX(), s.top);
        break;
    case DecorateDirection::CentreBottom:
        pin(panel, 0.5, 0, s.centreX(), s.bottom);
        break;
    case DecorateDirection::LeftCentre:
        pin(panel, 0, 0.5, s.left, s.centreY());
        break;
    case DecorateDirection::RightCentre:
        pin(panel, 1, 0.5, s.right, s.centreY());
        break;
    case DecorateDirection::Centre:
        pin(panel, 0.5, 0.5, s.centreX(), s.centreY());
        break;
    default:
        break;
    }
    // Applied for every direction, even one the switch does not know. Only the width counts: a
    // visible width of 1420 gives 1.25 whatever the height.
    panel->setScale(s.width / kDesignWidth);
    place(control, panel, layer);
}

void Command::showTopPanel(BaseControl* control, const engine::Node::Ptr& panel, const core::Value& options) {
    // Looked up in the scene, not in the module's stack, yet place still records the panel with
    // its control, so it closes with that module.
    auto layer = getUILayerWithTag("", UITag::Common::topTag);
    if (!panel || !layer) {
        return;
    }
    // Counted before adding, unlike showPanel: with two children present the panel gets 3.
    const int z = static_cast<int>(layer->getChildrenCount()) + 1;
    centre(panel);
    layer->addChild(panel, z);
    place(control, panel, layer);
    playEntrance(panel, options);
}

void Command::showLoadingPanel(BaseControl* control, const engine::Node::Ptr& panel) {
    auto layer = getUILayerWithTag("", UITag::Common::loadingTag);
    if (!panel || !layer) {
        return;
    }
    centre(panel);
    layer->addChild(panel, panel->getLocalZOrder());
    place(control, panel, layer);
}

void Command::sizeMissingBackdrop(const engine::Node::Ptr& node) {
    // One missing dimension is enough to replace both. Call this before showBackgroud, which skips
    // scaling for a node without a width or height.
    if (node && (node->getContentSize().width <= 0 || node->getContentSize().height <= 0)) {
        node->setContentSize(engine::Director::getInstance().getDesignResolutionSize());
    }
}

void Command::showTips(const std::string& text) {
    // Every tip is logged, shown or not: what the player was told is the
    // first thing a support request needs.
    Debug::log("Tips: %s", text);
    auto layer = getUILayerWithTag("", UITag::Common::topTag);
    if (!layer) {
        return;
    }
    try {
        TipsNode::present(layer, text);
    } catch (const std::exception& e) {
        Debug::logError("Command.showTips failed: %s", e.what());
    }
}

// --- Input ------------------------------------------------------------------------

void Command::registerTouchEvent(const engine::Widget::Ptr& widget, TouchHandler listener,
                                 const core::Value& option) {
    registerPhases("registerTouchEvent", widget, std::move(listener), option);
}

void Command::registerCCSEvent(const engine::Widget::Ptr& widget, TouchHandler listener,
                               const core::Value& option) {
    registerPhases("registerCCSEvent", widget, std::move(listener), option);
}

void Command::registerClickEvent(const engine::Widget::Ptr& widget, ClickHandler listener,
                                 const core::Value& option) {
    if (!widget || !listener) {
        Debug::logError("Command.registerClickEvent:  sender or listener is nil.");
        return;
    }
    auto lock = readLockOption(option);
    widget->addClickEventListener([listener = std::move(listener), lock](const engine::Widget::Ptr& sender) {
        if (sender) {
            playClickSound(*sender);
        }
        // The sound above stays outside runLocked, which is why a locked click is still heard.
        runLocked(sender, lock, [&] { listener(sender); });
    });
}

// --- The touch lock -------------------------------------------------------------

void Command::lockTouchEvent(double n) {
    // The value is only a flag and is not counted down: after lockTouchEvent(2) the lock holds
    // until someone sets 0. Timed locks exist only through the timer in runLocked.
    state().lockTime = n;
    ++lockGeneration();
}

double Command::getLockTime() {
    return state().lockTime;
}

void Command::reset() {
    state().engine = std::make_unique<app::MvcEngine>();
    state().curScene.reset();
    state().curSceneNamae.clear();
    // Written directly, without a new generation. A timer still pending from before the reset can
    // at most set 0 again, and the next lock raises the generation past the one it remembers.
    state().lockTime = 0;
}

} // namespace app

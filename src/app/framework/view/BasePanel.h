#pragma once
// BasePanel: the view half of a module, a widget whose content is one
// layout file. Panels are made with create<T>(control, name, args), which
// builds the layout at once and binds its callbacks; the creator then
// places the panel (Command's placement operations) or adds it to another
// node.
//
// Binding. While the layout builds, every widget the layout gives a
// callback is reported with its callback name and type, and bound to the
// panel's handler of that name (PanelHandlers) through Command's input
// registration, so every layout button obeys the touch lock and click
// buttons sound:
//   "Click" -> registerClickEvent; the handler is looked up at each click;
//   "Touch" -> registerTouchEvent; looked up once, every phase;
//   "Event" -> registerCCSEvent; as "Touch".
// A name the panel does not offer binds nothing; any other type logs
// "Can not find callback.". Another layout loaded inside the panel (an
// animation) binds to the panel only when its loader passes binder().
//
// Life. onCreate() runs each time the panel enters the running scene, then
// the frame queue starts; onDestroy() (then destroy()) runs when it
// leaves. A failing hook is logged; the scene goes on.
//
// Frame queue. addFunction queues calls that run one per frame, in
// ascending index order, once the panel runs; n calls take n frames and the
// finish callback comes on frame n + 1.

#include "app/framework/view/PanelHandlers.h"
#include "app/framework/view/PanelResource.h"
#include "app/framework/view/UILoader.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace app {

class BaseControl;

class BasePanel : public engine::Widget {
public:
    using Ptr = std::shared_ptr<BasePanel>;
    using QueuedCall = std::function<void(const core::Value& args)>;

    BasePanel() = default;
    std::string kindName() const override { return "BasePanel"; }

    // Makes a panel of class T and builds its layout: args.res when given
    // (a text), else T's own RESOURCE_FILENAME, else no layout (size zero).
    // An empty name is "BasePanel"; absent args are {autoPlay = true}.
    // Throws std::runtime_error with "BasePanel:createResoueceNode() - load
    // resouce node from file "<path>" failed" when the layout does not load;
    // the module that was building it is then closed (see MvcEngine).
    template <typename T, typename... CtorArgs>
    requires std::derived_from<T, BasePanel>
    static std::shared_ptr<T> create(BaseControl* control, std::string name = {}, core::Value args = {},
                                     CtorArgs&&... ctorArgs) {
        auto panel = std::make_shared<T>(std::forward<CtorArgs>(ctorArgs)...);
        panel->construct(control, std::move(name), std::move(args), resourceOf<T>(), &handlerTable<T>());
        return panel;
    }

    // The layout a panel class names (its RESOURCE_FILENAME), "" for none,
    // and the handlers it offers its layouts.
    template <typename T> static std::string_view resourceOf() {
        if constexpr (requires { T::RESOURCE_FILENAME; }) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(T::RESOURCE_FILENAME)>,
                                         PanelResource<T>>) {
                return T::RESOURCE_FILENAME.path;
            }
        }
        return {};
    }
    template <typename T> static const PanelHandlers& handlerTable() {
        static const PanelHandlers table = [] {
            PanelHandlers h;
            T::bindableHandlers(h);
            return h;
        }();
        return table;
    }

    // The handlers BasePanel itself offers: none.
    static void bindableHandlers(PanelHandlers&) {}

    // A bind target for UILoader::load: the widgets of that layout bind to
    // this panel's handlers while the panel lives and has not left.
    UILoader::BindHandler binder();

    std::shared_ptr<BaseControl> getControl() const;
    const std::string& getName() const { return name_; }
    engine::Node::Ptr getResourceNode() const { return resourceNode_; }
    // The layout's node of that name (the direct-child-first search of
    // UILoader), or none; none also without a layout.
    engine::Node::Ptr getNode(std::string_view name) const;
    engine::Node::Ptr getNodeFromCsb(std::string_view name) const { return getNode(name); }
    // With a control: its removeView of this panel (the module stays open;
    // a panel its control never recorded stays where it is). Without one,
    // or once the control is gone: removal from the parent.
    void removeSelf();
    // A background below the content (replacing an earlier one).
    void setBackground(const engine::Node::Ptr& node);

    // (Re)builds the layout from the path chosen at creation.
    void createResoueceNode();
    // One reported widget: bound when name and type are given and the panel
    // offers a handler of that name.
    void onRegisterEvent(const std::string& callbackName, const std::string& callbackType,
                         const engine::Widget::Ptr& widget);
    void registerEventHandler(const engine::Widget::Ptr& widget, std::string_view callbackType,
                              const std::string& callbackName);
    // A function in place of a name, registered as it is.
    void registerEventHandler(const engine::Widget::Ptr& widget, std::string_view callbackType,
                              std::function<void(const engine::Widget::Ptr&, engine::TouchEventType)> fn);
    void unregisterEventHandler(const engine::Widget::Ptr& widget);
    // Does nothing: bindings live in the widgets and go with them.
    void unregisterAllEventHandlers() {}
    bool hasHandler(std::string_view name) const;

    // The frame queue. Without an index: 1 in an empty queue, else the
    // highest + 1. The args are deep-copied.
    void addFunction(QueuedCall handler, const core::Value& args = {},
                     std::optional<int> index = std::nullopt);
    void clearAndStopFunctions();
    void setFinishFunctionCallback(std::function<void()> handler);
    void exeFunctionsByFrame();
    std::size_t getQueuedFunctionCount() const { return functions_.size(); }

    void onEnter() final;
    void onExit() final;

protected:
    // Hooks for subclasses.
    virtual void onCreate() {}
    virtual void onDestroy() {}
    virtual void destroy() {}

    core::Value resArgs;

private:
    struct QueuedEntry {
        QueuedCall handler;
        core::Value args;
        int index = 0;
    };

    void construct(BaseControl* control, std::string name, core::Value args,
                   std::string_view resourceFilename, const PanelHandlers* handlers);
    void runHook(const char* what, void (BasePanel::*hook)());
    void stepFunctions();

    std::weak_ptr<BaseControl> control_;
    bool hadControl_ = false;
    std::string name_ = "BasePanel";
    std::string resourceFilename_;
    const PanelHandlers* handlers_ = nullptr;
    engine::Node::Ptr resourceNode_;
    std::weak_ptr<engine::Node> bg_;

    std::vector<QueuedEntry> functions_;
    engine::TimerHandle functionsHandler_ = 0;
    std::function<void()> finishAllFuncsCallback;

    bool leftScene_ = false;
};

} // namespace app

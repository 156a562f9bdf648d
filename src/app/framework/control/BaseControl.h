#pragma once
// BaseControl: the base of every control of the game.
//
// A concrete control supplies:
//   createView(argu)  builds its views and places them with Command's
//                     placement operations (which record them here);
//   addSlot()         registers its event listeners with listen(), which
//                     ties each to this control: its teardown removes them
//                     (removeSlot() is left for listeners added by tag);
//   destroyModule()   stops work of its own, then calls this base version
//                     (it may act afterwards);
//   onPreload()       optionally fills loadRes and returns true to have
//                     those sprite sheets loaded before the view is built.
//
// The teardown (destroyModule here) runs removeSlot, drops the listeners
// taken with listen(), removes the views in
// the order they were placed (their actions and delayed steps are stopped
// first, so none of them runs later), takes the panel layer away and runs
// the memory check of the debug log.

#include "app/framework/control/IControl.h"
#include "app/framework/util/Subscription.h"
#include "core/Value.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

class BaseControl : public IControl {
public:
    using Ptr = std::shared_ptr<BaseControl>;

    BaseControl() = default;

    // Resets the fields (duplicate false, the argument kept, no sheets, no
    // views), then builds the view and registers the listeners; with a
    // preload, both wait for the sprite-sheet loader to finish.
    void init(const core::Value& argu) override;
    virtual bool onPreload();
    void createView(const core::Value& argu) override;
    void addSlot() override;
    void removeSlot() override;
    void destroyModule() override;

    // Whether a further instance of this name may be created while this one
    // lives. Reset to false by init.
    void setDuplicate(bool flag) { duplicate = flag; }
    bool isDuplicate() const { return duplicate; }

    void addView(const engine::Node::Ptr& node);
    // Stops each view's actions and removes it from its parent, in the order
    // they were placed, then takes the panel layer away.
    void removeAllViews();
    // A recorded view: its actions stopped, removed from its parent, dropped
    // from the list. A node that was never recorded is left untouched.
    void removeView(const engine::Node* node);
    void removeView(const engine::Node::Ptr& node) { removeView(node.get()); }

    // The views still placed, in placement order.
    std::vector<engine::Node::Ptr> getViews() const;
    bool hasView(const engine::Node* node) const;
    const core::Value& getModuleArgu() const { return moduleArgu; }
    const std::vector<std::string>& getLoadRes() const { return loadRes; }

    // Called when the sprite sheets of a preload have loaded.
    void buildPreloadedView();

protected:
    // Listens on the bus for as long as this control lives (until its
    // teardown); the method is called on this control only while it lives.
    template <typename C>
    void listen(std::string_view eventName, void (C::*method)(const std::string&, const core::Value&)) {
        std::weak_ptr<IControl> weak = weak_from_this();
        listenWith(eventName, [weak, method](const std::string& name, const core::Value& data) {
            if (auto self = std::static_pointer_cast<C>(weak.lock())) {
                ((*self).*method)(name, data);
            }
        });
    }
    void listenWith(std::string_view eventName,
                    std::function<void(const std::string&, const core::Value&)> listener);

    bool duplicate = false;
    core::Value moduleArgu;
    std::vector<std::string> loadRes;
    std::vector<std::weak_ptr<engine::Node>> views;

private:
    Subscriptions slots_;

    // createView then addSlot; a failure is logged and closes the module.
    void buildView();
};

} // namespace app

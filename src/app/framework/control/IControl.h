#pragma once
// IControl: the interface of a module's control.
//
// A module is one control plus the views it places. The module engine
// (MvcEngine) owns the live controls; a control owns its panel layer (the
// module's own stack of four layers) and the views it placed. Both are held
// here by weak reference, because their parents in the scene own them: when
// the scene goes first, nothing dangles.

#include "core/Value.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace app {

class MvcEngine;

class IControl : public std::enable_shared_from_this<IControl> {
public:
    using Ptr = std::shared_ptr<IControl>;

    IControl() = default;
    virtual ~IControl() = default;
    IControl(const IControl&) = delete;
    IControl& operator=(const IControl&) = delete;

    // The life of a module; all do nothing here.
    virtual void createView(const core::Value& argu);
    virtual void init(const core::Value& argu);
    virtual void addSlot();
    virtual void removeSlot();
    virtual void destroyModule();

    // How a control closes itself: destroys the newest live module of its
    // own name (with single-instance modules, this one). Does nothing once
    // this control is closed.
    void removeSelf();

    const std::string& getModuleName() const { return moduleName; }
    void setModuleName(std::string name) { moduleName = std::move(name); }
    void setPanelLayer(const engine::Node::Ptr& layer) { panelLayer = layer; }
    // None before creation, after destruction, and once the scene is gone.
    engine::Node::Ptr getPanelLayer() const { return panelLayer.lock(); }
    // Takes the panel layer, with whatever is still in it, out of the scene.
    void removePanelLayer();

    // True from the start of the control's teardown on.
    bool isDestroying() const { return destroying_; }

protected:
    std::string moduleName;
    std::weak_ptr<engine::Node> panelLayer;

private:
    friend class MvcEngine;
    bool destroying_ = false;
};

} // namespace app

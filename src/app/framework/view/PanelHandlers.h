#pragma once
// The handler methods a panel class lets its layouts bind by name, the
// C++ form of "the panel's method of that name". A layout widget whose
// callback name is not in its panel's table stays unbound, so a layout
// can never reach a method the class did not offer.
//
// A panel class lists them in a static function; a subclass adds its own
// after its base's:
//
//   static void bindableHandlers(PanelHandlers& h) {
//       BasePanel::bindableHandlers(h);   // or the nearer base
//       h.add("onClose", &GiftPanel::onClose);
//       h.add("onDrag", &GiftPanel::onDrag);
//   }
//
// A method takes the widget (clicks), or the widget and the touch phase
// (touches); either form serves either callback type: a click method bound
// to touches hears every phase without it, a touch method bound to clicks
// hears Ended.

#include "engine/ui/Widget.h"

#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace app {

class BasePanel;

class PanelHandlers {
public:
    struct Handler {
        std::function<void(BasePanel&, const engine::Widget::Ptr&, engine::TouchEventType)> call;
    };

    template <typename P>
    requires std::derived_from<P, BasePanel>
    void add(std::string name, void (P::*method)(const engine::Widget::Ptr&)) {
        handlers_[std::move(name)] =
            Handler{[method](BasePanel& panel, const engine::Widget::Ptr& w, engine::TouchEventType) {
                (static_cast<P&>(panel).*method)(w);
            }};
    }
    template <typename P>
    requires std::derived_from<P, BasePanel>
    void add(std::string name, void (P::*method)(const engine::Widget::Ptr&, engine::TouchEventType)) {
        handlers_[std::move(name)] =
            Handler{[method](BasePanel& panel, const engine::Widget::Ptr& w, engine::TouchEventType t) {
                (static_cast<P&>(panel).*method)(w, t);
            }};
    }

    const Handler* find(std::string_view name) const {
        auto it = handlers_.find(name);
        return it == handlers_.end() ? nullptr : &it->second;
    }
    bool empty() const { return handlers_.empty(); }

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

} // namespace app

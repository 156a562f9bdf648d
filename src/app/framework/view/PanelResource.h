#pragma once
// The layout file of one panel class. A panel class names it with its own
// class as the parameter:
//
//   class GiftPanel : public BasePanel {
//   public:
//       static constexpr PanelResource<GiftPanel> RESOURCE_FILENAME{"gift/GiftLayer.csb"};
//   };
//
// so a subclass that declares none does not inherit its base's: the
// inherited member names another class, and BasePanel::create ignores it.

#include <string_view>

namespace app {

template <typename Panel> struct PanelResource { std::string_view path; };

} // namespace app

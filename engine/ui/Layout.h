#pragma once
// Layout: a container widget. It can clip its children to its rectangle
// (touches outside the rectangle then miss them too) and fill itself with a
// background colour. Scroll views, list views and pages are built on it.

#include "engine/scene/Color3.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <optional>

namespace engine {

class Layout : public Widget {
public:
    Layout();
    static std::shared_ptr<Layout> create();
    std::string kindName() const override { return "Layout"; }
    std::string describeDetail() const override;

    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const override { return clipping_; }

    void setBackgroundColor(const Color3& color) { background_ = color; }
    void removeBackgroundColor() { background_.reset(); }
    const std::optional<Color3>& getBackgroundColor() const { return background_; }
    void setBackgroundColorOpacity(std::uint8_t o) { backgroundOpacity_ = o; }
    std::uint8_t getBackgroundColorOpacity() const { return backgroundOpacity_; }

    void visit(Renderer& renderer, const DrawState& self) override;

private:
    bool clipping_ = false;
    std::optional<Color3> background_;
    std::uint8_t backgroundOpacity_ = 255;
};

}  // namespace engine

/*
 * Holds the state, the two pictures and the single listener of a toggling widget. Clicks arrive
 * through onClicked, which changes the same flag that setSelected writes and isSelected reads.
 */
#pragma once
// CheckBox: a tap toggles it between selected and cleared and tells its
// listener which. Setting the state from code tells no one.

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

#include <functional>

namespace engine {

enum class CheckBoxEventType { Selected, Unselected };

class CheckBox : public Widget {
public:
    using EventCallback = std::function<void(const Widget::Ptr& sender, CheckBoxEventType type)>;

    CheckBox() { setTouchEnabled(true); }
    static std::shared_ptr<CheckBox> create(const std::string& background = {}, const std::string& cross = {},
                                            bool frames = false);
    std::string kindName() const override { return "CheckBox"; }
    std::string describeDetail() const override;

    void loadTextures(const std::string& background, const std::string& cross, bool frames = false);
    const Picture& getBackground() const { return background_; }
    const Picture& getCross() const { return cross_; }

    void setSelected(bool on) { selected_ = on; }
    bool isSelected() const { return selected_; }
    // Replaces the listener set before; an empty function leaves clicks toggling in silence.
    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }

    // From this call on, loading another background no longer changes the size.
    void setContentSize(const Size& s) override;

protected:
    void onClicked() override;

private:
    Picture background_, cross_;
    bool selected_ = false;
    // Once true it stays true, as nothing in this class clears it.
    bool sizeFixed_ = false;
    EventCallback eventCallback_;
};

}  // namespace engine

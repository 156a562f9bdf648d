/*
 * Routes the Selected event of each added box to select, which walks the shared list and resets
 * the state of every box still alive.
 */
#include "app/framework/view/RadioButtonGroup.h"

namespace app {

void RadioButtonGroup::addRadioButton(const std::shared_ptr<engine::CheckBox>& box) {
    if (!box) {
        return;
    }
    mList.push_back(box);
    // This handle expires together with the group, which is how the listener knows that the raw
    // group pointer can no longer be used.
    std::weak_ptr<int> alive = alive_;
    RadioButtonGroup* group = this;
    std::weak_ptr<engine::CheckBox> weakBox = box;
    box->addEventListener([group, alive, weakBox](const engine::Widget::Ptr&, engine::CheckBoxEventType type) {
        if (type != engine::CheckBoxEventType::Selected || alive.expired()) {
            return;
        }
        if (auto self = weakBox.lock()) {
            group->select(self);
        }
    });
}

void RadioButtonGroup::select(const std::shared_ptr<engine::CheckBox>& box) {
    for (const auto& weak : mList) {
        auto other = weak.lock();
        if (!other) {
            continue;
        }
        // A null box or one from outside the group matches nothing, which leaves every box cleared
        // and enabled.
        if (other == box) {
            other->setSelected(true);
            other->setEnabled(false);
        } else {
            other->setEnabled(true);
            other->setSelected(false);
        }
    }
}

std::shared_ptr<engine::CheckBox> RadioButtonGroup::getSelectedButton() const {
    for (const auto& weak : mList) {
        auto box = weak.lock();
        if (box && box->isSelected()) {
            return box;
        }
    }
    return nullptr;
}

} // namespace app

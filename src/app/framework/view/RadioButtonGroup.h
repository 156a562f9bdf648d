#pragma once
// RadioButtonGroup: makes a set of check boxes exclusive. Selecting one
// box selects and disables it (a second tap cannot clear it) and clears and
// enables every other box of the group. The group holds its boxes weakly:
// they belong to their screens.

#include "engine/ui/CheckBox.h"

#include <memory>
#include <vector>

namespace app {

class RadioButtonGroup {
public:
    RadioButtonGroup() = default;
    // Its boxes' listeners point at this group, so it stays where it is.
    RadioButtonGroup(const RadioButtonGroup&) = delete;
    RadioButtonGroup& operator=(const RadioButtonGroup&) = delete;

    // Appends the box and routes its select events to the group; the box's
    // own event listener is replaced. The group must outlive its boxes'
    // taps or is simply not told (the boxes hold it weakly).
    void addRadioButton(const std::shared_ptr<engine::CheckBox>& box);
    // The first selected box in the order added, or none.
    std::shared_ptr<engine::CheckBox> getSelectedButton() const;
    // The box as selected by a tap (what its select event does).
    void select(const std::shared_ptr<engine::CheckBox>& box);

    static std::shared_ptr<RadioButtonGroup> create() { return std::make_shared<RadioButtonGroup>(); }

private:
    std::vector<std::weak_ptr<engine::CheckBox>> mList;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace app

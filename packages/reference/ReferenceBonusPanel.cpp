/*
 * Passes a chest tap on to the bonus control and shows the text that comes back. The result label
 * stays hidden until showText first fills it.
 */
#include "packages/reference/ReferenceBonusPanel.h"

#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "packages/reference/ReferenceBonusControl.h"

namespace refpkg {

namespace {

constexpr const char* kChests[] = {"chest1", "chest2", "chest3"};

} // namespace

void ReferenceBonusPanel::onCreate() {
    if (auto result = getNode("resultLabel")) result->setVisible(false);
}

void ReferenceBonusPanel::setChestsEnabled(bool enabled) {
    for (const char* name : kChests) {
        // A chest missing from the layout, or one that is no Widget, is skipped, so the others
        // still switch.
        if (auto chest = std::dynamic_pointer_cast<engine::Widget>(getNode(name))) chest->setEnabled(enabled);
    }
}

void ReferenceBonusPanel::showText(const std::string& text) {
    auto result = getNode("resultLabel");
    if (!result) return;
    app::LabelText::set(*result, text);
    result->setVisible(true);
}

void ReferenceBonusPanel::showWin(std::int64_t winGold) {
    showText("YOU WON " + app::number::commaSeperate(winGold) + " COINS");
}

void ReferenceBonusPanel::pick(int choice) {
    // Without a ReferenceBonusControl behind the panel the cast gives null and the tap does
    // nothing.
    if (auto control = std::dynamic_pointer_cast<ReferenceBonusControl>(getControl())) control->onPick(choice);
}

} // namespace refpkg

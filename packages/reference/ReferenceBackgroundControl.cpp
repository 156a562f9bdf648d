/*
 * Builds a machine's background picture from its folder name and shows it when the module's view
 * is created.
 */
#include "packages/reference/ReferenceBackgroundControl.h"

#include "app/framework/command/Command.h"
#include "engine/ui/ImageView.h"

namespace refpkg {

std::string ReferenceBackgroundControl::picture(const MachineTraits& traits) {
    return "bg/" + std::string(traits.folder) + ".png";
}

void ReferenceBackgroundControl::showBackdrop(app::BaseControl* control, const MachineTraits& traits) {
    auto bg = engine::ImageView::create(picture(traits));
    bg->setName("machineBackground");
    app::Command::sizeMissingBackdrop(bg);
    app::Command::showBackgroud(control, bg, 1);
}

// The traits are held by reference, so they must outlive this control.
void ReferenceBackgroundControl::createView(const core::Value&) { showBackdrop(this, traits_); }

} // namespace refpkg

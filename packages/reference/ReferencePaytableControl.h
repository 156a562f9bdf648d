#pragma once
// The paytable of a reference machine: a popup listing what each symbol of
// the machine's strips pays, from the symbol table (times the bet per line
// for a run of 3, 4 or 5 from reel 1; free spins for scatters). A tap
// anywhere, or its close button, closes it.

#include "app/framework/control/BaseControl.h"
#include "app/framework/view/BasePanel.h"

#include <string>

namespace refpkg {

class ReferencePaytablePanel : public app::BasePanel {
public:
    static constexpr app::PanelResource<ReferencePaytablePanel> RESOURCE_FILENAME{"reference/PaytableLayer.csb"};
    static void bindableHandlers(app::PanelHandlers& h) { app::BasePanel::bindableHandlers(h); }

protected:
    void onCreate() override;
    void onDestroy() override {}
};

class ReferencePaytableControl : public app::BaseControl {
public:
    void createView(const core::Value& argu) override;
    void addSlot() override {}
    void removeSlot() override {}

    // The lines of the table for the machine entered, one per symbol on its
    // strips, in symbol order.
    static std::string paysText();
};

} // namespace refpkg

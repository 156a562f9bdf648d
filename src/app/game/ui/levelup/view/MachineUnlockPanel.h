#pragma once
// MachineUnlockPanel: the machine-unlock popup's panel. On entering it
// shows the player's level ("levelLabel") and the machine's art, the icon of
// its dict_machine row ("machineIcon"; the layout's picture stays when the
// row or the file is missing). OK hands back to the control.
// Creation argument {machineID}.

#include "app/framework/view/BasePanel.h"

#include <cstdint>

namespace app {

class MachineUnlockPanel : public BasePanel {
public:
    static constexpr PanelResource<MachineUnlockPanel> RESOURCE_FILENAME{"shengji/MachineUnLockLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickOKCallback", &MachineUnlockPanel::onClickOKCallback);
    }

    void onClickOKCallback(const engine::Widget::Ptr& sender);
    std::int64_t getMachineID() const;

protected:
    void onCreate() override;
    void onDestroy() override {}
};

} // namespace app

#pragma once
// PigShakeNode: the piggy bank's corner decoration ("pigbank/PigShakeNode"),
// placed at the screen's top-left corner above both panels. No behaviour.

#include "app/framework/view/BasePanel.h"

namespace app {

class PigShakeNode : public BasePanel {
public:
    static constexpr PanelResource<PigShakeNode> RESOURCE_FILENAME{"pigbank/PigShakeNode.csb"};
};

} // namespace app

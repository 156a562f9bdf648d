#pragma once
// The waiting lock's spinner: a picture at the panel's origin (the screen's
// centre once placed) turning clockwise 18 degrees in each 0.1 s, for ever.
// The panel has no layout of its own and no size.

#include "app/framework/view/BasePanel.h"
#include "engine/scene/Sprite.h"

#include <memory>

namespace app {

class WaitingPanel : public BasePanel {
public:
    static constexpr const char* kName = "WaitingPanel";
    static constexpr const char* kLayout = "waiting/WaitingSpinner";
    static constexpr const char* kSpinner = "public/loadingquan.png";

    WaitingPanel() = default;
    std::string kindName() const override { return "WaitingPanel"; }

    std::shared_ptr<engine::Sprite> loadingSpr;

protected:
    void onCreate() override;
    void onDestroy() override;
};

} // namespace app

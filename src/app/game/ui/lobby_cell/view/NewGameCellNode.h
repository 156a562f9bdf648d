#pragma once
// NewGameCellNode: the button on the lobby's first page that promotes one
// machine: the first of the machines 1 to 6 whose dict_machine `recommend`
// is 1 (machine 6 when none is), shown with its `ad_icon` (machine 6's
// default art "game_icon/ad/15.png" when none is recommended).
//
// A tap (a release within sqrt(50) of the press; a longer way is a drag,
// which the button lets through to the page) enters the machine when its
// package is present, and otherwise asks the machine's tile to download it
// ("Notify_Down_Machine" {machineID}); the download shows on that tile.
// Present is the tiles' own rule (MachineDownload::isInstalled): always on
// the desktops, installed with its manifest on the phones, so an interrupted
// or incomplete package is downloaded again, never entered. Neither the
// level limit nor `open` is tested here.

#include "app/framework/view/BasePanel.h"
#include "engine/scene/Vec2.h"

#include <cstdint>
#include <string>

namespace app {

class NewGameCellNode : public BasePanel {
public:
    static constexpr PanelResource<NewGameCellNode> RESOURCE_FILENAME{"cell/NewGameCell.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onNewGameCallback", &NewGameCellNode::onNewGameCallback);
    }

    static constexpr double kTapDistanceSquared = 50;
    static constexpr std::int64_t kDefaultMachine = 6;
    static constexpr const char* kDefaultArt = "game_icon/ad/15.png";

    void onNewGameCallback(const engine::Widget::Ptr& sender, engine::TouchEventType phase);

    std::int64_t getMachineId() const { return machineID; }
    const std::string& getArt() const { return mArt; }

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    bool mCreated = false;
    std::int64_t machineID = kDefaultMachine;
    std::string mArt = kDefaultArt;
    engine::Vec2 beganPos;
};

} // namespace app

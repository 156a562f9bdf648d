#pragma once
// MachineCellNode: one machine's tile on the lobby's pages, made with
// {machineID}. It shows the machine's art and over it one of these looks:
//
//   not open       the art alone (dict_machine `open` other than 1)
//   locked         the level tag with "LEVEL  " + limitLevel and the lock;
//                  a tap slides the tag out, the next one back in
//   absent         the download icon: a tap downloads the package
//   downloading    spinner, shade, the percent, then "Installing..."
//   present        the art alone: a tap enters the machine
//                  ("user.machineData" through UserInterface::enterMachine)
//
// A release counts as a tap only when it lies within sqrt(80) of the press
// (both in world coordinates); a longer way is a drag and does nothing. The
// tile's button lets touches through, so a drag across it turns the page.
//
// Desktops: every package is present; the tile downloads nothing and checks
// nothing, and its tap enters the machine at once.
//
// Phones (MachineDownload): the saved state and the manifest decide whether
// the package is present when the tile is made; an installed one is then
// checked for an update (SlotsUpdate), and the tile reacts to the outcome:
//
//   no local manifest                absent
//   remote manifest not fetched or   nothing changes (the package stays
//   not valid                        present and enterable)
//   new version                      state 0, absent; the updater goes on
//                                    fetching the changed files
//   up to date, or update finished   state 2, present
//   update failed                    the failed files are fetched again
//                                    after 2, 4 and 8 s, then the updater
//                                    gives up (the package stays absent)
//
// The look is drawn when the tile is made, so a level-locked machine shows
// its lock whatever the check does later; each outcome above that changes
// the package redraws it.
//
// One writer per package folder: a download first stops the tile's check,
// and no check starts while the download runs. The download unpacks into a
// folder of its own and swaps the package in whole once it is complete.
//
// Listeners are the tile's own (held, not tagged): "Notify_Down_Machine"
// {machineID} downloads this tile's package when the id is its own,
// "Notify_FBInfo_Update" checks again (with the new account's level), and
// while its download runs the three download events, which nothing else
// hears. One tile's download or removal never takes another tile's
// listeners.
//
// The touch lock. A download holds the global touch lock, so nothing else
// can start meanwhile; it is released when the download ends (success or
// error), when no word has come from the download for kStallSeconds (the
// download is then abandoned as failed; a server that gives no length gets
// no progress reports, so its whole download must end within that time),
// when the tile goes (the lobby closing, a scene change) and by every scene
// switch.

#include "app/framework/view/BasePanel.h"
#include "app/framework/util/Subscription.h"
#include "app/game/ui/lobby_cell/model/SlotsUpdate.h"
#include "core/Value.h"
#include "engine/action/Action.h"
#include "engine/platform/AssetUpdater.h"
#include "engine/scene/Vec2.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qz {
class QzDownLoader;
}

namespace app {

class MachineCellNode : public BasePanel {
public:
    static constexpr PanelResource<MachineCellNode> RESOURCE_FILENAME{"cell/MachineCellNode.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onCellTouchCallback", &MachineCellNode::onCellTouchCallback);
    }

    static constexpr double kTapDistanceSquared = 80;
    static constexpr double kPressScale = 0.8;
    static constexpr double kPressSeconds = 0.05;
    static constexpr double kSlideSeconds = 0.1;
    // Seconds without any word from a download before it is abandoned.
    static constexpr double kStallSeconds = 60;
    // Pauses before the failed files of an update are fetched again; after
    // the last one the updater gives up.
    static constexpr double kRetryPauses[] = {2, 4, 8};
    static constexpr const char* kInstallingText = "Installing...";
    static constexpr const char* kErrorTip = "Download error";

    ~MachineCellNode() override;

    // --- Operations ---------------------------------------------------------
    void initView();
    void startUpdate();
    void startDownload();
    void onDownloaderCallback(const std::string& name, const core::Value& data);
    void handleUpdate(const engine::AssetUpdateEvent& event);
    void onCellTouchCallback(const engine::Widget::Ptr& sender, engine::TouchEventType phase);
    void onChangeAccountCallback(const std::string& name, const core::Value& data);
    void onStartDownLoadCallback(const std::string& name, const core::Value& data);
    void refreshMachineCellState();
    void pullOut();
    void pullIn();

    // --- What the tile stands at ------------------------------------------------
    std::int64_t getMachineId() const { return mMachineId; }
    const core::Value& getConf() const { return conf; }
    bool isResPresent() const { return mResState; }
    bool isDownloading() const { return mDownloader != nullptr; }
    bool isChecking() const { return mUpdate != nullptr; }
    SlotsUpdate* getUpdate() const { return mUpdate.get(); }
    bool canPullOutTag() const { return canPullOut; }
    int getUpdateRetries() const { return mRetries; }
    engine::Vec2 getFromPoint() const { return fromPoint; }
    engine::Vec2 getToPoint() const { return toPoint; }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::string machineName() const;
    bool isOpen() const;
    std::int64_t limitLevel() const;
    bool levelReached() const;
    void pressAnimation();
    void enterMachine();
    void stopSpinner();
    void endCheck();
    // Ends the running download: its listeners go, the downloader is let go,
    // the touch lock is released and the spinner stops.
    void finishDownload();
    void failDownload(const std::string& why);
    void watchStall();
    void label(const char* name, const std::string& text);
    engine::Node::Ptr node(const char* name) const;

    bool mCreated = false;
    std::int64_t mMachineId = 0;
    core::Value conf;
    bool mResState = false;
    std::unique_ptr<SlotsUpdate> mUpdate;
    std::shared_ptr<qz::QzDownLoader> mDownloader;
    engine::Vec2 fromPoint;
    engine::Vec2 toPoint;
    bool canPullOut = true;
    engine::Vec2 beganPos;
    int mRetries = 0;

    std::weak_ptr<engine::Button> mButton;
    engine::ActionPtr mSpin;
    engine::ActionPtr mStallWatch;
    engine::ActionPtr mRetryStep;
    Subscription mDownMachineListener;
    Subscription mAccountListener;
    Subscriptions mDownloadListeners;
};

} // namespace app

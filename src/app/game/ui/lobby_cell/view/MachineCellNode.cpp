/*
 * Runs one machine tile: its lock, its package's update check and download, and its taps.
 * mResState decides whether a tap enters the machine or starts a download, and
 * refreshMachineCellState redraws the tile from it, the row's open flag and the player's level.
 * Both the check (mUpdate) and the download (mDownloader) write the package, so they never run
 * together: startDownload ends the check, and startUpdate declines while a download runs. A
 * running download holds the touch lock, which finishDownload, onDestroy or the destructor gives
 * back.
 */
#include "app/game/ui/lobby_cell/view/MachineCellNode.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/util/LabelText.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/lobby_cell/model/MachineDownload.h"
#include "app/game/ui/lobby_cell/model/SlotsUpdate.h"
#include "app/game/util/Notify.h"
#include "app/game/util/Tools.h"
#include "app/network/UserInterface.h"
#include "config/Settings.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "qz/QzDownLoader.h"

#include <cmath>
#include <iterator>

namespace app {

namespace {

using Code = engine::AssetUpdateEvent::Code;

// A layout that lacks the node is passed over, so callers need not test each lookup.
void show(const engine::Node::Ptr& node, bool visible) {
    if (node) node->setVisible(visible);
}

bool isDesktop() { return Settings::instance().isDesktopPlatform(); }

const char* codeName(Code code) {
    switch (code) {
    case Code::NoLocalManifest: return "no local manifest";
    case Code::ManifestDownloadFailed: return "remote manifest not fetched";
    case Code::ManifestParseFailed: return "remote manifest not valid";
    case Code::NewVersionFound: return "new version found";
    case Code::AlreadyUpToDate: return "up to date";
    case Code::UpdateProgress: return "update progress";
    case Code::FileUpdated: return "file updated";
    case Code::FileFailed: return "file failed";
    case Code::UpdateFinished: return "update finished";
    case Code::UpdateFailed: return "update failed";
    case Code::DecompressFailed: return "decompression failed";
    case Code::NewAppVersionRequired: return "needs a newer app";
    }
    return "?";
}

} // namespace

// A set mDownloader stands for a held touch lock. finishDownload and onDestroy clear it when they
// release the lock, so the lock is not released a second time here.
MachineCellNode::~MachineCellNode() {
    // Left without leaving the scene (the whole tree torn down at once): the
    // lock of a running download must not outlive the tile.
    if (mDownloader) Command::lockTouchEvent(0);
}

engine::Node::Ptr MachineCellNode::node(const char* name) const { return getNode(name); }

void MachineCellNode::label(const char* name, const std::string& text) {
    if (auto n = node(name)) LabelText::set(*n, text);
}

std::string MachineCellNode::machineName() const { return conf.getString("machine_name"); }

// Only the number 1 opens a machine; a missing field or another type counts as closed.
bool MachineCellNode::isOpen() const {
    const core::Value open = conf.get("open");
    return open.isNumber() && open.asInt() == 1;
}

// A row without a numeric limit asks for level 1.
std::int64_t MachineCellNode::limitLevel() const {
    const core::Value limit = conf.get("limitLevel");
    return limit.isNumber() ? limit.asInt() : 1;
}

bool MachineCellNode::levelReached() const {
    return GameDataCenter::instance().UserInfo->level() >= limitLevel();
}

// --- Creation ----------------------------------------------------------------------

void MachineCellNode::onCreate() {
    // Entered once with the lobby's pages; a second entry keeps what was built.
    if (mCreated) return;
    mCreated = true;
    mMachineId = resArgs.getInt("machineID");

    auto button = std::dynamic_pointer_cast<engine::Button>(node("cell_bg"));
    mButton = button;
    if (button) {
        button->setTouchEnabled(true);
        // The touch is left to what lies under the tile as well, so a drag may begin on it; the
        // distance test in onCellTouchCallback keeps such a drag from counting as a tap.
        button->setSwallowTouches(false);
    }
    for (const char* name : {"spr_lock", "dating_xiazai", "dating_loading", "shade"}) show(node(name), false);
    // These two labels stay visible and are switched by their text alone: an empty text is their
    // hidden state.
    for (const char* name : {"lbl_percent", "lbl_install"}) {
        show(node(name), true);
        label(name, "");
    }
    if (auto tag = node("spr_status_bg")) {
        fromPoint = tag->getPosition();
        // The tag slides right by its own drawn width: at x 100 with a content width of 80 and a
        // scale of 1.5 it ends at x 220.
        toPoint = {fromPoint.x + tag->getContentSize().width * tag->getScaleX(), fromPoint.y};
    }
    canPullOut = true;

    // The subscriptions are members of the tile, so a strong pointer in their callbacks could make
    // the tile keep itself alive.
    std::weak_ptr<MachineCellNode> weak = std::static_pointer_cast<MachineCellNode>(shared_from_this());
    mDownMachineListener = Notify::subscribe(EventNames::Notify_Down_Machine,
                                             [weak](const std::string& name, const core::Value& data) {
                                                 if (auto self = weak.lock()) self->onStartDownLoadCallback(name, data);
                                             });
    mAccountListener = Notify::subscribe(EventNames::Notify_FBInfo_Update,
                                         [weak](const std::string& name, const core::Value& data) {
                                             if (auto self = weak.lock()) self->onChangeAccountCallback(name, data);
                                         });
    initView();
}

void MachineCellNode::initView() {
    conf = ConfigDataCenter::getData("dict_machine", mMachineId);
    if (!conf.isRecord()) {
        Debug::logError("MachineCellNode: no dict_machine row for machine %d", mMachineId);
        // An empty record keeps the field lookups below working; without "open" the tile is drawn
        // closed and its taps do nothing.
        conf = core::Value::record({});
    }
    const std::string icon = conf.getString("icon");
    ResourceManager::loadButtonTexture(mButton.lock(), icon, icon, icon);

    if (isDesktop()) {
        mResState = true;
        refreshMachineCellState();
        return;
    }
    const std::string name = machineName();
    // An empty name is not logged, but it fails isInstalled just as a refused one does.
    if (!name.empty() && !MachineDownload::isValidName(name)) {
        Debug::logError("MachineCellNode: machine %d: the package name '%s' is refused", mMachineId, name);
    }
    // A download cut short (state 1) or a folder without its manifest is
    // not a package to enter: it is downloaded again.
    mResState = MachineDownload::isInstalled(mMachineId, name);
    refreshMachineCellState();
    // The check runs behind an enterable tile: the player may go in until NewVersionFound clears
    // mResState.
    if (mResState) startUpdate();
}

// --- The update check ---------------------------------------------------------------

void MachineCellNode::startUpdate() {
    const std::string name = machineName();
    if (name.empty() || !MachineDownload::isValidName(name) || isDesktop()) return;
    if (mDownloader) {
        Debug::log("MachineCellNode: machine %d downloads its package; no check meanwhile", mMachineId);
        return;
    }
    // A check still running gives way to the new one.
    endCheck();
    SlotsUpdate::Options options;
    options.updateBase = MachineDownload::updateBase(name);
    mUpdate = std::make_unique<SlotsUpdate>(MachineDownload::relativeFolder(name), std::move(options));
    std::weak_ptr<MachineCellNode> weak = std::static_pointer_cast<MachineCellNode>(shared_from_this());
    // Kept only to be compared: an event from a check that has since been replaced finds another
    // object in mUpdate and is dropped.
    SlotsUpdate* updater = mUpdate.get();
    mUpdate->addAssetsCallback([weak, updater](const engine::AssetUpdateEvent& event) {
        auto self = weak.lock();
        if (self && self->mUpdate.get() == updater) self->handleUpdate(event);
    });
    mRetries = 0;
    // Started after the callback is set, because SlotsUpdate drops events that find no callback.
    mUpdate->startUpdate();
}

// The waiting retry is stopped before its updater goes. This may run inside that updater's own
// callback, which SlotsUpdate allows for by calling a copy.
void MachineCellNode::endCheck() {
    if (mRetryStep) {
        stopAction(mRetryStep);
        mRetryStep.reset();
    }
    mUpdate.reset();
}

void MachineCellNode::handleUpdate(const engine::AssetUpdateEvent& event) {
    if (!mUpdate) return;
    switch (event.code) {
    case Code::NoLocalManifest:
        // The saved state is left alone: isInstalled also asks for the manifest, so the package
        // counts as absent at the next start whatever the state says.
        endCheck();
        mResState = false;
        refreshMachineCellState();
        break;
    case Code::ManifestDownloadFailed:
    case Code::ManifestParseFailed:
    case Code::NewAppVersionRequired:
        // Without a word from the server the package stays as it is, and
        // enterable.
        Debug::log("MachineCellNode: machine %d: %s (%s)", mMachineId, codeName(event.code), event.message);
        // Comes after the log line, since it destroys the updater that raised the event.
        endCheck();
        break;
    case Code::NewVersionFound:
        // The package is marked as not installed before its files change, so an update cut short
        // by the end of the app leads to a full download at the next start. The check itself goes
        // on; a tap meanwhile starts that download and ends the check.
        MachineDownload::writeState(mMachineId, MachineDownload::None);
        mResState = false;
        refreshMachineCellState();
        break;
    case Code::AlreadyUpToDate:
    case Code::UpdateFinished:
        endCheck();
        // Also undoes the None that NewVersionFound wrote earlier in the same check.
        MachineDownload::writeState(mMachineId, MachineDownload::Installed);
        mResState = true;
        refreshMachineCellState();
        break;
    case Code::UpdateFailed: {
        // Each pause allows one retry. With two pauses the first and second failures are tried
        // again and the third gives up; the tile then keeps the look and state the check has
        // reached, so after NewVersionFound a tap downloads the whole package.
        if (mRetries >= static_cast<int>(std::size(kRetryPauses))) {
            Debug::logError("MachineCellNode: machine %d: the update failed again (%s); it is given up",
                            mMachineId, event.message);
            endCheck();
            break;
        }
        const double pause = kRetryPauses[mRetries++];
        std::weak_ptr<MachineCellNode> weak = std::static_pointer_cast<MachineCellNode>(shared_from_this());
        SlotsUpdate* updater = mUpdate.get();
        mRetryStep = Tools::runFunWithDelay(
            shared_from_this(),
            [weak, updater] {
                auto self = weak.lock();
                if (!self) return;
                // The step has run by now; forgetting it keeps endCheck from stopping an action
                // that is already over.
                self->mRetryStep.reset();
                // The pointer is followed only while it is still the check this tile owns; a
                // replaced updater has been destroyed.
                if (self->mUpdate.get() == updater) updater->downloadFailedAssets();
            },
            pause);
        break;
    }
    case Code::UpdateProgress:
    case Code::FileUpdated:
    case Code::FileFailed:
    case Code::DecompressFailed:
        break;
    }
}

// --- The download -------------------------------------------------------------------

void MachineCellNode::startDownload() {
    // A second request, from a tap or from Notify_Down_Machine, leaves the running download as it
    // is.
    if (mDownloader) return;
    if (isDesktop()) {
        Debug::log("MachineCellNode: machine %d: the desktops carry every package; nothing to download", mMachineId);
        return;
    }
    const std::string name = machineName();
    std::string error;
    if (!MachineDownload::isValidName(name)) {
        Debug::logError("MachineCellNode: machine %d: no download for the package name '%s'", mMachineId, name);
        Command::showTips(kErrorTip);
        return;
    }
    // Clears the remains of an earlier attempt, so install cannot take an old unpacked folder for
    // the new one.
    if (!MachineDownload::prepareIncoming(name, error)) {
        Debug::logError("MachineCellNode: machine %d: %s", mMachineId, error);
        Command::showTips(kErrorTip);
        return;
    }
    // The check writes into the package folder; the download must be the
    // only writer.
    endCheck();

    // Taken only after the checks above, so their early returns have no lock to give back. From
    // here on every end of the download has to release it.
    Command::lockTouchEvent(1);
    show(node("dating_xiazai"), false);
    show(node("shade"), true);
    if (auto spinner = node("dating_loading")) {
        spinner->setVisible(true);
        // An older spin still running would add its turns to the new one.
        if (mSpin) spinner->stopAction(mSpin);
        mSpin = spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, 360)));
    }

    std::weak_ptr<MachineCellNode> weak = std::static_pointer_cast<MachineCellNode>(shared_from_this());
    for (const char* event : {EventNames::Notify_Download_Progress, EventNames::Notify_Download_Error,
                              EventNames::Notify_Download_Success}) {
        // The events are told apart by name alone and carry no machine id that is read here, so
        // the tile listens only while its own download runs. Subscribing before start() means the
        // first event is heard too.
        mDownloadListeners += Notify::subscribe(event, [weak](const std::string& n, const core::Value& data) {
            if (auto self = weak.lock()) self->onDownloaderCallback(n, data);
        });
    }
    mDownloader = qz::QzDownLoader::create(MachineDownload::downloadAddress(name), MachineDownload::incomingFolder(name));
    mDownloader->start();
    watchStall();
}

// Each call replaces the timer, so it fires only after kStallSeconds without a progress event,
// however long the whole download takes.
void MachineCellNode::watchStall() {
    if (mStallWatch) stopAction(mStallWatch);
    std::weak_ptr<MachineCellNode> weak = std::static_pointer_cast<MachineCellNode>(shared_from_this());
    mStallWatch = Tools::runFunWithDelay(
        shared_from_this(),
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            // Cleared first, because failDownload leads to finishDownload, which would otherwise
            // stop the very action that is running this code.
            self->mStallWatch.reset();
            self->failDownload("no word from the download for a minute");
        },
        kStallSeconds);
}

void MachineCellNode::onDownloaderCallback(const std::string& name, const core::Value& data) {
    // An event that still arrives after the download has ended must not touch the tile or the
    // saved state.
    if (!mDownloader) return;
    if (name == EventNames::Notify_Download_Progress) {
        const double p = data.isNumber() ? data.asDouble() : 0;
        // At 100 the percentage gives way to the installing text, and the success event is still
        // to come. Below that the figure is rounded down, so 99.7 reads "99%"; a value that is no
        // number counts as 0.
        if (p == 100) {
            show(node("shade"), false);
            label("lbl_percent", "");
            label("lbl_install", kInstallingText);
        } else if (p > 0 && p < 100) {
            label("lbl_percent", std::to_string(static_cast<long long>(std::floor(p))) + "%");
        } else {
            label("lbl_percent", "0%");
        }
        // If the app ends from here on, the saved 1 makes isInstalled false at the next start and
        // the package is downloaded again.
        MachineDownload::writeState(mMachineId, MachineDownload::Downloading);
        watchStall();
        return;
    }
    if (name == EventNames::Notify_Download_Error) {
        // The event is believed only if this tile's own downloader has failed, so an error raised
        // elsewhere under the same name is ignored.
        if (mDownloader->state() != qz::QzDownLoader::State::Failed) return;
        failDownload("the downloader reported error " + data.toString());
        return;
    }
    if (name == EventNames::Notify_Download_Success) {
        if (mDownloader->state() != qz::QzDownLoader::State::Succeeded) return;
        std::string error;
        // Runs while mDownloader is still set, because failDownload returns at once without one
        // and the failure would go unreported.
        if (!MachineDownload::install(machineName(), error)) {
            failDownload(error);
            return;
        }
        finishDownload();
        label("lbl_install", "");
        // Saved after the swap, so the state does not say installed while the new package is still
        // in the incoming folder.
        MachineDownload::writeState(mMachineId, MachineDownload::Installed);
        mResState = true;
        refreshMachineCellState();
    }
}

// The part that success and failure share: it drops the listeners, the downloader, the incoming
// folder, the stall timer and the touch lock. The saved state, mResState and the final redraw are
// left to the caller, since they differ between the two.
void MachineCellNode::finishDownload() {
    mDownloadListeners.clear();
    mDownloader.reset();
    // What a failed or abandoned download unpacked goes; a finished one has
    // been moved into place already.
    MachineDownload::discardIncoming(machineName());
    if (mStallWatch) {
        stopAction(mStallWatch);
        mStallWatch.reset();
    }
    Command::lockTouchEvent(0);
    stopSpinner();
    show(node("shade"), false);
}

void MachineCellNode::failDownload(const std::string& why) {
    // The stall timer and an error event can both report the same download; the first one ends it
    // and the second finds nothing to do.
    if (!mDownloader) return;
    Debug::logError("MachineCellNode: machine %d: the download failed: %s", mMachineId, why);
    finishDownload();
    Command::showTips(kErrorTip);
    label("lbl_percent", "");
    label("lbl_install", "");
    MachineDownload::writeState(mMachineId, MachineDownload::Failed);
    // The tile shows the download sign again, and the next tap starts over with an emptied
    // incoming folder.
    mResState = false;
    refreshMachineCellState();
}

void MachineCellNode::stopSpinner() {
    if (auto spinner = node("dating_loading")) {
        if (mSpin) spinner->stopAction(mSpin);
        // Stopping the action leaves the spinner at whatever angle it had reached; the next spin
        // starts upright.
        spinner->setRotation(0);
        spinner->setVisible(false);
    }
    mSpin.reset();
}

// --- Taps ------------------------------------------------------------------------------

void MachineCellNode::onCellTouchCallback(const engine::Widget::Ptr& sender, engine::TouchEventType phase) {
    if (!sender) return;
    if (phase == engine::TouchEventType::Began) {
        beganPos = sender->getTouchBeganPosition();
        return;
    }
    if (phase != engine::TouchEventType::Ended) return;
    const engine::Vec2 moved = sender->getTouchEndPosition() - beganPos;
    // Squared lengths are compared, which spares the root: a move of 3 across and 4 up counts as
    // 25.
    if (moved.x * moved.x + moved.y * moved.y > kTapDistanceSquared) return;

    // With the level reached a tap enters or downloads; below it the tap only slides the level tag
    // out or back. A closed machine does neither.
    if (levelReached()) {
        if (!isOpen()) return;
        pressAnimation();
        if (mResState) {
            enterMachine();
        } else {
            startDownload();
        }
        return;
    }
    if (!isOpen()) return;
    if (canPullOut) {
        pullOut();
    } else {
        pullIn();
    }
}

void MachineCellNode::pressAnimation() {
    auto button = mButton.lock();
    if (!button) return;
    // This stops the actions of the button alone; the retry step and the stall timer run on the
    // tile and go on. The scale is set back because a quick second tap can interrupt the first
    // animation halfway.
    button->stopAllActions();
    button->setScale(1);
    button->runAction(engine::Sequence::create(engine::ScaleTo::create(kPressSeconds, kPressScale),
                                               engine::ScaleTo::create(kPressSeconds, 1)));
}

void MachineCellNode::enterMachine() { UserInterface::enterMachine(mMachineId); }

void MachineCellNode::pullOut() {
    // The flag turns when the slide starts, so a tap during the slide reverses it. Both slides
    // move to fixed points, so the tag does not drift however often it is interrupted.
    canPullOut = false;
    if (auto tag = node("spr_status_bg")) {
        tag->stopAllActions();
        tag->runAction(engine::MoveTo::create(kSlideSeconds, toPoint));
    }
}

void MachineCellNode::pullIn() {
    canPullOut = true;
    if (auto tag = node("spr_status_bg")) {
        tag->stopAllActions();
        tag->runAction(engine::MoveTo::create(kSlideSeconds, fromPoint));
    }
}

// --- Listeners -------------------------------------------------------------------------

void MachineCellNode::onChangeAccountCallback(const std::string&, const core::Value&) {
    // The new account's level decides the lock at once; the check may change
    // the package's look afterwards.
    if (!mDownloader) refreshMachineCellState();
    // Unlike initView, this checks a package that does not count as present too; one without a
    // local manifest then ends at NoLocalManifest. During a download startUpdate returns without
    // starting a check.
    startUpdate();
}

void MachineCellNode::onStartDownLoadCallback(const std::string&, const core::Value& data) {
    const core::Value id = data.get("machineID");
    // The notice reaches every listening tile, and only the one with the named machine acts on it.
    if (!id.isNumber() || id.asInt() != mMachineId) return;
    startDownload();
}

// --- The look --------------------------------------------------------------------------

void MachineCellNode::refreshMachineCellState() {
    const bool open = isOpen();
    // This hides the spinner as well, so it must not be called while a download is running;
    // onChangeAccountCallback tests for that.
    show(node("dating_loading"), false);
    if (open && levelReached()) {
        show(node("spr_status_bg"), false);
        show(node("spr_lock"), false);
        // Open and within the player's level, the tile shows the download sign exactly when the
        // package is not ready to enter.
        show(node("dating_xiazai"), !mResState);
        show(node("shade"), false);
        return;
    }
    show(node("dating_xiazai"), false);
    if (open) {
        show(node("spr_status_bg"), true);
        show(node("spr_lock"), true);
        // A limit of 15 reads "LEVEL  15".
        label("lbl_level_limit", "LEVEL  " + std::to_string(limitLevel()));
        return;
    }
    // A closed machine shows neither lock nor level, whatever level the player has.
    show(node("spr_status_bg"), false);
    show(node("spr_lock"), false);
}

// --- Removal ---------------------------------------------------------------------------

void MachineCellNode::onDestroy() {
    stopSpinner();
    mDownMachineListener.reset();
    mAccountListener.reset();
    // Destroys the updater, so no update event reaches a tile that has left the scene.
    endCheck();
    if (mDownloader) {
        mDownloadListeners.clear();
        // Dropping the downloader here also tells the destructor that the lock has been given
        // back. The saved state stays as the last progress event wrote it, so an abandoned
        // download counts as not installed when the tile is next built.
        mDownloader.reset();
        MachineDownload::discardIncoming(machineName());
        Command::lockTouchEvent(0);
    }
}

} // namespace app

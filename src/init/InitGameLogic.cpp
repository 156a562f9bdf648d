/*
 * Runs the start-up update behind the check screen and starts the game when it ends. start()
 * either calls the starter directly or creates an object, stores it in the process-wide holder and
 * calls run(), which attaches handleUpdate() to the DownloadManager. From then on the updater's
 * events set the state, the screen text, the timers and the retry button. The listener, timers and
 * button callback hold weak pointers only, so the holder's reference keeps the update alive until
 * enterGame() clears it.
 */
#include "init/InitGameLogic.h"

#include "app/base/Debug.h"
#include "app/game/util/Notify.h"
#include "engine/asset/TextureCache.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "init/DownloadManager.h"
#include "init/GameResVer.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace app {

namespace {

using Code = engine::AssetUpdateEvent::Code;

constexpr const char* kFailedText = "Update failed, please try again.";

struct Holder {
    InitGameLogic::GameStarter starter;
    std::shared_ptr<InitGameLogic> current;
};

Holder& holder() {
    static Holder h;
    return h;
}

// The background covers the screen: scaled by the larger of the two ratios.
// Without the picture a box of the screen's size stands in for it.
engine::Node::Ptr makeBackground(const engine::Size& win) {
    auto bg = engine::Sprite::create(InitGameLogic::kBackground);
    bg->setName("login_pg");
    bg->setAnchorPoint({0.5, 0.5});
    bg->setPosition(win.width / 2, win.height / 2);
    auto texture = engine::TextureCache::instance().addImage(InitGameLogic::kBackground);
    if (texture && texture->width > 0 && texture->height > 0) {
        bg->setContentSize({static_cast<double>(texture->width), static_cast<double>(texture->height)});
        // The larger ratio leaves no uncovered strip: a 1000 x 500 picture on a 1136 x 640 screen
        // has ratios 1.136 and 1.28, so it is drawn 1280 x 640 and 72 units are cut off at each
        // side.
        bg->setScale(std::max(win.width / texture->width, win.height / texture->height));
    } else {
        bg->setContentSize(win);
    }
    return bg;
}

} // namespace

std::shared_ptr<InitGameLogic> InitGameLogic::create(UpdateSettings settings) {
    return std::make_shared<InitGameLogic>(std::move(settings));
}

InitGameLogic::InitGameLogic(UpdateSettings settings) : settings_(std::move(settings)) {
    Notify::init([](Notify::NativeHandler handler) {
        qz::QzNotificationCenter::getInstance().setCallBackHandler(std::move(handler));
    });
    auto& director = engine::Director::getInstance();
    scene_ = engine::Scene::create();
    scene_->setName("CheckVersionScene");
    director.runWithScene(scene_);
    const engine::Size win = director.getWinSize();
    scene_->addChild(makeBackground(win));
    layer_ = CheckVersionLayer::create();
    scene_->addChild(layer_);
}

InitGameLogic::~InitGameLogic() = default;

void InitGameLogic::run() {
    auto& director = engine::Director::getInstance();
    if (!director.hasFramePoller(kHttpPoller)) {
        engine::HttpClient* http = settings_.http ? settings_.http : &engine::HttpClient::shared();
        // The poller keeps a raw pointer, so a client given in the settings must outlive the
        // poller.
        director.addFramePoller(kHttpPoller, [http] { http->poll(); });
    }
    auto& manager = DownloadManager::getInstance();
    // init() has to come first: it clears the listener list, and startUpdate() needs the updater
    // it creates.
    manager.init(kStorageFolder, settings_);
    // weak_from_this() is empty until a shared_ptr owns the object, so this cannot move into the
    // constructor. A strong pointer in the manager's list would keep this object alive for as long
    // as the listener stays there.
    std::weak_ptr<InitGameLogic> weak = weak_from_this();
    manager.addAssetsCallback([weak](const engine::AssetUpdateEvent& event) {
        if (auto self = weak.lock()) {
            self->handleUpdate(event);
        }
    });
    manager.startUpdate();
}

void InitGameLogic::showTips(const std::string& text) {
    if (layer_) {
        layer_->showTips(text);
    }
}

// Runs `step` later only if this object still exists. The locked pointer holds it for the whole
// step, so a step may call enterGame(), which clears the holder.
void InitGameLogic::after(double seconds, std::function<void(InitGameLogic&)> step) {
    std::weak_ptr<InitGameLogic> weak = weak_from_this();
    engine::Director::getInstance().getScheduler().scheduleOnce(
        [weak, step = std::move(step)] {
            if (auto self = weak.lock()) {
                step(*self);
            }
        },
        seconds);
}

void InitGameLogic::handleUpdate(const engine::AssetUpdateEvent& event) {
    switch (event.code) {
    case Code::NoLocalManifest:
        state_ = State::Stopped;
        showTips("Error : can not find local manifest file," + event.message);
        break;
    case Code::ManifestDownloadFailed:
        showTips("Error : download manifest file fail," + event.message);
        // Without a manifest there are no failed files to resume from, so the retry repeats the
        // whole check.
        askToRetry([](InitGameLogic&) { DownloadManager::getInstance().startUpdate(); });
        break;
    case Code::ManifestParseFailed:
        Debug::error("发生错误:解析manifest文件失败," + event.message);
        showTips(kFailedText);
        askToRetry([](InitGameLogic&) { DownloadManager::getInstance().startUpdate(); });
        break;
    case Code::NewVersionFound:
        state_ = State::Downloading;
        showTips("New version is here, begin update.");
        break;
    case Code::AlreadyUpToDate:
        state_ = State::Ending;
        GAME_RES_VER() = event.remoteVersion;
        // destroy() clears the listeners while this event is still being delivered. deliver()
        // passes its own copy of the event, so remoteVersion can still be read below.
        DownloadManager::getInstance().destroy();
        showTips("Already newest version：" + event.remoteVersion);
        after(0.5, [](InitGameLogic& self) { self.enterGame(); });
        break;
    case Code::UpdateProgress:
        state_ = State::Downloading;
        lastPercent_ = event.percent;
        if (layer_) {
            layer_->refreshLoadingBar(event.percent);
        }
        break;
    case Code::FileUpdated:
        Debug::info("更新文件:" + event.assetId);
        break;
    // A single file's failure is only logged; the retry decision waits for UpdateFailed.
    case Code::FileFailed:
        Debug::error("发生错误:更新失败1," + event.message);
        Debug::error("发生错误:更新失败2," + event.assetId);
        Debug::error("发生错误:更新失败3," + std::to_string(event.errorCode));
        break;
    case Code::UpdateFinished:
        state_ = State::Ending;
        GAME_RES_VER() = event.localVersion;
        DownloadManager::getInstance().destroy();
        // Both delays count from now, so the closing text stands for about one second before the
        // game starts.
        after(2.0, [](InitGameLogic& self) { self.showTips("Update completed, ready to play"); });
        after(3.0, [](InitGameLogic& self) { self.enterGame(); });
        break;
    case Code::UpdateFailed:
        onFilesFailed();
        break;
    case Code::DecompressFailed:
        break;
    case Code::NewAppVersionRequired:
        state_ = State::Stopped;
        showTips("Need uptate");
        // A repeated event shows the text again but opens the store only once.
        if (!storeOpened_) {
            storeOpened_ = true;
            qz::PlatformService::getInstance().downloadNewApp(settings_.storeUrl);
        }
        break;
    }
}

void InitGameLogic::onFilesFailed() {
    if (retries_ < settings_.retryLimit) {
        // With a retryPause of 1 and a retryLimit of 3 the pauses are 1, 2 and 4 seconds, and the
        // fourth failure asks the player. A limit of 0 asks at the first failure.
        const double pause = settings_.retryPause * std::pow(2.0, retries_);
        ++retries_;
        Debug::info("重试更新 downloadFailedAssets");
        after(pause, [](InitGameLogic&) { DownloadManager::getInstance().downloadFailedAssets(); });
        return;
    }
    Debug::error("发生错误:更新失败, " + std::to_string(retries_) + " retries");
    showTips(kFailedText);
    askToRetry([](InitGameLogic& self) {
        if (self.layer_) {
            // showTips() has hidden the bar, so it is brought back at the last reported percentage
            // before the failed files are fetched again.
            self.layer_->refreshLoadingBar(self.lastPercent_);
        }
        DownloadManager::getInstance().downloadFailedAssets();
    });
}

// Enters Failed and offers the button; `again` says what a tap restarts. A tap counts only while
// the state is still Failed, so one that comes after an event has moved the state on does nothing.
void InitGameLogic::askToRetry(std::function<void(InitGameLogic&)> again) {
    state_ = State::Failed;
    if (!layer_) {
        return;
    }
    std::weak_ptr<InitGameLogic> weak = weak_from_this();
    layer_->showRetry([weak, again = std::move(again)] {
        auto self = weak.lock();
        if (!self || self->state_ != State::Failed) {
            return;
        }
        // The player's try gets the same rounds of its own as the first.
        self->retries_ = 0;
        // Set before again(), so that an event raised during that call can set its own state
        // without being overwritten.
        self->state_ = State::Checking;
        again(*self);
    });
}

void InitGameLogic::enterGame() {
    if (entered_) {
        return;
    }
    // Set before the starter runs, so a nested call returns at once. It stays set if the starter
    // throws, so this object makes no second attempt.
    entered_ = true;
    auto keep = weak_from_this().lock();  // the starter may drop the last holder
    auto starter = holder().starter;
    if (!starter) {
        Debug::logError("InitGameLogic.enterGame: no game to start");
    } else {
        try {
            starter();
        } catch (const std::exception& e) {
            Debug::logError("InitGameLogic.enterGame: the game did not start: %s", e.what());
        } catch (...) {
            Debug::logError("InitGameLogic.enterGame: the game did not start");
        }
    }
    // The holder may be empty or hold another update by now, for instance if the starter called
    // start(); only this object's own entry is cleared.
    if (holder().current.get() == this) {
        holder().current.reset();
    }
}

void InitGameLogic::onDownloaderCallback(const std::string& name, const core::Value& data) {
    if (name == "Notify_Download_Error") {
        showTips("error : error code =" + data.toString());
    } else if (name == "Notify_Download_Progress") {
        // Progress that is not a number is ignored, leaving the bar and text as they were.
        if (layer_ && data.isNumber()) {
            layer_->refreshLoadingBar(data.asDouble());
        }
    } else if (name == "Notify_Download_Success") {
        showTips("Download succeed");
    }
}

void InitGameLogic::start(UpdateSettings settings) {
    if (!settings.updatesAtStart()) {
        // Called through a copy, so the starter may replace or reset the stored one while it runs.
        // An exception passes to the caller here, whereas enterGame() logs it.
        auto starter = holder().starter;
        if (!starter) {
            Debug::logError("InitGameLogic.start: no game to start");
            return;
        }
        starter();
        return;
    }
    auto logic = create(std::move(settings));
    // Stored before run(), so current() already answers during the first events. This also
    // releases the holder's reference to an earlier update.
    holder().current = logic;
    logic->run();
}

void InitGameLogic::phoneStart(std::function<void()> enterGame) {
    // The starter goes in first because start() may call it immediately.
    setGameStarter(std::move(enterGame));
    start();
}

void InitGameLogic::setGameStarter(GameStarter starter) { holder().starter = std::move(starter); }

std::shared_ptr<InitGameLogic> InitGameLogic::current() { return holder().current; }

void InitGameLogic::reset() {
    holder().starter = nullptr;
    // Unless something else holds the update, this destroys it, and its pending timers then do
    // nothing.
    holder().current.reset();
}

} // namespace app

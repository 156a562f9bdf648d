/*
 * Feeds the shared native loader with a machine's animations and sounds and passes its progress to
 * the panel. createView attaches the handlers, queues both lists and only then starts the loader.
 * When loading finishes, a single delayed call hands control back to the scene.
 */
#include "app/game/ui/loading/control/ResLoadingControl.h"

#include "app/base/Debug.h"
#include "app/data/ConfigDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/game/ui/loading/view/ResLoadingPanel.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "qz/ResLoad.h"

namespace app {

void ResLoadingControl::createView(const core::Value& argu) {
    auto bg = engine::ImageView::create("images/login_pg.png");
    Command::sizeMissingBackdrop(bg);
    Command::showBackgroud(this, bg, 1);
    mPanel = BasePanel::create<ResLoadingPanel>(this, "ResLoadingPanel");
    Command::showPanel(this, mPanel);

    mEnterGameCallback = argu.get("callback");
    mResData = argu.get("data");
    auto& loader = qz::ResLoad::getInstance();
    // The loader is a singleton that outlives this control, so its handlers hold only a weak
    // reference.
    std::weak_ptr<ResLoadingControl> weak = std::static_pointer_cast<ResLoadingControl>(shared_from_this());
    loader.setLoadHandler([weak](double percent) {
        if (auto self = weak.lock()) self->onLoadingCallback(percent);
    });
    loader.setLoadFinishHandler([weak] {
        if (auto self = weak.lock()) self->onLoadFinishCallback();
    });

    const core::Value aniList = mResData.get("aniList");
    for (const auto& id : aniList.items()) {
        // Id 12 looks up row 1201. An id without a row is logged and skipped, so it does not hold
        // up the rest.
        core::Value row = ConfigDataCenter::getData("dict_animation", id.asInt() * 100 + 1);
        if (!row.isRecord()) {
            Debug::log("Error, Loading ... animation id: %s", id.toString());
            continue;
        }
        loader.loadCSB(row.getString("res_path"));
    }
    const core::Value audioList = mResData.get("audioList");
    for (const auto& id : audioList.items()) {
        core::Value row = ConfigDataCenter::getData("dict_music", id);
        if (!row.isRecord()) {
            Debug::log("Error, Loading ... audio id: %s", id.toString());
            continue;
        }
        loader.loadAudio(row.getString("file"));
    }
    loader.start();
}

void ResLoadingControl::onLoadingCallback(double percent) {
    if (mPanel) mPanel->refreshPercent(percent);
}

void ResLoadingControl::onLoadFinishCallback() {
    if (mPanel) mPanel->refreshPercent(100);
    // handOff_ is not cleared again, so a repeated finish cannot schedule a second call.
    if (!mEnterGameCallback.isCallback() || handOff_ != 0) return;
    auto scene = Command::getCurScene().scene;
    // The timer owns a copy of the callback and therefore does not depend on this control still
    // being there.
    core::Value callback = mEnterGameCallback;
    handOff_ = engine::Director::getInstance().getScheduler().scheduleOnce(
        [callback] { callback.call(); }, kHandOffDelay, scene);
}

void ResLoadingControl::destroyModule() {
    // Empty handlers replace the ones set in createView before the base class tears the module
    // down.
    auto& loader = qz::ResLoad::getInstance();
    loader.setLoadHandler({});
    loader.setLoadFinishHandler({});
    BaseControl::destroyModule();
}

} // namespace app

/*
 * Puts one endlessly turning sprite on the panel, taken from the layout or, failing that, made
 * from kSpinner at 96 x 96.
 */
#include "app/game/ui/waiting/view/WaitingPanel.h"

#include "app/framework/view/LayoutParts.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"

namespace app {

void WaitingPanel::onCreate() {
    // A second onCreate keeps the sprite already turning.
    if (loadingSpr) {
        return;
    }
    loadingSpr = LayoutParts::takeAs<engine::Sprite>(kLayout, "loadingSpr");
    if (!loadingSpr) {
        loadingSpr = engine::Sprite::create(kSpinner);
        loadingSpr->setContentSize({96, 96});
    }
    loadingSpr->setName("loadingSpr");
    loadingSpr->setAnchorPoint({0.5, 0.5});
    loadingSpr->setPosition(0, 0);
    addChild(loadingSpr);
    // At 18 degrees per 0.1 s, a full turn takes 2 s.
    loadingSpr->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1, 18)));
}

void WaitingPanel::onDestroy() {
    if (loadingSpr) {
        loadingSpr->stopAllActions();
    }
}

} // namespace app

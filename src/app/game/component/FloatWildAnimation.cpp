/*
 * Fills a loaded panel with three centred pieces: a still picture and an animation in one holder,
 * and the wild animation in the other. create loads the panel first, because build looks the
 * holders up in its layout. The two holders are handled apart, so a missing one does not keep the
 * other from being filled.
 */
#include "app/game/component/FloatWildAnimation.h"

#include "app/base/Debug.h"
#include "app/framework/util/NodeHelpers.h"
#include "app/game/component/BaseAnimation.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace app {

namespace {

void centreIn(const engine::Node::Ptr& node, const engine::Node::Ptr& holder, double dx = 0) {
    node->setAnchorPoint({0.5, 0.5});
    node->setPosition(W2(holder) + dx, H2(holder));
}

} // namespace

FloatWildAnimation::Ptr FloatWildAnimation::create() {
    auto panel = BasePanel::create<FloatWildAnimation>(nullptr, "FloatWildAnimation");
    panel->build();
    return panel;
}

void FloatWildAnimation::build() {
    if (auto holder = getNode("panel_bg_ani")) {
        // The atlas has to be in the frame cache before the sprite can be made from a frame name.
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kBackgroundAtlas);
        auto picture = engine::Sprite::createWithSpriteFrameName(kBackgroundFrame);
        centreIn(picture, holder);
        // Added before the animation, so the picture is drawn beneath it.
        holder->addChild(picture);
        auto background = BaseAnimation::create(kBackgroundLayout, "FloatWildBgAniNode");
        centreIn(background, holder);
        holder->addChild(background);
    } else {
        Debug::logError("FloatWildAnimation: no node \"panel_bg_ani\"");
    }
    if (auto holder = getNode("panel_ani")) {
        auto wild = BaseAnimation::create(kWildLayout, "FloatWildAniNode");
        centreIn(wild, holder, -50);
        wild->setScale(0.9);
        holder->addChild(wild);
    } else {
        Debug::logError("FloatWildAnimation: no node \"panel_ani\"");
    }
}

} // namespace app

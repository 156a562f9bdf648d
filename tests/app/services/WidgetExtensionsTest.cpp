/*
 * Checks the label counters, the countdown text and the picture clean-up that widgets and scenes
 * get from WidgetExtensions and its helpers. Each test builds its own label or scene, and two of
 * them step the director's frames to see the effect.
 */
#include "ServiceFixture.h"

#include "app/framework/view/WidgetExtensions.h"
#include "engine/asset/TextureCache.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

#include <gtest/gtest.h>

using app::WidgetExtensions;
using servicestest::ServiceTest;

namespace {

class WidgetExtensionsTest : public ServiceTest {};

TEST_F(WidgetExtensionsTest, BitmapLabelCountsUpAndStopsWhenItLeavesTheScene) {
    auto scene = runScene();
    auto gold = engine::TextBMFont::create("0", "fonts/gold.fnt", 24);
    scene->addChild(gold);
    WidgetExtensions::setStringStepCounter(gold, 0, 3000, 3);
    WidgetExtensions::setStringStepCounter(gold, 0, 6000, 3);  // replaces the first
    // One frame of a full second is a third of the way to 6000, hence 2,000; the replaced counter
    // would have given 1,000.
    frames(1, 1.0);
    EXPECT_EQ(gold->getString(), "2,000");
    gold->removeFromParent();
    // Three more seconds would have brought a running counter to 6,000.
    frames(3, 1.0);
    EXPECT_EQ(gold->getString(), "2,000") << "keeps the number it showed";
    EXPECT_FALSE(app::AnimationUtil::hasLabelStepCounter(gold));
    EXPECT_EQ(director().getScheduler().size(), 0u);
}

TEST_F(WidgetExtensionsTest, CountdownsDriveTheEngineLabels) {
    auto text = engine::Text::create();
    // 3725 seconds are 3600 + 2 * 60 + 5, and the text is set at once, before any frame.
    app::TimeManager::addLabelCountdown(text, 3725, app::TimeManager::kTypeEnHMS, true);
    EXPECT_EQ(text->getString(), "01:02:05");
}

TEST_F(WidgetExtensionsTest, SceneWithoutMarkedPicturesDropsNothing) {
    auto scene = engine::Scene::create();
    WidgetExtensions::setAutoCleanupEnabled(*scene);
    WidgetExtensions::setNodeEventEnabled(scene, false);
    director().runWithScene(scene);
    auto& cache = engine::TextureCache::instance();
    const auto before = cache.count();
    director().replaceScene(engine::Scene::create());
    frames(1);
    EXPECT_EQ(cache.count(), before);
    // The call hands back the same scene, so marks can be chained.
    EXPECT_EQ(&WidgetExtensions::markAutoCleanupImage(*scene, "a.png"), scene.get());
}

} // namespace

/*
 * Stateless forwarders: the step counter goes to AnimationUtil and the clean-up calls go to the
 * scene passed in.
 */
#include "app/framework/view/WidgetExtensions.h"

#include "app/game/util/AnimationUtil.h"

namespace app {

void WidgetExtensions::setStringStepCounter(const std::shared_ptr<engine::TextBMFont>& label, double from, double to,
                                            double seconds) {
    AnimationUtil::setLabelStepCounter(label, from, to, seconds);
}

void WidgetExtensions::setNodeEventEnabled(NodeArg, bool) {}

void WidgetExtensions::setAutoCleanupEnabled(engine::Scene& scene) { scene.setAutoCleanupEnabled(true); }

// Hands back the reference that the scene's own call returns, so calls can be chained.
engine::Scene& WidgetExtensions::markAutoCleanupImage(engine::Scene& scene, std::string imageName) {
    return scene.markAutoCleanupImage(std::move(imageName));
}

} // namespace app

#pragma once
// Operations the framework adds to the engine's own node kinds, so every
// scene, node and bitmap-font label of the game has them without a subclass.
//
// Scenes: the clean-up of marked pictures at exit is the engine scene's own
// (setAutoCleanupEnabled, markAutoCleanupImage); the forms here let screens
// call them as the rest of the framework does.
//
// Bitmap-font labels: setStringStepCounter counts the label from one number
// to another (AnimationUtil's counter); a new count replaces the running one,
// and the count stops by itself, keeping the number shown, when the label
// leaves the scene or goes away.

#include "app/framework/util/NodeArg.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextBMFont.h"

#include <memory>
#include <string>

namespace app {

class WidgetExtensions {
public:
    static void setStringStepCounter(const std::shared_ptr<engine::TextBMFont>& label, double from, double to,
                                     double seconds);
    // Enter and exit are always delivered to every node; this does nothing.
    static void setNodeEventEnabled(NodeArg node, bool isEnabled);

    static void setAutoCleanupEnabled(engine::Scene& scene);
    static engine::Scene& markAutoCleanupImage(engine::Scene& scene, std::string imageName);
};

} // namespace app

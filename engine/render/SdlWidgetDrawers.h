#pragma once
// Drawers for the widget kinds (buttons, labels, bars, check boxes,
// containers, text fields, particles), added to an SdlRenderer.

namespace engine {

class SdlRenderer;

void addWidgetDrawers(SdlRenderer& renderer);

}  // namespace engine

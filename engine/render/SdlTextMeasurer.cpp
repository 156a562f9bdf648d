/*
 * Installs a text-measuring callback in TextMetrics, backed by a rasterizer, with a process-wide
 * flag that lets one instance at a time hold the slot.
 */
#include "engine/render/SdlTextMeasurer.h"

#include "engine/ui/TextMetrics.h"

#include <cmath>

namespace engine {

namespace {
bool& anyInstalled() {
    static bool installed = false;
    return installed;
}
}  // namespace

SdlTextMeasurer::SdlTextMeasurer(FontLibrary& fonts) : rasterizer_(fonts) {
    if (anyInstalled()) return;
    anyInstalled() = installed_ = true;
    // The callback captures this, so the instance that installed it must clear it in its
    // destructor.
    TextMetrics::setMeasurer([this](std::string_view utf8, const std::string& font, double fontSize) {
        TextStyle style;
        style.font = font;
        style.size = static_cast<int>(std::lround(fontSize > 0 ? fontSize : 20));
        const auto m = rasterizer_.measure(utf8, style);
        return Size(m.width, m.height);
    });
}

SdlTextMeasurer::~SdlTextMeasurer() {
    if (!installed_) return;
    TextMetrics::setMeasurer({});
    anyInstalled() = false;
}

}  // namespace engine

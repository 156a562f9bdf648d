#pragma once
// Lets labels measure and wrap their text with the real fonts the SDL
// renderer draws with, instead of the font-free estimate, for as long as it
// lives. The first measurer alive wins; later ones (an off-screen renderer
// inside a windowed run) leave it in place.

#include "engine/render/FontLibrary.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

class SdlTextMeasurer {
public:
    explicit SdlTextMeasurer(FontLibrary& fonts);
    ~SdlTextMeasurer();
    SdlTextMeasurer(const SdlTextMeasurer&) = delete;
    SdlTextMeasurer& operator=(const SdlTextMeasurer&) = delete;

    bool isInstalled() const { return installed_; }

private:
    TextRasterizer rasterizer_;
    bool installed_ = false;
};

}  // namespace engine

#pragma once
// The tags of the screen's layers. Each layer's tag is also its z-order
// inside its parent, so a lookup by tag and the drawing order agree.
//
// Bottom to top: scene; main layer (Command::mainLayerTag, 1000); the ui
// layer (Common::uiTag) holding one panel layer per live module, all at
// z-order Module::uiTag in creation order, each with the four Module layers;
// then the dialog, tip, top and loading layers.
//
// Both groups have a layer called "ui", so the groups are scoped.

namespace app {

struct UITag {
    // Inside every module's panel layer.
    struct Module {
        static constexpr int bgTag = 100;            // backgrounds (showBackgroud)
        static constexpr int battleTag = 101;        // screen-sized, centred (showModuleLayer)
        static constexpr int uiTag = 102;            // panels (showPanel); also the panel layer's z-order
        static constexpr int decorateLayerTag = 103; // edge decorations (showDecoratePanel)
    };
    // Under the scene's main layer.
    struct Common {
        static constexpr int uiTag = 502; // holds the modules' panel layers
        static constexpr int dialogTag = 503;
        static constexpr int tipTag = 504;
        static constexpr int topTag = 505;     // top panels and tips
        static constexpr int loadingTag = 506; // loading panels
        static constexpr int guideTag = 507;   // reserved: no layer is built
        static constexpr int touchTag = 508;   // reserved: no layer is built
    };

    // The names that are not ambiguous, unscoped for brevity.
    static constexpr int bgTag = Module::bgTag;
    static constexpr int battleTag = Module::battleTag;
    static constexpr int decorateLayerTag = Module::decorateLayerTag;
    static constexpr int dialogTag = Common::dialogTag;
    static constexpr int tipTag = Common::tipTag;
    static constexpr int topTag = Common::topTag;
    static constexpr int loadingTag = Common::loadingTag;
    static constexpr int guideTag = Common::guideTag;
    static constexpr int touchTag = Common::touchTag;
};

} // namespace app

#pragma once
// Plugs the framework services into the module framework's seams: the click
// sound of every click-bound widget (sound by id), the tips of showTips (the
// top layer's tip queue) and the popup entrance of showPanel/showTopPanel.
// The app calls install() once at start, after the framework is set up;
// Command::reset() unplugs them again.

namespace app {

class ServiceHooks {
public:
    static void install();
};

} // namespace app

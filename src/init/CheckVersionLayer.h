#pragma once
// The check screen of the start-up update: one text, a progress bar on its
// background, and a retry button shown when the update has given up.
//
// The screen says what it is doing from its first frame (kCheckingText), so a
// slow server never leaves it blank.
//
// The nodes are looked up as soon as the layout is built, so an event that
// arrives before the layer has entered its scene still shows its text or bar;
// entering hides the bar only while nothing has been shown yet. A layout that
// cannot be loaded leaves an empty layer: every call then does nothing.

#include "engine/ui/Widget.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Button;
class LoadingBar;
class Text;
} // namespace engine

namespace app {

class CheckVersionLayer : public engine::Widget {
public:
    static constexpr const char* kLayout = "loading/CheckVersionLayer.csb";
    static constexpr const char* kCheckingText = "Checking for updates...";

    CheckVersionLayer();
    static std::shared_ptr<CheckVersionLayer> create();

    std::string kindName() const override { return "CheckVersionLayer"; }
    void onEnter() override;
    void onExit() override;

    // Shows the bar at `percent` with the text "%.2f%%" (37.5 shows 37.50%).
    void refreshLoadingBar(double percent);
    // Hides the bar and shows `text` in its place.
    void showTips(const std::string& text);

    // Shows the retry button; a tap hides it and calls `onRetry` once.
    void showRetry(std::function<void()> onRetry);
    void hideRetry();
    bool isRetryShown() const;

    // The root, then each direct child in order, then each child's subtree.
    static engine::Node::Ptr seekNodeByName(const engine::Node::Ptr& root, std::string_view name);

    std::string text() const;
    double percent() const;
    bool isBarShown() const;

private:
    void setBarShown(bool shown);

    engine::Node::Ptr root_;
    engine::Node::Ptr barBackground_;
    std::shared_ptr<engine::LoadingBar> bar_;
    std::shared_ptr<engine::Text> text_;
    std::shared_ptr<engine::Button> retry_;
    std::function<void()> onRetry_;
    bool touched_ = false;  // an event has shown something already
};

} // namespace app

#pragma once
// LoadingBar: a widget showing a share (0-100 %) of its picture, filled from
// the left or from the right.

#include "engine/action/ProgressTarget.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

enum class LoadingBarDirection { Left, Right };

class LoadingBar : public Widget, public ProgressTarget {
public:
    LoadingBar() = default;
    static std::shared_ptr<LoadingBar> create(const std::string& picture = {}, double percent = 0,
                                              bool frame = false);
    std::string kindName() const override { return "LoadingBar"; }
    std::string describeDetail() const override;

    void loadTexture(const std::string& name, bool frame = false);
    const Picture& getPicture() const { return picture_; }
    // Clamped to 0-100; not a number counts as 0.
    void setPercent(double percent);
    double getPercent() const { return percent_; }
    // So progress-to actions can drive the bar.
    double getPercentage() const override { return percent_; }
    void setPercentage(double percent) override { setPercent(percent); }
    void setDirection(LoadingBarDirection d) { direction_ = d; }
    LoadingBarDirection getDirection() const { return direction_; }

    void setContentSize(const Size& s) override;

private:
    Picture picture_;
    double percent_ = 0;
    LoadingBarDirection direction_ = LoadingBarDirection::Left;
    bool sizeFixed_ = false;
};

}  // namespace engine

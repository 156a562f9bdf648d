#pragma once
// SlotsLinePanel: the winning pay lines drawn over the reels. The layout's
// "line_panel" is the line area, a container that clips its children; a
// cropped line is shown by narrowing the area from the left (its anchor
// stays at its centre) and moving the picture back by the same amount, so
// the picture keeps its place on the screen while the part over the first
// cells is cut away.
//
// Lines are numbered by index from 1, in the order refreshView was given
// their dict_line rows. An index without a built line shows nothing.

#include "app/framework/view/BasePanel.h"
#include "core/Value.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Vec2.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace app {

class SlotsLinePanel : public BasePanel {
public:
    static constexpr PanelResource<SlotsLinePanel> RESOURCE_FILENAME{"line/SlotsLineLayer.csb"};
    static constexpr const char* kAtlas3Rows = "lines/linse_35.plist";
    static constexpr const char* kAtlas4Rows = "lines/linse_45.plist";
    static constexpr double kFadeTime = 0.4;
    // The area's x for a crop after 1, 2, 3, 4, 5 cells.
    static constexpr std::array<double, 5> mDestXList{645, 720, 795, 870, 570};

    static const char* atlasFor(std::int64_t maxRow) { return maxRow == 3 ? kAtlas3Rows : kAtlas4Rows; }

    // Builds one hidden picture per row, in order.
    void refreshView(std::int64_t maxRow, const std::vector<core::Value>& lineConfList);
    void stopLineAnimation();
    void initPanel();
    void setPanelInit();
    void showLine(int index);
    // `num` is clamped to 1..5.
    void showCropLine(int index, int num);

    engine::Node::Ptr getLineArea() const { return mPanelLine; }
    // The picture of line `index`, or none.
    std::shared_ptr<engine::Sprite> getLine(int index) const;
    std::size_t lineCount() const { return mLineList.size(); }

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    void setPanelProperty(const std::shared_ptr<engine::Sprite>& line);

    engine::Node::Ptr mPanelLine;
    double originX = 0;
    double originY = 0;
    double width = 0;
    double height = 0;
    std::vector<std::shared_ptr<engine::Sprite>> mLineList;
    std::vector<engine::Vec2> mLinePosList;
};

} // namespace app

/*
 * Builds one hidden sprite for each winning line and flashes it, either whole or with its first
 * cells cut off. refreshView fills two parallel lists, the sprites and their home positions, and
 * showLine and showCropLine look lines up there by an index that counts from 1. Cropping changes
 * the size and place of the shared line area, so every whole line first puts the area back to the
 * geometry onCreate saved.
 */
#include "app/game/ui/line/view/SlotsLinePanel.h"

#include "app/base/Debug.h"
#include "app/data/Cells.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/view/UILoader.h"
#include "app/game/ResourceManager.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/Sequence.h"

#include <algorithm>

namespace app {

void SlotsLinePanel::onCreate() {
    if (mPanelLine) {
        return;
    }
    mPanelLine = UILoader::seekNodeByName(shared_from_this(), "line_panel");
    if (!mPanelLine) {
        Debug::logError("SlotsLinePanel: the layout has no line_panel");
        return;
    }
    const engine::Size size = mPanelLine->getContentSize();
    width = size.width;
    height = size.height;
    // Kept as the centre, the point the area is narrowed about.
    const engine::Vec2 anchor = mPanelLine->getAnchorPoint();
    // Converts the layout position to the centre whatever the anchor is: with anchor 0 and width
    // 750 the centre lies 375 to the right of the node's x.
    originX = mPanelLine->getPositionX() + (0.5 - anchor.x) * width;
    originY = mPanelLine->getPositionY() + (0.5 - anchor.y) * height;
    initPanel();
}

void SlotsLinePanel::refreshView(std::int64_t maxRow, const std::vector<core::Value>& lineConfList) {
    // Harmless to repeat, since onCreate returns at once when the area is already known.
    onCreate();
    stopLineAnimation();
    if (!mPanelLine) {
        return;
    }
    const std::string atlas = atlasFor(maxRow);
    for (const core::Value& conf : lineConfList) {
        const std::string frame = conf.getString("line_res");
        auto line = ResourceManager::getQZSprite(frame, ResourceManager::TextureResType::SpriteFrame, atlas);
        if (!line) {
            // An empty picture keeps the numbering of the lines after it.
            Debug::logError("SlotsLinePanel: no line picture %s in %s", frame, atlas);
            line = engine::Sprite::create();
        }
        line->setVisible(false);
        // line_y_offset is a percentage of the area's height: 25 in an area 400 high puts the line
        // at y 100.
        const engine::Vec2 home{width / 2, height * static_cast<double>(cells::intOr(conf.get("line_y_offset"), 0)) / 100};
        line->setPosition(home.x, home.y);
        line->setFlippedY(cells::intOr(conf.get("is_flip_y"), 0) == 1);
        mPanelLine->addChild(line);
        mLineList.push_back(line);
        mLinePosList.push_back(home);
    }
}

// The sprites and their positions must go together, because both lists are read with the same
// index.
void SlotsLinePanel::stopLineAnimation() {
    if (mPanelLine) {
        mPanelLine->removeAllChildren();
    }
    mLineList.clear();
    mLinePosList.clear();
    initPanel();
}

void SlotsLinePanel::initPanel() {
    if (!mPanelLine) {
        return;
    }
    mPanelLine->setAnchorPoint({0.5, 0.5});
    mPanelLine->setPosition(originX, originY);
    mPanelLine->setContentSize({width, height});
}

void SlotsLinePanel::setPanelInit() {
    initPanel();
    for (std::size_t i = 0; i < mLineList.size(); ++i) {
        mLineList[i]->setPosition(mLinePosList[i].x, mLinePosList[i].y);
    }
}

std::shared_ptr<engine::Sprite> SlotsLinePanel::getLine(int index) const {
    if (index < 1 || index > static_cast<int>(mLineList.size())) {
        return nullptr;
    }
    return mLineList[static_cast<std::size_t>(index - 1)];
}

void SlotsLinePanel::setPanelProperty(const std::shared_ptr<engine::Sprite>& line) {
    line->setVisible(true);
    line->setOpacity(0);
    // A line shown again in mid-fade must drop the old sequence, or two fades would drive the same
    // opacity.
    line->stopAllActions();
    line->runAction(engine::Sequence::create(engine::FadeIn::create(kFadeTime), engine::FadeOut::create(kFadeTime)));
}

void SlotsLinePanel::showLine(int index) {
    setPanelInit();
    if (auto line = getLine(index)) {
        setPanelProperty(line);
    }
}

// Works from the saved width and home position, so successive crops do not add up. In an area 750
// wide over 5 reels, num 2 gives an offset of 300: the area becomes 450 wide, centred on 720, and
// its right edge stays at 945, where it was with the centre at 570.
void SlotsLinePanel::showCropLine(int index, int num) {
    auto line = getLine(index);
    if (!line || !mPanelLine) {
        return;
    }
    num = std::clamp(num, 1, static_cast<int>(mDestXList.size()));
    const std::size_t reels = GameDataCenter::instance().MachineInfo->getCols();
    const double cellWidth = width / static_cast<double>(reels > 0 ? reels : 5);
    const double offset = cellWidth * num;
    mPanelLine->setContentSize({std::max(0.0, width - offset), height});
    mPanelLine->setPositionX(mDestXList[static_cast<std::size_t>(num - 1)]);
    const engine::Vec2 home = mLinePosList[static_cast<std::size_t>(index - 1)];
    // Children are placed from the area's left edge, which has just moved right by offset.
    line->setPosition(home.x - offset, home.y);
    setPanelProperty(line);
}

} // namespace app

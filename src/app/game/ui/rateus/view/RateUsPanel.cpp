/*
 * Keeps the rating in the visibility of the star pictures and derives starCount from it. A tap is
 * matched to its button's index, updateStarsView() redraws the pictures and recounts them, and the
 * count decides whether OK is enabled. OK then passes the count to RateUsControl.
 */
#include "app/game/ui/rateus/view/RateUsPanel.h"

#include "app/game/ui/rateus/control/RateUsControl.h"

#include <string>

namespace app {

void RateUsPanel::onCreate() {
    mOKBtn = std::dynamic_pointer_cast<engine::Button>(getNode("okBtn"));
    mSprStarList.clear();
    mBtnStarList.clear();
    for (int i = 1; i <= kStars; ++i) {
        auto star = getNode("star" + std::to_string(i));
        if (star) {
            star->setVisible(false);
        }
        // A missing node is stored as an empty entry, so index i - 1 still belongs to star i in
        // both lists.
        mSprStarList.push_back(star);
        mBtnStarList.push_back(getNode("starClick" + std::to_string(i)));
    }
    starCount = 0;
    if (auto ok = mOKBtn.lock()) {
        ok->setEnabled(false);
    }
}

bool RateUsPanel::isStarLit(int position) const {
    // updateStarsView() asks for position + 1, which is 6 for the last star; answering false there
    // lets star 5 count as the highest lit one.
    if (position < 1 || position > static_cast<int>(mSprStarList.size())) {
        return false;
    }
    auto star = mSprStarList[position - 1].lock();
    return star && star->isVisible();
}

void RateUsPanel::onClickStarCallback(const engine::Widget::Ptr& sender) {
    for (std::size_t i = 0; i < mBtnStarList.size(); ++i) {
        if (sender && mBtnStarList[i].lock() == sender) {
            updateStarsView(static_cast<int>(i) + 1);
            return;
        }
    }
}

void RateUsPanel::updateStarsView(int position) {
    if (position < 1 || position > static_cast<int>(mSprStarList.size())) {
        return;
    }
    // Only the highest lit star goes out again under a tap; a tap on a
    // lower one brings the rating down to it.
    const bool highestLit = isStarLit(position) && !isStarLit(position + 1);
    starCount = 0;
    for (int k = 1; k <= static_cast<int>(mSprStarList.size()); ++k) {
        auto star = mSprStarList[k - 1].lock();
        if (!star) {
            continue;
        }
        // With 4 lit, a tap on 2 finds star 3 lit, so highestLit is false and stars 1 and 2 stay.
        star->setVisible(k < position || (k == position && !highestLit));
        if (star->isVisible()) {
            ++starCount;
        }
    }
    if (auto ok = mOKBtn.lock()) {
        ok->setEnabled(starCount > 0);
    }
}

void RateUsPanel::onClickOkCallback(const engine::Widget::Ptr&) {
    // OK stays disabled without a star; a press that still arrives asks for nothing.
    if (starCount <= 0) {
        return;
    }
    if (auto control = std::dynamic_pointer_cast<RateUsControl>(getControl())) {
        control->onRate(starCount);
    }
}

} // namespace app

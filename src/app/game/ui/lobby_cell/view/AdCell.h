#pragma once
// AdCell: what the three offer cells of the lobby's carousel share. The
// carousel hands a cell its dict_ad row (setConf) before the cell enters the
// screen; on entering, the cell's button "adCoinBtn" wears the row's `icon`
// on all three faces and hands its touches to the carousel, so a drag that
// starts on a cell turns the carousel's pages (and only those: the lobby's
// own pages under the carousel stay).
//
// A tap is a release within sqrt(50) units (world coordinates) of its own
// press; a longer way is a drag and does nothing, and so does a release
// whose press was never heard (the press came while the touch lock was on
// and the handler did not run). Moves and cancelled touches do nothing.

#include "app/framework/view/BasePanel.h"
#include "core/Value.h"
#include "engine/scene/Vec2.h"

namespace app {

class AdCell : public BasePanel {
public:
    static constexpr double kTapDistanceSquared = 50;

    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onAdCoinCallback", &AdCell::onAdCoinCallback);
    }

    // Keeps the row; the cells that sell also find their products.
    virtual void setConf(const core::Value& conf);
    const core::Value& getConf() const { return conf_; }
    // False for a selling cell whose row names no product the tables know:
    // such a page would sell nothing.
    virtual bool hasProducts() const { return true; }

    void onAdCoinCallback(const engine::Widget::Ptr& sender, engine::TouchEventType phase);

protected:
    void onCreate() override;
    void onDestroy() override {}
    // The cell's own filling, once, after the button is dressed.
    virtual void fill() {}
    // What a tap does.
    virtual void handlerAd() = 0;

    core::Value conf_;

private:
    bool mCreated = false;
    bool mPressed = false;
    engine::Vec2 beganPos;
};

} // namespace app

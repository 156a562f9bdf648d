#pragma once
// AdFacebook: the carousel's page that leads to the game's social fan page
// (the setting FACEBOOK_FANS_URL), opened in the browser by a tap.

#include "app/game/ui/lobby_cell/view/AdCell.h"

namespace app {

class AdFacebook : public AdCell {
public:
    static constexpr PanelResource<AdFacebook> RESOURCE_FILENAME{"cell/Ad_Facebook.csb"};
    static void bindableHandlers(PanelHandlers& h) { AdCell::bindableHandlers(h); }

    void handlerAdFacebook();

protected:
    void handlerAd() override { handlerAdFacebook(); }
};

} // namespace app

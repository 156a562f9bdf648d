#pragma once
// LoginPanel: the login screen's buttons. The guest and social buttons ask
// the control for a login (1 guest, 0 social); on desktops the text field
// "username" takes the player id of the test login, and "btn_test" opens
// the animation preview. Phones hide both.

#include "app/framework/view/BasePanel.h"
#include "engine/ui/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace app {

class LoginPanel : public BasePanel {
public:
    static constexpr PanelResource<LoginPanel> RESOURCE_FILENAME{"login/LoginLayer.csb"};

    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onLoginWithGuestClick", &LoginPanel::onLoginWithGuestClick);
        h.add("onLoginWithFacebookClick", &LoginPanel::onLoginWithFacebookClick);
        h.add("onTestClick", &LoginPanel::onTestClick);
    }

    // The typed player id; nothing when the text is not a whole number.
    std::optional<std::int64_t> getUserID() const;
    // A text read as a player id: digits only (spaces around allowed), no
    // sign, no fraction, within 64 bits.
    static std::optional<std::int64_t> parseNumber(std::string_view text);

    void onLoginWithGuestClick(const engine::Widget::Ptr& sender);
    void onLoginWithFacebookClick(const engine::Widget::Ptr& sender);
    void onTestClick(const engine::Widget::Ptr& sender);

    std::shared_ptr<engine::TextField> getUsernameField() const { return mUsername.lock(); }

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    void login(int type);

    std::weak_ptr<engine::TextField> mUsername;
    std::weak_ptr<engine::Node> mTestBtn;
};

} // namespace app

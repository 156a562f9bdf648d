#pragma once
// SettingPanel: the settings popup's panel.
//
//   pidLabel                          the player id (zruid)
//   node_login_fb                     the connect group, for guests
//   node_logout_fb                    the account group with the log-out
//                                     button, for social players
//   nameLabel, node_fb_avatar         the social name, and where the
//                                     player's picture goes
//   soundOnButton / soundOffButton    the sound switch: the face shown while
//                                     sound is on, and the one shown while off
//   noticeOnButton / noticeOffButton  notifications allowed, or not
//   closeBtn, versionLabel            close; the version as the layout has it
//
// The sound switch is the native music switch; drawing it also sets the
// effects switch to the same value, so the two never disagree. A press on
// either notification face opens the phone's notification settings and
// draws nothing: the state is read again when the app comes back to the
// foreground.

#include "app/framework/view/BasePanel.h"
#include "qz/NetImageView.h"

#include <memory>

namespace app {

class SettingControl;

class SettingPanel : public BasePanel {
public:
    static constexpr PanelResource<SettingPanel> RESOURCE_FILENAME{"settting/SettingLayer.csb"};

    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickConnectFacebookCallback", &SettingPanel::onClickConnectFacebookCallback);
        h.add("onClickLogOutCallback", &SettingPanel::onClickLogOutCallback);
        h.add("onClickSoundOnCallback", &SettingPanel::onClickSoundOnCallback);
        h.add("onClickSoundOffCallback", &SettingPanel::onClickSoundOffCallback);
        h.add("onClickNoticeOnCallback", &SettingPanel::onClickNoticeOnCallback);
        h.add("onClickNoticeOffCallback", &SettingPanel::onClickNoticeOffCallback);
        h.add("onClickGoFanCallback", &SettingPanel::onClickGoFanCallback);
        h.add("onClickCloseCallback", &SettingPanel::onClickCloseCallback);
    }

    // The sound switch and the notification state, read and drawn.
    void initView();
    // The account part: the connect group for a guest; for a social player
    // the id, the name and the picture (one picture: a new one replaces the
    // old), or, while the name or the picture's address is missing, a
    // request for the profile and nothing else.
    void refreshAvatarView();
    void setCloseEnabled(bool enabled);
    bool isCloseEnabled() const;
    void refreshSoundCheckBox(bool on);
    void refreshkNoticeCheckBox(bool allowed);

    void onClickConnectFacebookCallback(const engine::Widget::Ptr& sender);
    void onClickLogOutCallback(const engine::Widget::Ptr& sender);
    void onClickSoundOnCallback(const engine::Widget::Ptr& sender);
    void onClickSoundOffCallback(const engine::Widget::Ptr& sender);
    void onClickNoticeOnCallback(const engine::Widget::Ptr& sender);
    void onClickNoticeOffCallback(const engine::Widget::Ptr& sender);
    void onClickGoFanCallback(const engine::Widget::Ptr& sender);
    void onClickCloseCallback(const engine::Widget::Ptr& sender);

    // The player's picture now shown, or none.
    std::shared_ptr<qz::NetImageView> getAvatar() const { return mAvatar.lock(); }

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    std::shared_ptr<SettingControl> control() const;
    void setVisible(const char* node, bool visible) const;

    std::weak_ptr<qz::NetImageView> mAvatar;
};

} // namespace app

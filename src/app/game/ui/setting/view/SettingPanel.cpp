/*
 * Draws the settings popup from the login data, the music switch and the phone's notification
 * state, and passes button presses to SettingControl. The switches are drawn on creation and again
 * whenever the control calls initView(). The account part is also drawn on creation, but may stop
 * at a profile request; the control calls refreshAvatarView() again once the profile has come.
 * Nodes absent from the layout are skipped.
 */
#include "app/game/ui/setting/view/SettingPanel.h"

#include "app/data/GameDataCenter.h"
#include "app/framework/util/LabelText.h"
#include "app/game/ui/setting/control/SettingControl.h"
#include "app/game/util/AudioManager.h"
#include "qz/PlatformService.h"

namespace app {

namespace {

const LoginInfo& loginInfo() { return *GameDataCenter::instance().LoginInfo; }

} // namespace

std::shared_ptr<SettingControl> SettingPanel::control() const {
    return std::dynamic_pointer_cast<SettingControl>(getControl());
}

void SettingPanel::setVisible(const char* node, bool visible) const {
    if (auto n = getNode(node)) {
        n->setVisible(visible);
    }
}

void SettingPanel::onCreate() {
    if (auto pid = getNode("pidLabel")) {
        LabelText::set(*pid, loginInfo().zruid);
    }
    initView();
    refreshAvatarView();
}

void SettingPanel::initView() {
    refreshSoundCheckBox(AudioManager::isOpenMusic());
    refreshkNoticeCheckBox(qz::PlatformService::getInstance().getNotificationSettingType());
}

void SettingPanel::refreshAvatarView() {
    const LoginInfo& info = loginInfo();
    if (info.guest) {
        setVisible("node_login_fb", true);
        setVisible("node_logout_fb", false);
        return;
    }
    // Set again because this also runs after a connect, when the sign-in may have replaced the id
    // drawn by onCreate().
    if (auto pid = getNode("pidLabel")) {
        LabelText::set(*pid, info.zruid);
    }
    // Asked for once: an account without a picture (or a name) is shown as
    // it is when its profile has come, never asked for again and again.
    auto c = control();
    // With a name but no picture address, the first call requests the profile and returns with
    // both groups as they were. The control sets isFetchFBInfo when the profile comes and calls
    // again; this test then fails and the account is drawn even if the address is still empty.
    if ((info.avatarUrl.empty() || info.name.empty()) && c && !c->isFetchFBInfo) {
        c->requestProfile();
        return;
    }
    setVisible("node_login_fb", false);
    setVisible("node_logout_fb", true);
    if (auto name = getNode("nameLabel")) {
        LabelText::set(*name, info.name);
    }
    // The placeholder node supplies the picture's parent, anchor, position, size and drawing
    // order. Without it the name is shown and no picture is created.
    auto place = getNode("node_fb_avatar");
    engine::Node* parent = place ? place->getParent() : nullptr;
    if (!parent) {
        return;
    }
    if (auto old = mAvatar.lock()) {
        old->removeFromParent();
    }
    auto avatar = qz::NetImageView::createWithFileUrl(info.avatarUrl);
    avatar->setName("fb_avatar");
    avatar->setAnchorPoint(place->getAnchorPoint());
    avatar->setPosition(place->getPosition());
    // A placeholder with no area must not shrink the picture to nothing, so its size is copied
    // when both sides are above zero.
    if (place->getContentSize().width > 0 && place->getContentSize().height > 0) {
        avatar->setContentSize(place->getContentSize());
    }
    parent->addChild(avatar, place->getLocalZOrder());
    // Held weakly, as the parent node owns the picture. SettingControl reads its loading state
    // through getAvatar() to tell whether an avatar event concerns this popup.
    mAvatar = avatar;
}

void SettingPanel::setCloseEnabled(bool enabled) {
    if (auto close = std::dynamic_pointer_cast<engine::Widget>(getNode("closeBtn"))) {
        close->setEnabled(enabled);
    }
}

// A layout without the button counts as enabled, which SettingControl reads as no connect in
// progress.
bool SettingPanel::isCloseEnabled() const {
    auto close = std::dynamic_pointer_cast<engine::Widget>(getNode("closeBtn"));
    return !close || close->isEnabled();
}

// Changes the setting as well as the picture: passing false shows the off face and switches the
// music off. The press handlers depend on this, since the control's sound hooks are empty.
void SettingPanel::refreshSoundCheckBox(bool on) {
    setVisible("soundOnButton", on);
    setVisible("soundOffButton", !on);
    AudioManager::setIsOpenMusic(on);
}

void SettingPanel::refreshkNoticeCheckBox(bool allowed) {
    setVisible("noticeOnButton", allowed);
    setVisible("noticeOffButton", !allowed);
}

void SettingPanel::onClickConnectFacebookCallback(const engine::Widget::Ptr&) {
    if (auto c = control()) {
        c->onConnectFacebook();
    }
}

void SettingPanel::onClickLogOutCallback(const engine::Widget::Ptr&) {
    if (auto c = control()) {
        c->onLogOut();
    }
}

void SettingPanel::onClickSoundOnCallback(const engine::Widget::Ptr&) {
    // The face shown while sound is on turns it off.
    if (auto c = control()) {
        c->onSoundOff();
    }
    refreshSoundCheckBox(false);
}

void SettingPanel::onClickSoundOffCallback(const engine::Widget::Ptr&) {
    if (auto c = control()) {
        c->onSoundOn();
    }
    refreshSoundCheckBox(true);
}

// The face stays as it is here, because the player may leave the phone's settings without changing
// anything.
void SettingPanel::onClickNoticeOnCallback(const engine::Widget::Ptr&) {
    if (auto c = control()) {
        c->onNoticeOff();
    }
    qz::PlatformService::getInstance().openNotificationSettings();
}

void SettingPanel::onClickNoticeOffCallback(const engine::Widget::Ptr&) {
    if (auto c = control()) {
        c->onNoticeOn();
    }
    qz::PlatformService::getInstance().openNotificationSettings();
}

void SettingPanel::onClickGoFanCallback(const engine::Widget::Ptr&) {
    if (auto c = control()) {
        c->onGoFan();
    }
}

void SettingPanel::onClickCloseCallback(const engine::Widget::Ptr&) {
    if (auto c = control()) {
        c->onClose();
    }
}

} // namespace app

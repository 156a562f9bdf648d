/*
 * Takes what the player types and presses on the login screen and passes it on. Both login buttons
 * end in login(), which hands the type to the panel's LoginControl, while the test button opens
 * its module by name. The widgets found in onCreate are held weakly, so each use locks them first
 * and copes with a missing one.
 */
#include "app/game/ui/login/view/LoginPanel.h"

#include "app/base/Debug.h"
#include "app/framework/command/Command.h"
#include "app/game/ui/login/control/LoginControl.h"

#include <charconv>

namespace app {

void LoginPanel::onCreate() {
    mUsername = std::dynamic_pointer_cast<engine::TextField>(getNode("username"));
    mTestBtn = getNode("btn_test");
    if (!LoginControl::isDesktop(LoginControl::platformName())) {
        if (auto field = mUsername.lock())
            field->setVisible(false);
        if (auto btn = mTestBtn.lock())
            btn->setVisible(false);
    }
}

std::optional<std::int64_t> LoginPanel::parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // from_chars accepts a leading minus, so the first character must be a digit: "-5" is refused
    // here.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::int64_t value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12a" stops at the "a", and a value too large for int64
    // sets ec.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> LoginPanel::getUserID() const {
    auto field = mUsername.lock();
    if (!field)
        return std::nullopt;
    return parseNumber(field->getString());
}

void LoginPanel::login(int type) {
    auto control = std::dynamic_pointer_cast<LoginControl>(getControl());
    if (!control) {
        Debug::logError("LoginPanel: no login control.");
        return;
    }
    control->login(type);
}

void LoginPanel::onLoginWithGuestClick(const engine::Widget::Ptr&) { login(1); }
void LoginPanel::onLoginWithFacebookClick(const engine::Widget::Ptr&) { login(0); }
void LoginPanel::onTestClick(const engine::Widget::Ptr&) { Command::createModule("AnimationTestControl"); }

} // namespace app

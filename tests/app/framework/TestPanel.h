#pragma once
// The test module of the panel tests: a panel built from the fixture layout
// "modules/TestPanel.csb" and a control that places it on the layer its
// argument names.

#include "app/framework/FrameworkFixture.h"

#include "app/framework/command/Command.h"
#include "app/framework/control/BaseControl.h"
#include "app/framework/view/BasePanel.h"
#include "engine/ui/Widget.h"

#include <string>

namespace apptest {

inline const char* phaseName(engine::TouchEventType t) {
    switch (t) {
    case engine::TouchEventType::Began:
        return "began";
    case engine::TouchEventType::Moved:
        return "moved";
    case engine::TouchEventType::Ended:
        return "ended";
    case engine::TouchEventType::Canceled:
        return "cancelled";
    }
    return "?";
}

class TestPanel : public app::BasePanel {
public:
    static constexpr app::PanelResource<TestPanel> RESOURCE_FILENAME{"modules/TestPanel.csb"};
    static void bindableHandlers(app::PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClose", &TestPanel::onClose);
        h.add("onBetUp", &TestPanel::onBetUp);
        h.add("onBetDown", &TestPanel::onBetDown);
        h.add("onDrag", &TestPanel::onDrag);
        h.add("onEvent", &TestPanel::onEvent);
    }

    void onClose(const engine::Widget::Ptr& w) { note("onClose:" + w->getName()); }
    void onBetUp(const engine::Widget::Ptr&) { note("onBetUp"); }
    void onBetDown(const engine::Widget::Ptr&) { note("onBetDown"); }
    void onDrag(const engine::Widget::Ptr&, engine::TouchEventType t) {
        note(std::string("onDrag:") + phaseName(t));
    }
    void onEvent(const engine::Widget::Ptr&, engine::TouchEventType t) {
        note(std::string("onEvent:") + phaseName(t));
    }

protected:
    void onCreate() override {
        note("onCreate:" + getName());
        // The control bar marks its bet buttons this way.
        if (auto up = getNode("btn_betUp"))
            up->setAttribute("addAudioId", true);
        if (auto down = getNode("btn_betDown"))
            down->setAttribute("subAudioId", true);
    }
    void onDestroy() override { note("onDestroy:" + getName()); }

    static void note(std::string what) { ScriptedControl::journal().push_back(std::move(what)); }
};

// Declares no layout of its own.
class DerivedPanel : public TestPanel {};

// The argument names where the panel goes: "panel" (default), "top", "bg",
// "decorate", "loading", "battle"; "res:<path>" builds the panel from that
// layout instead.
class TestPanelControl : public app::BaseControl {
public:
    static constexpr const char* kName = "TestPanelControl";

    void createView(const core::Value& argu) override {
        std::string where = argu.isString() ? argu.asString() : "panel";
        core::Value args;
        if (where.rfind("res:", 0) == 0) {
            args = core::Value::record({{"res", where.substr(4)}});
            where = "panel";
        }
        mPanel = app::BasePanel::create<TestPanel>(this, "TestPanel", args);
        using app::Command;
        if (where == "top")
            Command::showTopPanel(this, mPanel);
        else if (where == "bg")
            Command::showBackgroud(this, mPanel, 4);
        else if (where == "decorate")
            Command::showDecoratePanel(this, mPanel, app::DecorateDirection::CentreBottom);
        else if (where == "loading")
            Command::showLoadingPanel(this, mPanel);
        else if (where == "battle")
            Command::showModuleLayer(this, mPanel);
        else
            Command::showPanel(this, mPanel);
    }

    std::shared_ptr<TestPanel> mPanel;
};

} // namespace apptest

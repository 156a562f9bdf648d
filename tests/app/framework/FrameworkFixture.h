/*
 * Drives module tests through static state. A test stores a ControlScript under a module name,
 * addModule binds ScriptedControl to that name, and create asks Command to build it. The control
 * looks its script up by moduleName at each step and appends the step to a shared journal, which
 * tests compare as an ordered list. Scripts and journal outlive the fixture object, so SetUp
 * clears both before it builds the scene.
 */
#pragma once
// A running scene with the game's layer stack, a fresh module framework and
// event bus for every test, and a control whose behaviour each test scripts.

#include "app/LogCapture.h"

#include "app/base/UITag.h"
#include "app/framework/command/Command.h"
#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ControlFactory.h"
#include "app/framework/util/NotificationCenter.h"
#include "core/Value.h"
#include "support/GameScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

// What a ScriptedControl does, by module name. Each step may be empty.
struct ControlScript {
    std::function<void(app::BaseControl&, const core::Value& argu)> createView = {};
    std::function<void(app::BaseControl&)> addSlot = {};
    std::function<void(app::BaseControl&)> removeSlot = {};
    // Runs before the base teardown.
    std::function<void(app::BaseControl&)> destroyModule = {};
    std::vector<std::string> preload = {}; // sprite sheets; none: no preload
};

class ScriptedControl : public app::BaseControl {
public:
    static std::map<std::string, ControlScript>& scripts() {
        static std::map<std::string, ControlScript> s;
        return s;
    }
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }

    // The result tells whether there is anything to load. With no sheets loadRes is left
    // untouched, and a name without a script counts as having none.
    bool onPreload() override {
        const auto& sheets = script().preload;
        if (sheets.empty()) {
            return false;
        }
        loadRes = sheets;
        return true;
    }
    void createView(const core::Value& argu) override {
        // Journaled before the script runs, so entries written by the script, such as a panel's
        // "enter:", come after it.
        journal().push_back("createView:" + moduleName);
        if (script().createView)
            script().createView(*this, argu);
    }
    void addSlot() override {
        journal().push_back("addSlot:" + moduleName);
        if (script().addSlot)
            script().addSlot(*this);
    }
    void removeSlot() override {
        journal().push_back("removeSlot:" + moduleName);
        if (script().removeSlot)
            script().removeSlot(*this);
    }
    void destroyModule() override {
        journal().push_back("destroyModule:" + moduleName);
        // Copied: the script may be replaced by what it runs.
        auto step = script().destroyModule;
        if (step)
            step(*this);
        // The base call is where removeSlot runs and shown views leave the scene, so their entries
        // fall between "destroyModule:" and "destroyed:".
        BaseControl::destroyModule();
        journal().push_back("destroyed:" + moduleName);
    }

private:
    const ControlScript& script() const {
        // Stands in for a name without an entry. Using find instead of operator[] keeps a lookup
        // from adding names to the map.
        static const ControlScript none;
        auto it = scripts().find(moduleName);
        return it == scripts().end() ? none : it->second;
    }
};

// Writes "enter:<name>" and "exit:<name>" into the control journal.
class JournalNode : public engine::Node {
public:
    explicit JournalNode(std::string name, double w = 0, double h = 0) {
        setName(std::move(name));
        setContentSize({w, h});
    }
    static std::shared_ptr<JournalNode> create(std::string name, double w = 0, double h = 0) {
        return std::make_shared<JournalNode>(std::move(name), w, h);
    }
    void onEnter() override { ScriptedControl::journal().push_back("enter:" + getName()); }
    void onExit() override { ScriptedControl::journal().push_back("exit:" + getName()); }
};

inline std::string controlPath(const std::string& name) {
    return "app.game.ui.test.control." + name;
}

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        app::Command::reset();
        app::NotificationCenter::getInstance().reset();
        ScriptedControl::scripts().clear();
        ScriptedControl::journal().clear();
        scene = makeScene(true);
        engine::Director::getInstance().runWithScene(scene);
        // Layers are looked up in the scene set here, not in the one the director runs, so a test
        // can call this again with another scene.
        app::Command::setCurScene(scene, "TestScene");
    }
    void TearDown() override {
        // Must come before the resets and before the scripts are cleared: teardown still needs the
        // layers and runs the destroyModule and removeSlot steps.
        app::Command::destroyModuleAll();
        app::Command::reset();
        app::NotificationCenter::getInstance().reset();
        engine::Director::reset();
        ScriptedControl::scripts().clear();
    }

    // The scene switch's main layer, and the common layers the scene builds
    // on entry when `commonLayers` is set.
    static std::shared_ptr<engine::Scene> makeScene(bool commonLayers) {
        return testsupport::makeGameScene(commonLayers);
    }

    // Registers a scripted module under its name.
    static void addModule(const std::string& name, ControlScript script = {}) {
        // Replaces an earlier script of the same name, so one module can be given new behaviour
        // within a test.
        ScriptedControl::scripts()[name] = std::move(script);
        app::ControlFactory::registerControl<ScriptedControl>(controlPath(name));
        // Two links are needed: this one leads from name to path, registerControl from path to
        // class. With the first alone, creation returns null.
        app::Command::loadModule(name, controlPath(name));
    }
    static std::shared_ptr<app::BaseControl> create(const std::string& name, const core::Value& argu = {}) {
        // Null when creation was refused or failed, and also when the module is not a BaseControl.
        return std::dynamic_pointer_cast<app::BaseControl>(app::Command::createModule(name, argu));
    }
    static engine::Node::Ptr layer(int tag) { return app::Command::getUILayerWithTag("", tag); }
    // Each frame advances 1/60 s, so frames(30) is half a second.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::getInstance().drawFrame(1.0 / 60);
    }
    static std::vector<std::string>& journal() { return ScriptedControl::journal(); }

    std::shared_ptr<engine::Scene> scene;
};

} // namespace apptest

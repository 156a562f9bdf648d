/*
 * Tests panels as a player meets them: layouts are loaded from compiled fixtures, bound to
 * handlers by name, and tapped or dragged through a Stage. The test module's control opens a panel
 * according to its argument, and the handlers write into the journal shared with ScriptedControl,
 * while a SoundLog records effects. Later cases cover the panel's one-call-per-frame queue, the
 * options that lock touches, and what a scene change does to open modules.
 */
#include "app/framework/TestPanel.h"

#include "app/base/UITag.h"
#include "app/framework/command/Command.h"
#include "support/SoundLog.h"
#include "app/framework/manager/ControlFactory.h"
#include "app/framework/manager/MvcEngine.h"
#include "app/framework/view/UILoader.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutReader.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using app::BasePanel;
using app::Command;
using app::UITag;
using core::Value;

namespace apptest {
namespace {

std::string compiledFixtures() {
    return std::string(SLOTS_RUNTIME_RES_DIR) + "/../fixtures/ui/";
}

class PanelTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Both resets come before the search path is added, so every test starts with the same
        // paths and no layouts left from another test.
        engine::FileUtils::reset();
        engine::LayoutReader::reset();
        engine::FileUtils::instance().addSearchPath(compiledFixtures());
        engine::FileUtils::instance().setPopupNotify(false);
        soundLog = std::make_unique<testsupport::SoundLog>();
        app::ControlFactory::registerControl<TestPanelControl>(controlPath(TestPanelControl::kName));
        Command::loadModule(TestPanelControl::kName, controlPath(TestPanelControl::kName));
    }
    void TearDown() override {
        // The base goes first because it destroys the open modules; the layout and file services
        // are reset only when no panel is left.
        FrameworkTest::TearDown();
        engine::LayoutReader::reset();
        engine::FileUtils::reset();
    }

    // Null when creation failed, for instance because the layout did not load.
    std::shared_ptr<TestPanelControl> open(const Value& argu = {}) {
        return std::dynamic_pointer_cast<TestPanelControl>(
            Command::createModule(TestPanelControl::kName, argu));
    }
    // Matches from the start of an entry only, so calls("onBet") takes in "onBetUp" and
    // "onBetDown", and calls("on") leaves out "createView:" and "destroyModule:".
    std::vector<std::string> calls(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& j : ScriptedControl::journal())
            if (j.rfind(prefix, 0) == 0)
                out.push_back(j);
        return out;
    }
    void touch(engine::EventDispatcher::TouchPhase phase, engine::Vec2 p) {
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(phase, 1, p, scene.get());
    }

    engine::Stage stage;
    std::unique_ptr<testsupport::SoundLog> soundLog;
    std::vector<std::int64_t> sounds() const { return soundLog->effectIds(); }
};

// One row of the placement test: the argument passed to open, the tag of the layer the panel must
// land in, and whether that layer belongs to the module or to the scene.
struct Where {
    const char* argu;
    int layerTag;
    bool inModule;
};

TEST_F(PanelTest, TheTestModuleBuildsItsPanelOnEachLayerAndTearsItDown) {
    for (Where w : {Where{"panel", UITag::Module::uiTag, true}, Where{"bg", UITag::bgTag, true},
                    Where{"battle", UITag::battleTag, true}, Where{"decorate", UITag::decorateLayerTag, true},
                    Where{"top", UITag::topTag, false}, Where{"loading", UITag::loadingTag, false}}) {
        SCOPED_TRACE(w.argu);
        // The journal runs on across the rows, so it is emptied for each one; otherwise the second
        // row would see the first row's onCreate.
        ScriptedControl::journal().clear();
        auto control = open(w.argu);
        ASSERT_TRUE(control);
        auto panel = control->mPanel;
        // For "bg" the parent is sought among the children of the control's panel layer, for "top"
        // among the scene's common layers. The same panel code has to end up in either.
        auto target = w.inModule ? control->getPanelLayer()->getChildByTag(w.layerTag) : layer(w.layerTag);
        EXPECT_EQ(panel->getParent(), target.get());
        EXPECT_TRUE(control->hasView(panel.get()));
        EXPECT_EQ(panel->getName(), "TestPanel");
        EXPECT_EQ(panel->getControl(), control);
        EXPECT_EQ(panel->getContentSize().width, 600);
        EXPECT_EQ(panel->getContentSize().height, 400);
        EXPECT_EQ(panel->getResourceNode()->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(calls("on"), std::vector<std::string>{"onCreate:TestPanel"});

        Command::destroyModule(TestPanelControl::kName);
        // The test still holds the panel, so its lost parent can be checked even for "top" and
        // "loading", which do not go away with the module's own layer.
        EXPECT_EQ(panel->getParent(), nullptr);
        EXPECT_EQ(calls("on"), (std::vector<std::string>{"onCreate:TestPanel", "onDestroy:TestPanel"}));
    }
}

TEST_F(PanelTest, ClickHandlersSoundFirstAndRunOnlyWhileTheLockIsFree) {
    auto control = open();
    ASSERT_TRUE(control);
    ASSERT_TRUE(stage.tap("btn_close"));
    ASSERT_TRUE(stage.tap("btn_betUp"));
    ASSERT_TRUE(stage.tap("btn_betDown"));
    // One effect per tap, in the order of the taps.
    EXPECT_EQ(sounds(), (std::vector<std::int64_t>{888201, 8882012, 8882013}));
    EXPECT_EQ(calls("onClose"), std::vector<std::string>{"onClose:btn_close"});
    EXPECT_EQ(calls("onBet"), (std::vector<std::string>{"onBetUp", "onBetDown"}));

    soundLog->clear();
    // The lock stops the handler but not the sound: the two taps below add two effects, while
    // onClose and onBetUp stay at the one call made before.
    Command::lockTouchEvent(1);
    ASSERT_TRUE(stage.tap("btn_close"));
    ASSERT_TRUE(stage.tap("btn_betUp"));
    EXPECT_EQ(sounds(), (std::vector<std::int64_t>{888201, 8882012}));
    EXPECT_EQ(calls("onClose").size(), 1u);
    EXPECT_EQ(calls("onBetUp").size(), 1u);

    Command::lockTouchEvent(0);
    ASSERT_TRUE(stage.tap("btn_close"));
    EXPECT_EQ(calls("onClose").size(), 2u);
}

TEST_F(PanelTest, TouchAndEventHandlersHearEveryPhaseSilently) {
    auto control = open();
    ASSERT_TRUE(control);
    ASSERT_TRUE(stage.drag("drag_area", "evt_area", 0.05));
    auto drag = calls("onDrag");
    // At least a began, one moved and a final phase. The first and last entries are checked by
    // name, so every entry between them has to be a move: size minus 2.
    ASSERT_GE(drag.size(), 3u);
    EXPECT_EQ(drag.front(), "onDrag:began");
    EXPECT_EQ(std::count(drag.begin(), drag.end(), "onDrag:moved"), static_cast<long>(drag.size()) - 2);
    // Lifted outside the widget: the touch ends as cancelled.
    EXPECT_EQ(drag.back(), "onDrag:cancelled");

    ASSERT_TRUE(stage.tap("evt_area"));
    // A tap that stays in place reports no moved phase.
    EXPECT_EQ(calls("onEvent"), (std::vector<std::string>{"onEvent:began", "onEvent:ended"}));
    // Checked after both the drag and the tap: these two kinds of handler play no effect, unlike
    // click handlers.
    EXPECT_TRUE(sounds().empty());

    // Here the lock leaves no trace whatever, since there is no sound that comes before the check.
    Command::lockTouchEvent(1);
    ScriptedControl::journal().clear();
    ASSERT_TRUE(stage.tap("drag_area"));
    ASSERT_TRUE(stage.tap("evt_area"));
    EXPECT_TRUE(calls("onDrag").empty());
    EXPECT_TRUE(calls("onEvent").empty());
}

TEST_F(PanelTest, UnofferedNamesStayUnboundAndUnknownTypesAreLogged) {
    // Names are bound while the layout loads, so capturing has to start before the panel is
    // opened.
    LogCapture log;
    auto control = open();
    ASSERT_TRUE(control);
    // Exactly one line: the widget with an unknown callback type is reported, whereas a name the
    // panel does not offer is passed over without a word.
    EXPECT_EQ(std::count_if(
                  log.lines.begin(), log.lines.end(),
                  [](const auto& l) { return l.text.find("Can not find callback.") != std::string::npos; }),
              1);
    ScriptedControl::journal().clear();
    // The taps themselves must succeed, so the silence checked below comes from the missing
    // binding and not from a missed widget.
    ASSERT_TRUE(stage.tap("btn_unoffered"));
    ASSERT_TRUE(stage.tap("btn_oddType"));
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(calls("on").empty());
}

TEST_F(PanelTest, NodesAreFoundDirectChildFirst) {
    auto control = open();
    auto title = std::dynamic_pointer_cast<engine::Text>(control->mPanel->getNode("title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getString(), "Test panel");
    // An unknown name gives null, not an error, so callers have to check the result.
    EXPECT_EQ(control->mPanel->getNode("nothing"), nullptr);
    EXPECT_EQ(control->mPanel->getNodeFromCsb("box")->getName(), "box");
}

TEST_F(PanelTest, LayoutsComeFromTheOwnClassOrFromRes) {
    // No layout of its own: an empty panel of size zero.
    auto derived = BasePanel::create<DerivedPanel>(nullptr);
    EXPECT_EQ(derived->getResourceNode(), nullptr);
    EXPECT_EQ(derived->getContentSize().width, 0);
    EXPECT_EQ(derived->getNode("title"), nullptr);
    // The default name is that of the base class, even for a derived panel; create does not work
    // it out from the type.
    EXPECT_EQ(derived->getName(), "BasePanel");
    // The default arguments.
    auto plain = BasePanel::create<BasePanel>(nullptr);
    (void)plain;

    auto byRes =
        BasePanel::create<DerivedPanel>(nullptr, "Anim", Value::record({{"res", "modules/TestAnim"}}));
    ASSERT_TRUE(byRes->getResourceNode());
    EXPECT_TRUE(byRes->getNode("anim_close"));
}

TEST_F(PanelTest, ALayoutThatDoesNotLoadClosesItsModule) {
    for (const char* res : {"res:modules/Missing.csb", "res:modules/TestPanel.png"}) {
        SCOPED_TRACE(res);
        LogCapture log;
        EXPECT_EQ(open(res), nullptr);
        // Cuts off the four characters of "res:", so "res:modules/Missing.csb" becomes
        // "modules/Missing.csb", the path that the log line must quote.
        std::string path = std::string(res).substr(4);
        EXPECT_TRUE(log.contains("BasePanel:createResoueceNode() - load resouce node from file \"" + path +
                                 "\" failed"))
            << log.all();
        // The failure happens while the control builds its view, so the whole module is closed
        // with it, not just the panel.
        EXPECT_EQ(Command::getModule(TestPanelControl::kName), nullptr);
        EXPECT_EQ(layer(UITag::Common::uiTag)->getChildrenCount(), 0u);
    }
    // Opening with the default argument works right after two failures, so they left nothing
    // registered under the name.
    EXPECT_TRUE(open());
}

TEST_F(PanelTest, AnotherLayoutBindsOnlyToThePanelItsLoaderNames) {
    auto control = open();
    ASSERT_TRUE(control);
    // Loaded with no target: nothing in it is bound.
    auto loose = app::UILoader::load("modules/TestAnim.csb");
    ASSERT_TRUE(loose);
    control->mPanel->addChild(loose);
    ScriptedControl::journal().clear();
    ASSERT_TRUE(stage.tap(*loose->getChildByName("anim_close")));
    EXPECT_TRUE(calls("on").empty());
    EXPECT_TRUE(sounds().empty());
    // Taken out again so that the taps by name below cannot meet this unbound copy.
    loose->removeFromParent();

    auto anim = app::UILoader::load("modules/TestAnim.csb", control->mPanel->binder());
    ASSERT_TRUE(anim);
    control->mPanel->addChild(anim);
    ASSERT_TRUE(stage.tap("anim_close"));
    ASSERT_TRUE(stage.tap("anim_other"));
    EXPECT_EQ(calls("onClose"), std::vector<std::string>{"onClose:anim_close"});
    EXPECT_EQ(sounds(), std::vector<std::int64_t>{888201}); // the unoffered one stays silent

    // Bound to a panel that has left the scene, or is gone: nothing happens.
    auto panel = control->mPanel;
    // Taken while the panel is still open and used after its module has been destroyed, as a load
    // that finishes late would do.
    auto binder = panel->binder();
    Command::destroyModule(TestPanelControl::kName);
    auto late = app::UILoader::load("modules/TestAnim", binder);
    ASSERT_TRUE(late);
    layer(UITag::topTag)->addChild(late);
    // The layout was bound while the test still held the panel. Dropping the references only now
    // makes the tap itself deal with a target that may no longer exist.
    panel.reset();
    control.reset();
    ScriptedControl::journal().clear();
    soundLog->clear();
    ASSERT_TRUE(stage.tap(*late->getChildByName("anim_close")));
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(calls("on").empty());
}

TEST_F(PanelTest, RemoveSelfDropsThePanelAndKeepsTheModule) {
    auto control = open();
    auto panel = control->mPanel;
    panel->removeSelf();
    EXPECT_EQ(panel->getParent(), nullptr);
    // The control's record is dropped together with the node; otherwise teardown would deal with
    // this panel a second time.
    EXPECT_FALSE(control->hasView(panel.get()));
    EXPECT_TRUE(Command::getModule(TestPanelControl::kName));
    EXPECT_EQ(calls("onDestroy"), std::vector<std::string>{"onDestroy:TestPanel"});

    // A panel its control never placed stays where it is.
    auto stray = BasePanel::create<TestPanel>(control.get(), "Stray");
    layer(UITag::topTag)->addChild(stray);
    stray->removeSelf();
    EXPECT_EQ(stray->getParent(), layer(UITag::topTag).get());
    // Without a control it leaves its parent.
    auto loose = BasePanel::create<DerivedPanel>(nullptr);
    layer(UITag::topTag)->addChild(loose);
    // With no control to ask, the panel detaches itself from its parent.
    loose->removeSelf();
    EXPECT_EQ(loose->getParent(), nullptr);
}

TEST_F(PanelTest, TheFrameQueueRunsOneCallPerFrameThenFinishes) {
    auto panel = BasePanel::create<DerivedPanel>(nullptr);
    std::vector<std::string> ran;
    auto args = Value::record({{"n", 1}});
    // The number is the position in the queue, lower first. The calls are added as 3, 1 and the
    // default, which becomes 3 + 1 = 4, so they run as "a", "c1", "d".
    panel->addFunction([&](const Value& a) { ran.push_back("c" + a.get("n").toString()); }, args, 3);
    panel->addFunction([&](const Value&) { ran.push_back("a"); }, {}, 1);
    panel->addFunction([&](const Value&) { ran.push_back("d"); }); // highest + 1
    args.set("n", 99);                                             // the queue kept a copy
    panel->setFinishFunctionCallback([&] { ran.push_back("finish"); });

    layer(UITag::topTag)->addChild(panel); // entering starts the queue
    std::vector<std::string> perFrame;
    for (int frame = 1; frame <= 5; ++frame) {
        // Notes the latest call after each frame. The fifth entry repeats "finish" because nothing
        // more ran, not because the callback ran twice.
        frames(1);
        perFrame.push_back(ran.empty() ? "" : ran.back());
    }
    // The finish callback takes a frame of its own, so three queued calls need four frames.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c1", "d", "finish"}));
    EXPECT_EQ(perFrame, (std::vector<std::string>{"a", "c1", "d", "finish", "finish"}));
    EXPECT_EQ(panel->getQueuedFunctionCount(), 0u);

    // Leaving the scene stops and clears the queue.
    bool late = false;
    panel->addFunction([&](const Value&) { late = true; });
    // The panel is already in the scene, so no entry will start the queue and it has to be started
    // by hand.
    panel->exeFunctionsByFrame();
    panel->removeFromParent();
    frames(3);
    EXPECT_FALSE(late);
    EXPECT_EQ(panel->getQueuedFunctionCount(), 0u);
}

TEST_F(PanelTest, MissingWidgetOrListenerRegistersNothing) {
    LogCapture log;
    // The three calls differ in what is missing: the sender, the listener, then both. Each has to
    // log under its own function name and return without touching the null.
    Command::registerClickEvent(nullptr, [](const engine::Widget::Ptr&) {});
    Command::registerTouchEvent(engine::Widget::create(), nullptr);
    Command::registerCCSEvent(nullptr, nullptr);
    EXPECT_TRUE(log.contains("Command.registerClickEvent:  sender or listener is nil."));
    EXPECT_TRUE(log.contains("Command.registerTouchEvent:  sender or listener is nil."));
    EXPECT_TRUE(log.contains("Command.registerCCSEvent:  sender or listener is nil."));
}

TEST_F(PanelTest, LockOptionsDisableTheWidgetOrLockTouchesForAWhile) {
    auto button = engine::Widget::create();
    button->setTouchEnabled(true);
    button->setContentSize({100, 100});
    button->setPosition(568, 320);
    layer(UITag::topTag)->addChild(button);
    int clicks = 0;
    Command::registerClickEvent(
        button, [&](const engine::Widget::Ptr&) { ++clicks; },
        Value::record({{"locktime", 0.5}, {"locktype", 1}}));
    stage.tap(*button);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isEnabled());
    stage.stepSeconds(0.5);
    EXPECT_TRUE(button->isEnabled());

    auto other = engine::Widget::create();
    other->setTouchEnabled(true);
    other->setContentSize({50, 50});
    // Far enough from the first button that the two do not overlap, so each tap reaches the
    // intended widget.
    other->setPosition(100, 100);
    layer(UITag::topTag)->addChild(other);
    Command::registerClickEvent(
        other, [&](const engine::Widget::Ptr&) { ++clicks; },
        Value::record({{"locktime", 1.0}, {"locktype", 2}}));
    stage.tap(*other);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Command::isTouchLocked());
    // This button is enabled again, yet its click is swallowed by the lock that the other one set,
    // so the count stays at 2.
    stage.tap(*button);
    EXPECT_EQ(clicks, 2);
    stage.stepSeconds(1.0);
    EXPECT_FALSE(Command::isTouchLocked());

    // A lock someone else sets meanwhile is theirs to clear.
    stage.tap(*other);
    Command::lockTouchEvent(1);
    stage.stepSeconds(1.5);
    EXPECT_TRUE(Command::isTouchLocked());
}

// A scene that closes every module when it ends, as the game's scenes do.
class ClosingScene : public engine::Scene {
public:
    void onExit() override { Command::destroyModuleAll(); }
};

TEST_F(PanelTest, LeavingASceneClosesItsModulesOnceAndFreesTheLock) {
    auto first = std::make_shared<ClosingScene>();
    auto main = engine::Layer::create();
    first->addChild(main, 0, Command::mainLayerTag);
    // A plain scene builds no common layers, so the test adds the ones it needs. Each number
    // serves as both the z order and the tag.
    for (int tag : {502, 505})
        main->addChild(engine::Layer::create(), tag, tag);
    engine::Director::getInstance().replaceScene(first);
    // A frame passes after replaceScene so that the switch can happen before the new scene is made
    // current.
    frames(1);
    Command::setCurScene(first, "LobbyScene");
    // The panel goes into a common layer of the old scene, outside the module's own, so closing
    // has to find it there.
    ASSERT_TRUE(open("top"));
    Command::lockTouchEvent(1); // a payout cut short by the switch

    auto next = makeScene(true);
    engine::Director::getInstance().replaceScene(next);
    frames(1);
    Command::setCurScene(next, "MachineScene");
    // Exactly one onDestroy: the old scene's onExit closes the module, and the steps that follow
    // must not tear it down again.
    EXPECT_EQ(calls("onDestroy"), std::vector<std::string>{"onDestroy:TestPanel"});
    EXPECT_TRUE(Command::MvcEngine().getAllModule().empty());
    // The test never frees the lock itself. Left in place, it would keep handlers from running in
    // the new scene.
    EXPECT_FALSE(Command::isTouchLocked());
    EXPECT_TRUE(open());
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

TEST_F(PanelTest, AnEmptyFrameQueueStillFinishesOnTheNextFrame) {
    auto control = open();
    ASSERT_TRUE(control);
    int finished = 0;
    // The panel entered the scene inside open, before this callback was set, so the queue is
    // started once more by hand.
    control->mPanel->setFinishFunctionCallback([&] { ++finished; });
    control->mPanel->exeFunctionsByFrame();
    // Even with nothing queued, the callback waits for the next frame and does not run inside the
    // starting call, so a caller can finish its own setup first.
    EXPECT_EQ(finished, 0);
    frames(1);
    EXPECT_EQ(finished, 1);
    frames(3);
    // Three more frames without another call show that the queue stops after finishing instead of
    // reporting again each frame.
    EXPECT_EQ(finished, 1);
}

} // namespace
} // namespace apptest

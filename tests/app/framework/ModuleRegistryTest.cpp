/*
 * Follows modules from creation to teardown through Command, with scripted controls and the
 * journal as evidence. The cases cover refused creation, the order of build and teardown steps,
 * views that throw or close their own module, closing many modules at once, and builds that wait
 * for sheets to load. Checks often pair the returned pointer with the registry lookup and the
 * child count of a layer, because a module can be gone from one and still linger in another.
 */
#include "app/framework/FrameworkFixture.h"

#include "app/base/EventNames.h"
#include "app/base/UITag.h"
#include "app/framework/command/Command.h"
#include "app/framework/manager/MvcEngine.h"
#include "app/game/util/Notify.h"
#include "qz/ResLoad.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/Sequence.h"

#include <gtest/gtest.h>

#include <stdexcept>

using app::Command;
using app::UITag;
using core::Value;

namespace apptest {
namespace {

class ModuleRegistryTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Added after the base SetUp so that its resets cannot drop it. The lambda holds this and
        // writes to entered, so it must not be called once the fixture object is gone.
        app::Notify::addListener(app::EventNames::MsgEvent_EnterModule,
                                 [this](const std::string&, const Value& data) {
                                     entered.push_back(data.getString("moduleName"));
                                 });
    }
    std::vector<std::string> entered;
};

TEST_F(ModuleRegistryTest, SecondCreationOfALiveNameIsRefusedSilently) {
    addModule("QuestControl");
    auto first = create("QuestControl", 1);
    ASSERT_TRUE(first);

    // Capturing starts after the first creation, so a line found below could only come from the
    // refused one.
    LogCapture log;
    EXPECT_EQ(Command::createModule("QuestControl", 2), nullptr);
    // The refused call's argument, 2, is dropped; the live control keeps the 1 it was created
    // with.
    EXPECT_EQ(first->getModuleArgu(), Value(1));
    EXPECT_EQ(Command::getModule("QuestControl"), first);
    // A single entry shows that a live name is refused before the event goes out. With a missing
    // layer, in the next test, the event is still sent.
    EXPECT_EQ(entered, std::vector<std::string>{"QuestControl"});
    EXPECT_TRUE(log.lines.empty()) << log.all();
    // One panel layer only.
    EXPECT_EQ(layer(UITag::Common::uiTag)->getChildrenCount(), 1u);
}

TEST_F(ModuleRegistryTest, WithoutAUiLayerNothingIsCreatedButTheEventGoesOut) {
    // This scene has a main layer but no common layers, and the director never runs it; it is only
    // made current.
    auto bare = makeScene(false);
    Command::setCurScene(bare, "Switching");
    addModule("ShopControl");

    EXPECT_EQ(Command::createModule("ShopControl"), nullptr);
    EXPECT_EQ(entered, std::vector<std::string>{"ShopControl"});
    EXPECT_EQ(Command::getModule("ShopControl"), nullptr);
    // The main layer is there, so a panel layer could have been put into it by mistake; the count
    // rules that out.
    EXPECT_EQ(Command::getCurMainLayer()->getChildrenCount(), 0u);
    EXPECT_TRUE(journal().empty());
}

TEST_F(ModuleRegistryTest, WithoutAMainLayerTheSceneErrorIsLogged) {
    // A plain scene lacks even the main layer, which is a different failure from the missing UI
    // layer above and the one that is logged.
    Command::setCurScene(engine::Scene::create(), "Empty");
    addModule("ShopControl");
    LogCapture log;
    EXPECT_EQ(Command::createModule("ShopControl"), nullptr);
    EXPECT_TRUE(log.contains("The game scene is error.")) << log.all();
}

TEST_F(ModuleRegistryTest, UnregisteredNameLogsTheFatalLineAndLeavesNoPanelLayer) {
    LogCapture log;
    EXPECT_EQ(Command::createModule("NoSuchControl"), nullptr);
    EXPECT_TRUE(log.contains("FATAL ERROR!!...........newModuleInfo is nil, moduleName = NoSuchControl"))
        << log.all();
    // Zero children means the failed creation left no empty panel layer behind in the UI layer.
    EXPECT_EQ(layer(UITag::Common::uiTag)->getChildrenCount(), 0u);
}

TEST_F(ModuleRegistryTest, RegisteredNameWithoutItsClassFailsCleanly) {
    // Only the name and its path are known here, since registerControl was not called for that
    // path. Creation gets further than with an unknown name: it logs the path and then finds no
    // class for it.
    Command::loadModule("MachineBarControl", "app.game.ui.machine9.control.MachineBarControl");
    LogCapture log;
    EXPECT_EQ(Command::createModule("MachineBarControl"), nullptr);
    EXPECT_TRUE(
        log.contains("MvcEngine:createModule(), controlPath=app.game.ui.machine9.control.MachineBarControl"));
    EXPECT_TRUE(log.contains("no control class for MachineBarControl")) << log.all();
    EXPECT_EQ(layer(UITag::Common::uiTag)->getChildrenCount(), 0u);
    EXPECT_EQ(Command::getModule("MachineBarControl"), nullptr);
}

TEST_F(ModuleRegistryTest, CreationRunsInOrderAndTheControlIsLiveDuringItsOwnView) {
    addModule("TopBarControl", {.createView = [](app::BaseControl& c, const Value& argu) {
                  // The control has to be in the registry before createView runs. Views look their
                  // module up while they are built, and the nested creation below is refused only
                  // because the name already counts as live.
                  EXPECT_EQ(Command::getModule("TopBarControl").get(), &c);
                  EXPECT_EQ(argu, Value(true));
                  EXPECT_TRUE(c.getPanelLayer());
                  // Refused from inside, as from outside.
                  EXPECT_EQ(Command::createModule("TopBarControl", false), nullptr);
              }});
    // The event goes out before anything of the module exists.
    app::Notify::addListener(app::EventNames::MsgEvent_EnterModule, [](const std::string&, const Value&) {
        journal().push_back("event, panel layers: " +
                            std::to_string(layer(UITag::Common::uiTag)->getChildrenCount()));
    });
    LogCapture log;
    auto c = create("TopBarControl", true);
    ASSERT_TRUE(c);
    // The single createView entry also proves that the nested call built no second control.
    // addSlot comes last, once the view is complete.
    EXPECT_EQ(journal(), (std::vector<std::string>{"event, panel layers: 0", "createView:TopBarControl",
                                                   "addSlot:TopBarControl"}));
    EXPECT_EQ(c->getModuleName(), "TopBarControl");
    EXPECT_FALSE(c->isDuplicate());
    EXPECT_TRUE(log.contains("MvcEngine:createModule(), moduleName=TopBarControl"));
    EXPECT_TRUE(log.contains("BaseControl:init()"));
}

TEST_F(ModuleRegistryTest, TeardownOrderAndRemoveSelf) {
    addModule("DailyBonusControl", {
                                       .createView =
                                           [](app::BaseControl& c, const Value&) {
                                               // The three views go to different places: "panel"
                                               // and "bg" below the module's own panel layer, "top"
                                               // into the scene's shared top layer. Removing the
                                               // panel layer alone would therefore leave "top" on
                                               // screen.
                                               Command::showPanel(&c, JournalNode::create("panel"));
                                               Command::showTopPanel(&c, JournalNode::create("top"));
                                               Command::showBackgroud(&c, JournalNode::create("bg", 10, 10));
                                           },
                                       .removeSlot =
                                           [](app::BaseControl&) {
                                               // Still found from inside its own teardown.
                                               EXPECT_TRUE(Command::getModule("DailyBonusControl"));
                                           },
                                   });
    auto c = create("DailyBonusControl");
    ASSERT_TRUE(c);
    // Kept here because the control gives null for its panel layer after teardown, and the checks
    // below still need the old one.
    auto panelLayer = c->getPanelLayer();
    // Drops the build entries, so the list below holds teardown steps alone.
    journal().clear();

    LogCapture log;
    c->removeSelf();
    // Listeners go first, then the views in the order they were shown, and "destroyed" closes the
    // list. With the views gone first, a late event could reach a control that has nothing left to
    // show it on.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"destroyModule:DailyBonusControl", "removeSlot:DailyBonusControl",
                                        "exit:panel", "exit:top", "exit:bg", "destroyed:DailyBonusControl"}));
    EXPECT_TRUE(log.contains("MvcEngine:destroyModule: DailyBonusControl"));
    EXPECT_TRUE(log.contains(">>>>>>>> 退出DailyBonusControl"));
    EXPECT_EQ(Command::getModule("DailyBonusControl"), nullptr);
    EXPECT_EQ(panelLayer->getParent(), nullptr);
    EXPECT_EQ(layer(UITag::topTag)->getChildrenCount(), 0u);
    EXPECT_EQ(c->getPanelLayer(), nullptr);

    // A new instance with a new panel layer.
    auto again = create("DailyBonusControl");
    ASSERT_TRUE(again);
    EXPECT_NE(again, c);
    EXPECT_NE(again->getPanelLayer(), panelLayer);
    // A late call of the closed control leaves its successor open.
    c->removeSelf();
    EXPECT_EQ(Command::getModule("DailyBonusControl"), again);
}

TEST_F(ModuleRegistryTest, AControlClosingItselfWhileBuildingIsNotReturnedAndListensToNothing) {
    // The panel is shown first so that the teardown started inside createView has something to
    // remove.
    addModule("RateUsControl", {.createView = [](app::BaseControl& c, const Value&) {
                  Command::showPanel(&c, JournalNode::create("panel"));
                  c.removeSelf();
              }});
    // The control object did exist, but creation looks again after the view is built and gives
    // null to the caller for a module that is already closed.
    EXPECT_EQ(Command::createModule("RateUsControl"), nullptr);
    // No addSlot entry: listeners added after the teardown would have no later removeSlot to take
    // them off.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "addSlot:RateUsControl"), 0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "exit:panel"), 1);
    EXPECT_EQ(layer(UITag::Common::uiTag)->getChildrenCount(), 0u);
}

TEST_F(ModuleRegistryTest, DestroyingANameWithoutInstanceOnlyLogs) {
    LogCapture log;
    Command::destroyModule("GiftControl");
    // The same line is logged for a real teardown, so it does not show by itself that an instance
    // was closed.
    EXPECT_TRUE(log.contains("MvcEngine:destroyModule: GiftControl"));
}

TEST_F(ModuleRegistryTest, AViewThatFailsToBuildTearsTheModuleDownAndTheNameOpensAgain) {
    bool failing = true;
    // The flag is captured by reference, so the same script throws on the first attempt and
    // succeeds on the second.
    addModule("WinControl", {.createView = [&failing](app::BaseControl& c, const Value&) {
                  Command::showPanel(&c, JournalNode::create("first"));
                  Command::showTopPanel(&c, JournalNode::create("onTop"));
                  if (failing) {
                      throw std::runtime_error(
                          "BasePanel:createResoueceNode() - load resouce node from file \"x.csb\" failed");
                  }
              }});
    LogCapture log;
    // The exception stops inside createModule: the caller sees null, and the message ends up in
    // the log.
    EXPECT_EQ(Command::createModule("WinControl"), nullptr);
    EXPECT_TRUE(log.contains("load resouce node from file")) << log.all();
    EXPECT_EQ(Command::getModule("WinControl"), nullptr);
    EXPECT_EQ(layer(UITag::Common::uiTag)->getChildrenCount(), 0u);
    // "onTop" lives outside the module's panel layer, so this checks that views shown before the
    // throw are removed one by one as well.
    EXPECT_EQ(layer(UITag::topTag)->getChildrenCount(), 0u);
    // addSlot never ran; the teardown did.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "addSlot:WinControl"), 0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "destroyed:WinControl"), 1);

    failing = false;
    // This would be null if the failed attempt had left the name registered, as a live name is
    // refused.
    EXPECT_TRUE(Command::createModule("WinControl"));
}

TEST_F(ModuleRegistryTest, DestroyAllTearsEveryModuleDownOnceAlsoWhenTeardownsDestroyAndCreate) {
    // A and B each destroy the other. Whichever is closed first closes the other from inside its
    // own step, and the call back to the first must do nothing or the two would recurse without
    // end.
    addModule("A", {.destroyModule = [](app::BaseControl&) { Command::destroyModule("B"); }});
    addModule("B", {.destroyModule = [](app::BaseControl&) {
                  Command::destroyModule("A"); // already tearing down: nothing
                  Command::createModule("Late");
              }});
    // Creates a second module while its own view is being built, so the registry grows in the
    // middle of a creation.
    addModule("C", {.createView = [](app::BaseControl&, const Value&) { Command::createModule("Nested"); }});
    addModule("Nested");
    addModule("Late");
    for (const char* n : {"A", "B", "C"})
        ASSERT_TRUE(create(n));
    ASSERT_TRUE(Command::getModule("Nested"));
    journal().clear();

    // Four modules are live at this point: A, B, C and Nested. Late joins only while B is torn
    // down, so a walk over a list taken at the start would miss it, and a plain iterator would be
    // upset by the changes.
    Command::destroyModuleAll();
    for (const char* n : {"A", "B", "C", "Nested", "Late"}) {
        // Zero would mean a module was missed, two that it was torn down again from another
        // module's step.
        EXPECT_EQ(std::count(journal().begin(), journal().end(), std::string("destroyed:") + n), 1) << n;
    }
    EXPECT_TRUE(Command::MvcEngine().getAllModule().empty());
    EXPECT_EQ(layer(UITag::Common::uiTag)->getChildrenCount(), 0u);
}

TEST_F(ModuleRegistryTest, DestroyAllWithoutSparesTheListedNames) {
    addModule("TopBarControl");
    addModule("LobbyControl");
    ASSERT_TRUE(create("TopBarControl"));
    ASSERT_TRUE(create("LobbyControl"));
    // The names listed are the ones to keep; LobbyControl is not among them and is closed.
    Command::destroyModuleAllWithout({"TopBarControl"});
    EXPECT_TRUE(Command::getModule("TopBarControl"));
    EXPECT_FALSE(Command::getModule("LobbyControl"));
}

TEST_F(ModuleRegistryTest, ADelayedStepOnADestroyedModulesPanelNeverRuns) {
    bool ran = false;
    addModule("DailyBonusControl", {.createView = [&ran](app::BaseControl& c, const Value&) {
                  auto top = engine::Node::create();
                  Command::showTopPanel(&c, top);
                  // Two kinds of delayed work are covered: an action on a node in the shared top
                  // layer, and a scheduled call on a node in the module's own layer. Both write to
                  // the same flag.
                  top->runAction(engine::Sequence::create(engine::Delay::create(1.0),
                                                          engine::CallFunc::create([&ran] { ran = true; })));
                  auto panel = engine::Node::create();
                  Command::showPanel(&c, panel);
                  panel->scheduleOnce([&ran] { ran = true; }, 1.0);
              }});
    ASSERT_TRUE(create("DailyBonusControl"));
    // Thirty frames are 0.5 s, so both one-second delays are still pending when the module closes.
    // The 120 frames after that add 2 s, well past the moment they would have fired.
    frames(30);
    Command::destroyModule("DailyBonusControl");
    frames(120);
    EXPECT_FALSE(ran);
}

TEST_F(ModuleRegistryTest, RemoveViewOfAnUnrecordedNodeChangesNothing) {
    addModule("ShopControl");
    auto c = create("ShopControl");
    auto stray = engine::Node::create();
    // Added straight to the layer and not through Command, so the control has no record of it.
    // removeView acts on recorded views only and must not pull a foreign node out of its parent.
    layer(UITag::topTag)->addChild(stray);
    c->removeView(stray);
    EXPECT_EQ(stray->getParent(), layer(UITag::topTag).get());

    auto panel = engine::Node::create();
    Command::showPanel(c.get(), panel);
    c->removeView(panel);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_FALSE(c->hasView(panel.get()));
    // Taking away the last view does not close the module.
    EXPECT_TRUE(Command::getModule("ShopControl"));
}

TEST_F(ModuleRegistryTest, PreloadBuildsTheViewWhenTheLoaderFinishes) {
    // The base fixture does not reset the loader, so sheets or waiting handlers from another test
    // could change how many frames a load takes.
    qz::ResLoad::reset();
    addModule("LoadingControl", {.preload = {"a.plist", "b.plist"}});
    addModule("ShopControl", {.preload = {"c.plist"}});

    // With sheets to load, creation returns a live control at once and the view follows in a later
    // frame.
    auto c = create("LoadingControl");
    ASSERT_TRUE(c);
    EXPECT_TRUE(journal().empty());
    // A second preload while the first waits replaces the loader's one
    // finish handler: both modules still build.
    ASSERT_TRUE(create("ShopControl"));
    frames(6);
    // The modules build in the order they were created, and each one finishes its addSlot before
    // the next view starts.
    EXPECT_EQ(journal(), (std::vector<std::string>{"createView:LoadingControl", "addSlot:LoadingControl",
                                                   "createView:ShopControl", "addSlot:ShopControl"}));

    // Closed before the loader finished: nothing is built.
    Command::destroyModule("LoadingControl");
    ASSERT_TRUE(create("LoadingControl"));
    Command::destroyModule("LoadingControl");
    // Removes the teardown entries, so that whatever appears from here on would come from the
    // cancelled load.
    journal().clear();
    frames(6);
    EXPECT_TRUE(journal().empty());

    Command::destroyModule("ShopControl");

    // A view that fails once the sheets are in closes the module.
    addModule("FailingLoad", {.createView =
                                  [](app::BaseControl& c, const Value&) {
                                      Command::showPanel(&c, JournalNode::create("partial"));
                                      // Thrown in a later frame, when create has already returned
                                      // a control. The caller cannot be told by a null result, so
                                      // the failure shows only in the log and in the module's
                                      // disappearance.
                                      throw std::runtime_error("no layout");
                                  },
                              .preload = {"c.plist"}});
    LogCapture log;
    ASSERT_TRUE(create("FailingLoad"));
    frames(4);
    EXPECT_TRUE(log.contains("the view of FailingLoad failed to build: no layout")) << log.all();
    EXPECT_EQ(Command::getModule("FailingLoad"), nullptr);
    EXPECT_EQ(layer(UITag::Common::uiTag)->getChildrenCount(), 0u);
}

TEST_F(ModuleRegistryTest, PlugInterfaceRunsEachWayOnceWhileTheFlagAllows) {
    // The hooks count their calls, so a repeated plugIn or clearMvcModule shows up as a number
    // above one. The variable hides the namespace engine for the rest of this test.
    struct Counting : app::MvcEngine {
        int in = 0, out = 0;
        void doInPlugIn() override { ++in; }
        void doInPlugOut() override { ++out; }
    } engine;
    engine.plugOut();
    engine.plugIn();
    engine.plugIn();
    EXPECT_EQ(engine.in, 1);
    EXPECT_TRUE(app::IMvcEngine::isPlugged());
    engine.clearMvcModule();
    engine.clearMvcModule();
    EXPECT_EQ(engine.out, 1);
    EXPECT_FALSE(app::IMvcEngine::isPlugged());
    // Called through the interface type; with the engine unplugged the result is null.
    EXPECT_EQ(static_cast<app::IMvcEngine&>(engine).createModule("X"), nullptr);
}

} // namespace
} // namespace apptest

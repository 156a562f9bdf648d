// The machine control bar's view: its spin-button states, the press that
// tells a normal spin from an auto spin, the bet buttons with the max-bet
// effect, the count-ups and label formats, the button sounds, and that
// nothing it starts outlives it.

#include "app/lobby/ControlBarFixture.h"

#include "app/ext/number.h"
#include "app/game/util/AnimationUtil.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/LayerColor.h"

#include <filesystem>

namespace controlbartest {
namespace {

using Calls = std::vector<std::string>;
constexpr double kFrameMs = 1000.0 / 60;

const char* const kFaces[] = {"spinBtn", "stopBtn", "auto_stopBtn", "freespinBtn"};
const char* const kBetButtons[] = {"paytableBtn", "addBetBtn", "subBetBtn", "maxBetBtn"};

// The amount a label shows, or -1 when it is not a comma-grouped whole number.
std::int64_t amountOf(const std::string& text) {
    core::Value v = app::number::deleteCommaSepeate(core::Value(text));
    if (!v.isInt() || app::number::commaSeperate(v.asInt()) != text) return -1;
    return v.asInt();
}

TEST_F(ControlBarTest, OpensIdleAtTheBottomWithEveryNodeOfItsLayout) {
    setBets(1, 15, 15);  // 1,000 a line over 20 lines
    open();
    struct Node { const char* name; const char* kind; };
    for (Node n : {Node{"winLabel", "TextBMFont"}, Node{"totalBetLabel", "TextBMFont"},
                   Node{"txt_free_spin_cnt", "TextBMFont"}, Node{"paytableBtn", "Button"},
                   Node{"addBetBtn", "Button"}, Node{"subBetBtn", "Button"}, Node{"maxBetBtn", "Button"},
                   Node{"spinBtn", "Button"}, Node{"stopBtn", "Button"}, Node{"auto_stopBtn", "Button"},
                   Node{"freespinBtn", "Button"}, Node{"btn_retry", "Button"}}) {
        auto node = panel->getNode(n.name);
        ASSERT_TRUE(node) << n.name;
        EXPECT_EQ(node->kindName(), n.kind) << n.name;
    }
    EXPECT_FALSE(panel->getNode("btn_retry")->isVisible());
    EXPECT_EQ(panel->getCurState(), Panel::State_NormalSpin_ON);
    EXPECT_TRUE(widget("spinBtn")->isVisible());
    EXPECT_TRUE(widget("spinBtn")->isEnabled());
    for (const char* name : kBetButtons) EXPECT_TRUE(widget(name)->isEnabled()) << name;
    EXPECT_FALSE(panel->isPressTiming());

    EXPECT_EQ(text("totalBetLabel"), "20000") << "the total bet is never grouped";
    EXPECT_EQ(panel->getTotalBetValue(), 20000);
    EXPECT_EQ(text("winLabel"), "0");
    EXPECT_TRUE(panel->getNode("addBetBtn")->getAttribute("addAudioId").truthy());
    EXPECT_TRUE(panel->getNode("subBetBtn")->getAttribute("subAudioId").truthy());

    // Bottom centre of the 1136 x 640 design, the full width.
    EXPECT_EQ(panel->getContentSize().width, 1136);
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.5, 0));
    EXPECT_EQ(panel->getWorldPosition(), engine::Vec2(568, 0));
}

TEST_F(ControlBarTest, EachStateShowsOneFaceEnabledOnlyWhenLive) {
    open();
    struct Case { void (Panel::*set)(); int state; const char* shown; bool enabled; };
    const Case cases[] = {
        {&Panel::disableNormalStopSpin, 4, "stopBtn", false},
        {&Panel::enableNormalStopSpin, 3, "stopBtn", true},
        {&Panel::disableNormalSpin, 2, "spinBtn", false},
        {&Panel::enableAutoStopSpin, 5, "auto_stopBtn", true},
        {&Panel::disableAutoStopSpin, 6, "auto_stopBtn", false},
        {&Panel::enableFreeSpinSpin, 7, "freespinBtn", false},
        {&Panel::enableNormalSpin, 1, "spinBtn", true},
    };
    for (const Case& c : cases) {
        (*panel.*c.set)();
        SCOPED_TRACE(c.state);
        EXPECT_EQ(panel->getCurState(), c.state);
        for (const char* face : kFaces) {
            const bool shown = std::string(face) == c.shown;
            EXPECT_EQ(widget(face)->isVisible(), shown) << face;
            EXPECT_EQ(widget(face)->isEnabled(), shown && c.enabled) << face;
        }
    }
    // From state 1, "spin disabled" is no change; an unknown state changes nothing.
    panel->disableNormalSpin();
    EXPECT_EQ(panel->getCurState(), 1);
    EXPECT_TRUE(widget("spinBtn")->isEnabled());
    panel->changeSpinState(9);
    EXPECT_TRUE(widget("spinBtn")->isVisible());
    EXPECT_TRUE(widget("spinBtn")->isEnabled());

    // The lock takes the paytable and bet buttons only; the unlock is state 1.
    panel->disableNormalStopSpin();
    panel->lockUI();
    for (const char* name : kBetButtons) EXPECT_FALSE(widget(name)->isEnabled()) << name;
    EXPECT_EQ(panel->getCurState(), 4);
    panel->unLockUI();
    for (const char* name : kBetButtons) EXPECT_TRUE(widget(name)->isEnabled()) << name;
    EXPECT_EQ(panel->getCurState(), 1);
    EXPECT_TRUE(widget("spinBtn")->isEnabled());
}

// Held longer than 600 ms the press starts an auto spin with the finger still
// down, and its release does nothing; up to 600 ms the release is a normal
// spin. Frame times do not add up to whole milliseconds exactly.
TEST_F(ControlBarTest, APressUpTo600msIsANormalSpinAndLongerAnAutoSpin) {
    open();
    struct Case { double frameMs; int frames; Calls whileHeld; Calls afterRelease; int stateAfter; };
    const Case cases[] = {
        {59.9, 10, {}, {"normalSpin"}, 4},                // 599 ms
        {100, 6, {}, {"normalSpin"}, 4},                  // 600 ms exactly
        {kFrameMs, 36, {}, {"normalSpin"}, 4},            // 600 ms at 60 frames a second
        {kFrameMs, 37, {"autoSpin"}, {"autoSpin"}, 6},    // one frame more
        {100, 7, {"autoSpin"}, {"autoSpin"}, 6},
        {250, 8, {"autoSpin"}, {"autoSpin"}, 6},          // once, however long
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameMs * c.frames) + " ms");
        panel->unLockUI();
        control->calls.clear();
        touch(Phase::Began);
        EXPECT_TRUE(panel->isPressTiming());
        framesOf(c.frameMs, c.frames);
        EXPECT_EQ(control->calls, c.whileHeld);
        EXPECT_EQ(panel->isPressTiming(), c.whileHeld.empty());
        touch(Phase::Moved);
        touch(Phase::Ended);
        EXPECT_EQ(control->calls, c.afterRelease);
        EXPECT_EQ(panel->getCurState(), c.stateAfter);
        EXPECT_FALSE(panel->isPressTiming());
    }
}

TEST_F(ControlBarTest, TheSpinButtonHearsRealTouchesAndMakesNoClickSound) {
    open();
    sounds->clear();
    stage.tap("spinBtn");
    EXPECT_EQ(control->calls, Calls{"normalSpin"});
    EXPECT_TRUE(sounds->effectIds().empty());

    panel->unLockUI();
    control->calls.clear();
    stage.press("spinBtn", 1.0);
    EXPECT_EQ(control->calls, Calls{"autoSpin"});
    EXPECT_EQ(panel->getCurState(), 6);

    // Slid off and lifted away from the button: nothing.
    panel->unLockUI();
    control->calls.clear();
    stage.drag(*widget("spinBtn"), *widget("maxBetBtn"), 0.2);
    stage.stepSeconds(1.0);
    EXPECT_TRUE(control->calls.empty());
    EXPECT_FALSE(panel->isPressTiming());

    // With too few coins the auto spin unlocks at once; the release then asks
    // for a normal spin, which finds the shop already open.
    control->coinsShort = true;
    stage.press("spinBtn", 1.0);
    EXPECT_EQ(control->calls, (Calls{"autoSpin", "normalSpin"}));
}

TEST_F(ControlBarTest, ASecondTouchJoinsThePressInsteadOfStartingAnother) {
    open();
    const std::size_t before = scheduled();
    touch(Phase::Began);
    framesOf(100, 3);
    touch(Phase::Began);
    EXPECT_EQ(scheduled(), before + 1) << "one press timer";
    framesOf(100, 2);
    touch(Phase::Ended);
    EXPECT_EQ(control->calls, Calls{"normalSpin"}) << "500 ms since the first touch";
    EXPECT_FALSE(panel->isPressTiming());

    panel->unLockUI();
    control->calls.clear();
    touch(Phase::Began);
    framesOf(100, 3);
    touch(Phase::Began);
    framesOf(100, 10);
    touch(Phase::Ended);
    EXPECT_EQ(control->calls, Calls{"autoSpin"});
    framesOf(100, 2);
    EXPECT_LE(scheduled(), before);
}

// The touch lock swallows the release, so a press it cuts off must end
// there, whether the lock still holds when the finger lifts or not. So must
// a press whose spin face goes away under it.
TEST_F(ControlBarTest, APressCutOffByTheTouchLockOrAStateChangeStartsNothing) {
    open();
    struct Case { double lockAt; double unlockAt; };  // unlockAt 0: still locked at the release
    for (Case c : {Case{0.3, 0}, Case{0.2, 0.4}}) {
        SCOPED_TRACE(c.lockAt);
        control->calls.clear();
        auto& scheduler = engine::Director::getInstance().getScheduler();
        scheduler.scheduleOnce([] { app::Command::lockTouchEvent(1); }, c.lockAt);
        if (c.unlockAt > 0) scheduler.scheduleOnce([] { app::Command::lockTouchEvent(0); }, c.unlockAt);
        stage.press("spinBtn", 0.5);
        app::Command::lockTouchEvent(0);
        stage.stepSeconds(1.0);
        EXPECT_TRUE(control->calls.empty());
        EXPECT_FALSE(panel->isPressTiming());
        EXPECT_EQ(panel->getCurState(), 1);
    }

    touch(Phase::Began);
    framesOf(100, 3);
    panel->enableFreeSpinSpin();
    framesOf(100, 6);
    touch(Phase::Ended);
    EXPECT_TRUE(control->calls.empty());
    EXPECT_FALSE(panel->isPressTiming());

    // The next press is a press again.
    panel->unLockUI();
    stage.tap("spinBtn");
    EXPECT_EQ(control->calls, Calls{"normalSpin"});
}

TEST_F(ControlBarTest, StopButtonsShowTheDisabledSpinFaceAndStopTheReels) {
    open();
    panel->enableNormalStopSpin();
    stage.tap("stopBtn");
    EXPECT_EQ(panel->getCurState(), 2);
    EXPECT_EQ(control->calls, Calls{"stopSpin"});

    control->calls.clear();
    panel->enableAutoStopSpin();
    stage.tap("auto_stopBtn");
    EXPECT_EQ(panel->getCurState(), 2);
    EXPECT_EQ(control->calls, Calls{"stopSpin"});

    // Idle, there is nothing to stop.
    control->calls.clear();
    panel->enableNormalSpin();
    panel->onNormalStopCallback(widget("stopBtn"));
    panel->onAutoStopCallback(widget("auto_stopBtn"));
    EXPECT_TRUE(control->calls.empty());
    EXPECT_EQ(panel->getCurState(), 1);

    stage.tap("paytableBtn");
    EXPECT_EQ(control->calls, Calls{"onPaytable"});
}

TEST_F(ControlBarTest, BetButtonsShowTheNewTotalAndTheEffectAtTheHighestBet) {
    open();
    auto label = panel->getNode("totalBetLabel");
    auto effects = [&] {
        std::vector<engine::Node::Ptr> out;
        for (const auto& child : label->getParent()->getChildren())
            if (child->kindName() == "AnimationNode") out.push_back(child);
        return out;
    };
    struct Case { const char* button; std::int64_t min, max, cur; const char* shown; bool effect; std::int64_t curAfter; };
    const Case cases[] = {
        {"addBetBtn", 1, 5, 2, "60", false, 3},
        {"addBetBtn", 1, 5, 4, "160", true, 5},   // reaches the highest bet
        {"addBetBtn", 1, 5, 5, "20", false, 1},   // wraps to the lowest
        {"subBetBtn", 1, 5, 3, "40", false, 2},
        {"subBetBtn", 1, 5, 1, "160", true, 5},   // wraps to the highest
        {"maxBetBtn", 1, 5, 2, "160", true, 5},
        {"maxBetBtn", 5, 5, 5, "160", false, 5},  // a range of one bet has no effect
        {"addBetBtn", 5, 5, 5, "160", false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.cur));
        setBets(c.min, c.max, c.cur);
        panel->unLockUI();
        control->calls.clear();
        const std::size_t before = effects().size();
        stage.tap(c.button);
        EXPECT_EQ(text("totalBetLabel"), c.shown);
        EXPECT_EQ(app::GameDataCenter::instance().MachineInfo->cur_bet, c.curAfter);
        EXPECT_EQ(effects().size(), before + (c.effect ? 1 : 0));
        if (std::string(c.button) == "maxBetBtn") {
            EXPECT_EQ(control->calls, (Calls{"changeTotalBet:3", "normalSpin"}));
        }
    }

    // Each effect is a new player, centred 15 below the label; it ends by itself.
    setBets(1, 5, 4);
    panel->unLockUI();
    for (auto& old : effects()) old->removeFromParent();
    stage.tap("addBetBtn");
    stage.tap("subBetBtn");
    stage.tap("addBetBtn");
    auto shown = effects();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[1]->getPosition(), label->getPosition() - engine::Vec2(0, 15));
    EXPECT_EQ(shown[1]->getAnchorPoint(), engine::Vec2(0.5, 0.5));
    stage.stepSeconds(1.5);
    EXPECT_TRUE(effects().empty());

    // A package's own bet change shows the new total without the effect.
    panel->refreshTotalBet(2);
    EXPECT_EQ(text("totalBetLabel"), "20");
    panel->refreshTotalBet(1);
    EXPECT_EQ(text("totalBetLabel"), "160");
    EXPECT_TRUE(effects().empty());
}

TEST_F(ControlBarTest, EachButtonPlaysItsSound) {
    open();
    struct Case { const char* button; void (Panel::*state)(); std::int64_t sound; };
    const Case cases[] = {
        {"paytableBtn", &Panel::enableNormalSpin, 888201},  {"addBetBtn", &Panel::enableNormalSpin, 8882012},
        {"subBetBtn", &Panel::enableNormalSpin, 8882013},   {"maxBetBtn", &Panel::enableNormalSpin, 888201},
        {"stopBtn", &Panel::enableNormalStopSpin, 888201},  {"auto_stopBtn", &Panel::enableAutoStopSpin, 888201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        setBets(1, 5, 2);
        panel->unLockUI();
        (*panel.*c.state)();
        sounds->clear();
        stage.tap(c.button);
        auto ids = sounds->effectIds();
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.front(), c.sound);
    }
}

TEST_F(ControlBarTest, AResultCountsTheWinUpGroupedAndTellsTheTopBar) {
    setBets(1, 15, 15);
    open();
    spin().data = core::Value::record({{"winGold", 1234567}});
    panel->clearView();
    panel->refreshView();
    ASSERT_EQ(topBarTold.size(), 1u);
    EXPECT_TRUE(topBarTold[0].isAbsent());
    EXPECT_EQ(text("totalBetLabel"), "20000");

    std::vector<std::int64_t> counted;
    for (int i = 0; i < 32; ++i) {
        framesOf(kFrameMs);
        const std::int64_t v = amountOf(text("winLabel"));
        ASSERT_GE(v, 0) << text("winLabel");
        if (counted.empty() || counted.back() != v) counted.push_back(v);
    }
    EXPECT_GT(counted.size(), 20u) << "a count, not a jump";
    EXPECT_GT(counted.front(), 0);
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
    EXPECT_EQ(text("winLabel"), "1,234,567");

    // Nothing won: the label stays at "0" and the top bar still redraws.
    topBarTold.clear();
    spin().data = core::Value::record({{"winGold", 0}});
    panel->clearView();
    panel->refreshView();
    framesOf(kFrameMs, 40);
    EXPECT_EQ(text("winLabel"), "0");
    EXPECT_EQ(topBarTold.size(), 1u);

    // A new spin clears the label and stops a count still running.
    spin().data = core::Value::record({{"winGold", 90000}});
    panel->refreshView();
    framesOf(kFrameMs, 5);
    panel->clearView();
    framesOf(kFrameMs, 40);
    EXPECT_EQ(text("winLabel"), "0");
}

TEST_F(ControlBarTest, DuringFreeSpinsTheWinCountsOnFromWhatItShows) {
    runFreeSpins(12345);
    open();
    EXPECT_EQ(text("winLabel"), "12345") << "opened during free spins: the winnings so far";

    spin().freeSpinData.freeWinGold = 20000;
    panel->refreshView();
    framesOf(kFrameMs);
    const std::int64_t first = amountOf(text("winLabel"));
    EXPECT_GT(first, 12345);
    EXPECT_LT(first, 20000);
    framesOf(kFrameMs, 40);
    EXPECT_EQ(text("winLabel"), "20,000");
    EXPECT_TRUE(topBarTold.empty());

    // A label that shows no number is not read as one: the count starts at 0.
    apptest::LogCapture log;
    setText("winLabel", "WIN!");
    spin().freeSpinData.freeWinGold = 300;
    panel->refreshView();
    framesOf(kFrameMs);
    const std::int64_t fromZero = amountOf(text("winLabel"));
    EXPECT_GE(fromZero, 0);
    EXPECT_LT(fromZero, 300);
    framesOf(kFrameMs, 40);
    EXPECT_EQ(text("winLabel"), "300");
    EXPECT_TRUE(log.contains("shows no number"));
}

TEST_F(ControlBarTest, BonusCascadeJackpotAndExtraFreeSpinCounts) {
    open();
    auto countTo = [&](const std::string& label) {
        framesOf(kFrameMs, 40);
        return text(label);
    };
    setText("winLabel", "777");
    panel->updateCoins(5000);
    framesOf(kFrameMs);
    EXPECT_LT(amountOf(text("winLabel")), 777) << "a bonus win counts from 0";
    EXPECT_EQ(countTo("winLabel"), "5,000");

    panel->updateDropCoins(8000, 3000);
    framesOf(kFrameMs);
    EXPECT_GT(amountOf(text("winLabel")), 5000) << "a cascade counts on";
    EXPECT_EQ(countTo("winLabel"), "8,000");

    panel->updateDropCoins(8000, 0);  // start and end alike: the text stays
    EXPECT_EQ(countTo("winLabel"), "8,000");
    EXPECT_FALSE(app::AnimationUtil::hasLabelStepCounter(panel->getNode("winLabel")));

    panel->updateJackpotCoins(1000);
    EXPECT_EQ(countTo("winLabel"), "1,000");
    ASSERT_EQ(topBarTold.size(), 4u);
    EXPECT_TRUE(topBarTold[0].isAbsent());
    EXPECT_EQ(topBarTold[1], core::Value::record({{"dropWinGold", 3000}}));
    EXPECT_TRUE(topBarTold[3].isAbsent());

    // During free spins the top bar waits and a jackpot adds to what shows.
    topBarTold.clear();
    runFreeSpins(0, 1200);
    panel->updateJackpotCoins(500);
    EXPECT_EQ(countTo("winLabel"), "1,500");
    panel->updateCoins(70);
    panel->updateDropCoins(90, 20);
    EXPECT_EQ(countTo("winLabel"), "90");
    EXPECT_TRUE(topBarTold.empty());

    panel->updateFreeSpinTimes();
    EXPECT_EQ(text("txt_free_spin_cnt"), "1200");
    panel->addFreeSpinTimes(15);
    EXPECT_EQ(countTo("txt_free_spin_cnt"), "1,215");
    panel->addFreeSpinTimes(10);
    framesOf(kFrameMs, 3);
    panel->updateFreeSpinTimes();  // stops the running count
    EXPECT_EQ(countTo("txt_free_spin_cnt"), "1200");
}

TEST_F(ControlBarTest, NothingTheViewStartedOutlivesIt) {
    open();
    framesOf(kFrameMs);
    const std::size_t before = scheduled();
    touch(Phase::Began);
    spin().data = core::Value::record({{"winGold", 100000}});
    panel->refreshView();
    panel->addFreeSpinTimes(50);
    panel->particleAnimation();
    framesOf(kFrameMs, 2);
    EXPECT_GT(scheduled(), before);

    app::Command::destroyModule(FakeBarControl::kName);
    EXPECT_FALSE(panel->isPressTiming());
    framesOf(100, 10);
    EXPECT_LE(scheduled(), before);
    EXPECT_TRUE(control->calls.empty()) << "no auto spin from a press the view took with it";
}

// The idle bar as a player first sees it, drawn off screen; missing art shows
// as labelled boxes. The picture stays in the build tree.
TEST_F(ControlBarTest, IdleBarScreenshot) {
    engine::OffscreenRenderer renderer;  // before the labels, so they measure with its fonts
    ASSERT_TRUE(renderer.ok());
    setBets(1, 15, 9);  // 50 a line: 1000
    // Stands in for the reels, so the bar's upper edge shows.
    scene->addChild(engine::LayerColor::create(engine::Color3(34, 64, 58), 255, {1136, 640}), -1);
    open();
    framesOf(kFrameMs, 2);
    renderer.draw(*scene);
    const auto dir = std::filesystem::path(SLOTS_RUNTIME_RES_DIR).parent_path().parent_path() / "test_artifacts" /
                     "controlbar";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer.savePng((dir / "controlbar_idle.png").string()));

    // The bar covers the bottom 110 rows across the width, and no more.
    const auto& target = renderer.target();
    const engine::RgbaColor above = target.pixel(568, 640 - 120);
    EXPECT_EQ(above.g, 64);
    const engine::RgbaColor bar = target.pixel(4, 640 - 20);
    EXPECT_NE(bar.g, 64);
    EXPECT_EQ(text("totalBetLabel"), "1000");
}

} // namespace
} // namespace controlbartest

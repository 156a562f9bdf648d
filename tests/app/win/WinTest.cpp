// The win-line display and the big-win popups, opened by name as a machine
// package and the control bar open them, on a running scene with the built
// layouts and tables: the line timing per machine kind, the crop, the single
// repeat timer, the popups' timelines, closes and amounts, and a popup whose
// layout does not load.
#include "app/levelup/PopupFixture.h"

#include "app/base/EventNames.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/slots/SlotsManager.h"
#include "app/game/ui/line/control/SlotsLineControl.h"
#include "app/game/ui/line/view/SlotsLinePanel.h"
#include "app/game/ui/win/control/WinControl.h"
#include "app/game/ui/win/view/WinPanel.h"

using core::Value;

namespace popuptest {
namespace {

using app::SlotsLineControl;
using app::SlotsLinePanel;
using app::SlotsManager;
using app::WinControl;
using app::WinPanel;

// Line pictures 750 x 40 for lines 1 to 5 in both line atlases.
std::string lineAtlas() {
    std::string frames;
    for (int i = 1; i <= 5; ++i) {
        frames += "<key>line_0" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{0," +
                  std::to_string((i - 1) * 42) + "},{750,40}}</string><key>offset</key><string>{0,0}</string>"
                  "<key>rotated</key><false/><key>sourceSize</key><string>{750,40}</string></dict>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
           "<string>lines.png</string></dict></dict></plist>";
}

// Each test gets its own line atlases in the table folder and a count of the close events.
// Machine, spin and win functions are global state, so a test sets those it depends on, with
// enter(), spin() and winOn(), before it opens a module.
class WinTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        std::filesystem::create_directories(tables / "lines");
        std::ofstream(tables / "lines" / "linse_35.plist") << lineAtlas();
        std::ofstream(tables / "lines" / "linse_45.plist") << lineAtlas();
        // The file name has to match the textureFileName inside both plists. This form of
        // copy_file throws if the target exists, so the folder must be fresh for each test.
        std::filesystem::copy_file(std::string(SLOTS_FIXTURES_DIR) + "/win/lines.png", tables / "lines" / "lines.png");
        closeEvents = app::Notify::subscribe(app::EventNames::Notify_WinControlClose,
                                             [this](const std::string&, const Value&) { ++closes; });
    }
    void TearDown() override {
        // winOn() installs its functions in static state. Without the reset they would still
        // decide the wins of the next test.
        SlotsManager::reset();
        PopupFixture::TearDown();
    }

    static app::SpinInfo& spin() { return *app::GameDataCenter::instance().SpinInfo; }
    // A failed ASSERT leaves just this helper, not the test that called it, so the test carries on
    // with the machine it had before.
    static void enter(std::int64_t id) { ASSERT_TRUE(machine().fillData(Value::record({{"machineID", id}}))); }

    // Every line wins on `mul` cells, whatever the reels show.
    static void winOn(std::int64_t mul) {
        // The first function gives the same three ones for any cells, and the second ignores them
        // and returns the count. That count is what decides the crop: winOn(3) cuts a line after
        // three cells.
        SlotsManager::setLineWinFunctions([](const SlotsManager::LineCells&) { return std::vector<std::int64_t>{1, 1, 1}; },
                                          [mul](const SlotsManager::LineCells&, const std::vector<std::int64_t>&) { return mul; });
    }
    // The ids become lines numbered from 1 in the panel. The result is null if the module was not
    // created.
    std::shared_ptr<SlotsLineControl> openLines(const Value& ids) {
        app::Command::createModule("SlotsLineControl");
        auto control = module<SlotsLineControl>("SlotsLineControl");
        if (control) control->initLineView(ids);
        return control;
    }
    // The lines visible now, by index.
    static std::vector<int> shown(const std::shared_ptr<SlotsLineControl>& control) {
        std::vector<int> out;
        auto panel = control->getPanel();
        // Opacity counts as well as the visible flag, because a line that has faded out may still
        // be flagged visible.
        for (int i = 1; i <= static_cast<int>(panel->lineCount()); ++i)
            if (panel->getLine(i)->isVisible() && panel->getLine(i)->getOpacity() > 0) out.push_back(i);
        return out;
    }
    // Clears the flags by hand between two steps and leaves the running actions alone. A line
    // found by shown() afterwards must have been switched on again by the next step, not left over
    // from the last one.
    static void hideAll(const std::shared_ptr<SlotsLineControl>& control) {
        auto panel = control->getPanel();
        for (int i = 1; i <= static_cast<int>(panel->lineCount()); ++i) panel->getLine(i)->setVisible(false);
    }

    // Returns null when the popup refused to open, which the test of the broken layout relies on.
    std::shared_ptr<WinControl> openWin(const Value& argu) {
        app::Command::createModule("WinControl", argu);
        return module<WinControl>("WinControl");
    }
    std::filesystem::path winShot(engine::OffscreenRenderer& renderer, const std::string& file) {
        renderer.draw(*scene);
        const auto dir = std::filesystem::path(SLOTS_RUNTIME_RES_DIR).parent_path().parent_path() / "test_artifacts" / "win";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(renderer.savePng((dir / file).string()));
        return dir / file;
    }

    // Counts Notify_WinControlClose. Tests that open several popups set it back to 0 for each.
    int closes = 0;
    app::Subscription closeEvents;
};

// The expected timeline is two flashes of all lines, one second each, and then one second for each
// line alone. Both machines follow it; they differ in the atlas and in whether a single line is
// cropped.
TEST_F(WinTest, LinesFlashTogetherThenCycleOneBySecondCroppedOrWholeByMachine) {
    struct Case {
        std::int64_t machine;
        bool whole;
        const char* atlas;
    };
    for (const Case& c : {Case{4, false, "lines/linse_35.plist"}, Case{3, true, "lines/linse_45.plist"}}) {
        SCOPED_TRACE(c.machine);
        enter(c.machine);
        winOn(3);
        // The atlas follows from the machine's max_row in dict_machine, not from its id.
        EXPECT_STREQ(SlotsLinePanel::atlasFor(app::ConfigDataCenter::getData("dict_machine", c.machine).getInt("max_row")), c.atlas);
        auto control = openLines(Value::list({1, 2, 3}));
        ASSERT_TRUE(control);
        auto panel = control->getPanel();
        ASSERT_EQ(panel->lineCount(), 3u);
        auto area = panel->getLineArea();
        // The 2 seconds cover the two common flashes and leave out the three single-line seconds
        // that follow.
        EXPECT_DOUBLE_EQ(control->getAllLinesTime(), 2);
        EXPECT_DOUBLE_EQ(control->playAllLinesOnce(), 2);

        frames(12);  // 0.2 s: the first flash of every line
        EXPECT_EQ(shown(control), (std::vector<int>{1, 2, 3}));
        seconds(0.7);
        // This is 0.9 s in, between the two flashes, so the check at 1.2 s proves that the second
        // flash shows the lines itself.
        hideAll(control);
        seconds(0.3);  // 1.2 s: the second flash
        EXPECT_EQ(shown(control), (std::vector<int>{1, 2, 3}));
        seconds(0.7);
        hideAll(control);
        for (int line = 1; line <= 3; ++line) {
            // The clock stands at 1.9 s here, so the first wait is 0.3 s to reach 2.2 s. Whole
            // seconds then land at the same point of each line's turn.
            seconds(line == 1 ? 0.3 : 1.0);  // 2.2 s, 3.2 s, 4.2 s
            EXPECT_EQ(shown(control), (std::vector<int>{line})) << "line " << line;
            if (c.whole) {
                EXPECT_DOUBLE_EQ(area->getContentSize().width, 750);
                EXPECT_DOUBLE_EQ(area->getPositionX(), 570);
            } else {
                // Cut after three cells of 150: the area starts at the fourth reel.
                EXPECT_DOUBLE_EQ(area->getContentSize().width, 300);
                // The full area runs from 195 to 945 around 570. Cutting 3 x 150 = 450 from the
                // left leaves 645 to 945, whose centre is 795.
                EXPECT_DOUBLE_EQ(area->getPositionX(), 795);
                // The line is placed relative to the area, whose left edge moved right by 450.
                // Moving the line back by the same 450 keeps the picture still on the screen: 645
                // + (375 - 450) = 570.
                EXPECT_DOUBLE_EQ(panel->getLine(line)->getPositionX(), 375 - 450);
            }
            hideAll(control);
        }
        // The module must be gone before the next machine, so that openLines() builds a new
        // control for it.
        app::Command::destroyModuleAll();
    }
}

TEST_F(WinTest, CropGeometryFlipAndLineIdsFromTheServer) {
    enter(4);
    // Line 12 flips its picture; 9999 has no dict_line row and is left out.
    auto control = openLines(Value::list({9999, 1, 12}));
    auto panel = control->getPanel();
    ASSERT_EQ(panel->lineCount(), 2u);
    EXPECT_EQ(control->getLineList(), Value::list({1, 12}));
    EXPECT_FALSE(panel->getLine(1)->isFlippedY());
    // The expectation is read from the same table, so the test holds whichever way the row is set.
    EXPECT_EQ(panel->getLine(2)->isFlippedY(),
              app::ConfigDataCenter::getData("dict_line", 12).getInt("is_flip_y") == 1);
    EXPECT_DOUBLE_EQ(panel->getLine(1)->getPositionY(), 450 * 0.5);

    // Winning cell counts as the table gives them, and out of range ones
    // kept to 1..5.
    struct Crop {
        int num;
        double width, x;
    };
    // For 1 to 4 cells the width is 750 - 150 x num, and the centre lies half of that right of the
    // cut: with 4 cells, 195 + 600 + 75 = 870. Five cells leave no width, and the area goes back
    // to its middle at 570. 0 acts as 1 and 9 as 5.
    for (const Crop& c : {Crop{1, 600, 645}, Crop{4, 150, 870}, Crop{5, 0, 570}, Crop{0, 600, 645}, Crop{9, 0, 570}}) {
        panel->showCropLine(1, c.num);
        EXPECT_DOUBLE_EQ(panel->getLineArea()->getContentSize().width, c.width) << c.num;
        EXPECT_DOUBLE_EQ(panel->getLineArea()->getPositionX(), c.x) << c.num;
    }
    panel->showLine(7);  // no such line: nothing happens
    // The last crop left the area at 570. A count of 0 is raised to 1 on this path too, so the
    // first step has to move it to 645.
    winOn(0);
    control->drawLineWithStep();
    frames(2);
    EXPECT_DOUBLE_EQ(panel->getLineArea()->getPositionX(), 645);
}

// Drawn, a line spans the reels (the area 195..945) centred on its row, and a
// crop after three cells leaves only the part over reels 4 and 5.
TEST_F(WinTest, LinesAreDrawnAcrossTheReelsOnTheirRowsAndCropFromTheLeft) {
    engine::OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    addBackdrop();
    enter(4);
    winOn(3);
    auto control = openLines(Value::list({1, 2, 3}));
    auto panel = control->getPanel();
    // The yellow core of a line picture, against the blue backdrop.
    auto lineAt = [&](int x, double worldY) {
        // World y grows upwards and pixel rows grow downwards from the top of a picture 640 high,
        // hence the subtraction.
        const engine::RgbaColor c = renderer.target().pixel(x, static_cast<int>(640 - worldY));
        return c.r > 200 && c.b < 120;
    };
    struct Row {
        int line;
        double y;  // the area's bottom (105) + its height (450) x line_y_offset %
    };
    const Row rows[] = {{1, 105 + 450 * 0.50}, {2, 105 + 450 * 0.83}, {3, 105 + 450 * 0.17}};

    control->playAllLinesOnce();
    seconds(0.4);  // the first flash at full strength
    renderer.draw(*scene);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        const engine::Rect box = panel->getLine(r.line)->getWorldBoundingBox();
        EXPECT_DOUBLE_EQ(box.origin.x, 195);
        EXPECT_DOUBLE_EQ(box.size.width, 750);
        EXPECT_NEAR(box.origin.y + box.size.height / 2, r.y, 1e-9);
        // The samples lie 5 inside the ends at 195 and 945, and the next ones 10 outside them.
        for (int x : {200, 570, 940}) EXPECT_TRUE(lineAt(x, r.y)) << x;
        for (int x : {185, 955}) EXPECT_FALSE(lineAt(x, r.y)) << x;
        // A picture is 40 high, so 25 from its middle is 5 past its edge.
        EXPECT_FALSE(lineAt(570, r.y + 25));
        EXPECT_FALSE(lineAt(570, r.y - 25));
    }

    seconds(2.0);  // 2.4 s: line 1 alone at full strength, cut after three reels of 150
    renderer.draw(*scene);
    // The crop clips the area and leaves the line where it was, so its box still starts at 195
    // although nothing is drawn there.
    EXPECT_DOUBLE_EQ(panel->getLine(1)->getWorldBoundingBox().origin.x, 195);
    // The cut is at 195 + 450 = 645, so 640 must be empty and 650 drawn.
    for (int x : {200, 640}) EXPECT_FALSE(lineAt(x, rows[0].y)) << x;
    for (int x : {650, 940}) EXPECT_TRUE(lineAt(x, rows[0].y)) << x;
}

TEST_F(WinTest, OneRepeatTimerAtATimeStoppedWithTheModule) {
    enter(4);
    winOn(3);
    auto control = openLines(Value::list({1, 2}));
    auto& scheduler = engine::Director::getInstance().getScheduler();
    // Taken once the module is open, so that the difference later is the repeat timer alone.
    const std::size_t before = scheduler.size();
    control->playAllLinesRepeat();
    control->playAllLinesRepeat();
    EXPECT_EQ(scheduler.size(), before + 1);
    // Two lines give a period of 4 s, and repeating does not play at once. At 4.1 s the first play
    // is 0.1 s into its first flash.
    seconds(4.1);  // the first play one period (2 + 1 + 1 s) after the call
    EXPECT_EQ(shown(control), (std::vector<int>{1, 2}));

    // Stopping during the flash cancels the second flash and the cycle.
    control->stopAllLine();
    EXPECT_FALSE(control->isRepeating());
    // Stopping also removes the lines, so initLineView() has to run again before the next play.
    EXPECT_EQ(control->getPanel()->lineCount(), 0u);
    EXPECT_EQ(control->getActionNode()->getNumberOfRunningActions(), 0u);

    control->initLineView(Value::list({1, 2}));
    control->playAllLinesRepeat();
    std::weak_ptr<SlotsLineControl> weak = control;
    // The test's own pointer must go first, or the weak one would still find the control at the
    // end.
    control.reset();
    app::Command::destroyModule("SlotsLineControl");
    EXPECT_EQ(scheduler.size(), before);
    // Longer than two periods of 4 s, so a timer left behind would have fired.
    seconds(10);  // nothing calls the module that is gone
    EXPECT_FALSE(weak.lock());
}

TEST_F(WinTest, EachPopupPlaysItsTimelineAndClosesItselfWithItsEvent) {
    spin().data = Value::record({{"winGold", 1234567}});
    struct Case {
        int type;
        int end;
        double particleStep;
        const char* label;
        bool stars;
    };
    // Timelines run at 60 frames a second: 300 frames last 5 s and 180 last 3 s. The amount comes
    // from the spin's data, as these arguments carry a type and no winGold.
    for (const Case& c : {Case{1, 300, 3.7, "1,234,567", true}, Case{2, 300, 3.8, "1,234,567", false},
                          Case{3, 180, 0, nullptr, false}}) {
        SCOPED_TRACE(c.type);
        closes = 0;
        auto control = openWin(Value::record({{"type", c.type}}));
        ASSERT_TRUE(control);
        auto ani = control->getPanel()->getAnimation();
        ASSERT_TRUE(ani);
        frames(1);
        ASSERT_TRUE(ani->getTimeline());
        EXPECT_EQ(ani->getTimeline()->getEndFrame(), c.end);
        if (c.label) {
            EXPECT_EQ(text("winLabel"), c.label);
            // The two waits straddle the step, 3.6 s and 3.8 s for type 1: the particles are still
            // there before it, and afterwards the burst has replaced them.
            seconds(c.particleStep - 0.1);
            EXPECT_TRUE(ani->getNode("goldParticle1"));
            seconds(0.2);
            EXPECT_FALSE(ani->getNode("goldParticle1"));
            EXPECT_FALSE(ani->getNode("goldParticle2"));
            EXPECT_FALSE(ani->getNode("starParticle"));
            EXPECT_TRUE(stage.find("big_win_burst"));
        } else {
            EXPECT_FALSE(ani->getNode("winLabel"));
        }
        EXPECT_TRUE(isOpen("WinControl"));
        // Waits the whole length again on top of the time already spent, so the popup is past its
        // end whatever the case did before.
        seconds(c.end / 60.0 + 0.1);
        EXPECT_FALSE(isOpen("WinControl"));
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(WinTest, TheCloseButtonClosesOneSecondLater) {
    struct Case {
        int type;
        double openFor;
        bool closingSegment;
    };
    // Five of a Kind tapped 2.5 s in closes at its own last frame (3 s) first.
    for (const Case& c : {Case{1, 1.0, true}, Case{2, 4.0, true}, Case{3, 0.5, false}, Case{3, 2.5, false}}) {
        SCOPED_TRACE(c.type);
        closes = 0;
        auto control = openWin(Value::record({{"type", c.type}, {"winGold", 500}}));
        seconds(c.openFor);
        auto ani = control->getPanel()->getAnimation();
        ASSERT_TRUE(tap("closeBtn"));
        if (c.closingSegment) {
            // For types 1 and 2 the tap jumps to a closing segment of the timeline. Type 3 has no
            // such check.
            EXPECT_EQ(ani->getTimeline()->getStartFrame(), ani->getStartIndex());
        }
        seconds(0.9);
        // Type 3 opened for 2.5 s reaches 3.4 s here and has closed itself. Opened for 0.5 s it is
        // at 1.4 s and still waits for the button's second to pass.
        const bool selfClosed = c.type == 3 && c.openFor + 0.9 >= 3.0;
        EXPECT_EQ(isOpen("WinControl"), !selfClosed);
        seconds(0.2);
        EXPECT_FALSE(isOpen("WinControl"));
        // The event belongs to the popup's own end. A close by the button sends none.
        EXPECT_EQ(closes, selfClosed ? 1 : 0);
        control.reset();
    }
}

TEST_F(WinTest, TheAmountShown) {
    struct Case {
        const char* what;
        std::int64_t machine;
        bool freeSpin, bonus;
        Value argu;
        const char* label;
    };
    // The spin's 2,000 is the fallback. The caller's winGold replaces it on machine 3 or in a
    // bonus spin, and is ignored on a plain spin of machine 4. During free spins the running total
    // of 50,000 is shown instead.
    const Case cases[] = {
        {"the spin's win", 4, false, false, Value::record({{"type", 1}, {"winGold", 9}}), "2,000"},
        {"machine 3's own total", 3, false, false, Value::record({{"type", 1}, {"winGold", 9000}}), "9,000"},
        {"machine 3 without one", 3, false, false, Value::record({{"type", 1}}), "2,000"},
        {"a bonus spin without one", 4, false, true, Value::record({{"type", 2}}), "2,000"},
        {"the bonus game's total", 4, false, true, Value::record({{"type", 2}, {"winGold", 7000}}), "7,000"},
        {"the free-spin total", 4, true, false, Value::record({{"type", 1}, {"winGold", 9}}), "50,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter(c.machine);
        // Spin data outlives the popup, so each case writes all four fields and none carries over
        // from the case before.
        spin().data = Value::record({{"winGold", 2000}});
        spin().hasFreeSpin = c.freeSpin;
        spin().hasBonus = c.bonus;
        spin().freeSpinData.totalGold = 50000;
        ASSERT_TRUE(openWin(c.argu));
        EXPECT_EQ(text("winLabel"), c.label);
        app::Command::destroyModuleAll();
    }
}

TEST_F(WinTest, OnePopupAtATime) {
    ASSERT_TRUE(openWin(Value::record({{"type", 3}})));
    auto first = module<WinControl>("WinControl");
    EXPECT_FALSE(app::Command::createModule("WinControl", Value::record({{"type", 1}})));
    EXPECT_EQ(module<WinControl>("WinControl"), first);
    // Still type 3: the refused call did not pass its arguments to the open popup.
    EXPECT_EQ(first->getPanel()->getType(), 3);
}

TEST_F(WinTest, APopupWhoseLayoutDoesNotLoadLeavesNothingOnTheScreen) {
    std::filesystem::create_directories(tables / "win" / "bigwin");
    // This file is found in place of the built layout, so loading fails inside the popup and not
    // for want of a file.
    std::ofstream(tables / "win" / "bigwin" / "bigwin.csb") << "not a layout";
    EXPECT_FALSE(openWin(Value::record({{"type", 1}})));
    EXPECT_FALSE(isOpen("WinControl"));
    // The background and the panel must both be gone, since the failure comes while the popup is
    // being built.
    EXPECT_FALSE(stage.find("BackGroundPanel"));
    EXPECT_FALSE(stage.find("WinPanel"));
    // The player goes on: another popup opens.
    EXPECT_TRUE(openWin(Value::record({{"type", 3}})));
}

// Checks just that the pictures can be drawn and saved; what they show is for a person to judge.
TEST_F(WinTest, Screenshots) {
    engine::OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    addBackdrop();
    enter(4);
    winOn(3);
    auto control = openLines(Value::list({1, 2, 3, 4, 5}));
    control->playAllLinesOnce();
    seconds(0.4);
    winShot(renderer, "lines_all.png");
    seconds(1.9);  // line 1 alone, cut after three reels
    winShot(renderer, "line_cropped.png");
    app::Command::destroyModuleAll();

    spin().data = Value::record({{"winGold", 1234567}});
    openWin(Value::record({{"type", 1}}));
    // Early enough that no popup has closed itself: the shortest, type 3, ends at 3 s.
    seconds(1.5);
    winShot(renderer, "bigwin.png");
    app::Command::destroyModuleAll();
    openWin(Value::record({{"type", 2}}));
    seconds(1.5);
    winShot(renderer, "megawin.png");
    app::Command::destroyModuleAll();
    openWin(Value::record({{"type", 3}}));
    seconds(1.5);
    winShot(renderer, "five_of_a_kind.png");
}

} // namespace
} // namespace popuptest

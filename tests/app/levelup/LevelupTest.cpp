// The level-up popup and the machine-unlock popup, opened by name as the top
// bar opens them: what the popup shows, its animated scene and close
// button, the follow-ups of one-level and multi-level rises and how they
// stack, and the machines a level unlocks.
#include "app/levelup/PopupFixture.h"

#include "app/game/ui/levelup/control/LevelupControl.h"
#include "app/game/ui/levelup/control/MachineUnlockControl.h"
#include "app/game/ui/levelup/view/LevelupAnimationNode.h"
#include "app/game/ui/levelup/view/LevelupPanel.h"
#include "app/game/ui/levelup/view/MachineUnlockPanel.h"
#include "engine/scene/Sprite.h"

using core::Value;

namespace popuptest {
namespace {

using app::LevelupAnimationNode;
using app::LevelupControl;
using app::LevelupPanel;
using app::MachineUnlockControl;

// Limits 1, 1, 5, 10, 15, 20 as shipped, then two machines past the sixth
// row: 7 open at 25, 8 closed at 30; machine 9 (limit 12) is closed too.
const char* kWideMachineTable =
    "machine_id,icon,recommend,limitLevel,open\n"
    "int,text,int,int,int\n"
    "1,lobby/machine_1.png,0,1,1\n"
    "2,lobby/machine_2.png,0,1,1\n"
    "3,lobby/machine_3.png,0,5,1\n"
    "4,lobby/machine_4.png,0,10,1\n"
    "5,lobby/machine_5.png,0,15,1\n"
    "6,lobby/machine_6.png,1,20,1\n"
    "9,lobby/machine_9.png,0,12,0\n"
    "7,lobby/machine_7.png,0,25,1\n"
    "8,lobby/machine_8.png,0,30,0\n";

// Adds to the popup fixture the steps these tests share: opening the popup by name, reaching its
// animated scene and reading which machines were announced.
class LevelupTest : public PopupFixture {
protected:
    // The control is looked up by name after the call, so a refused popup comes back as null. The
    // argument is either a bare type, as in 1, or a record with type and fromLevel.
    std::shared_ptr<LevelupControl> openLevelup(const Value& argu) {
        app::Command::createModule("LevelupControl", argu);
        return module<LevelupControl>("LevelupControl");
    }
    // Gives null when the control or its panel is missing, so a test can assert once on the
    // result.
    static LevelupAnimationNode::Ptr animation(const std::shared_ptr<LevelupControl>& control) {
        return control && control->getPanel() ? control->getPanel()->getAnimation() : nullptr;
    }
    // With no machine-unlock popup open the list is empty, so comparing with an empty list also
    // means that nothing was announced.
    std::vector<std::int64_t> announced() const {
        auto unlock = module<MachineUnlockControl>("MachineUnlockControl");
        return unlock ? unlock->getMachineIDs() : std::vector<std::int64_t>{};
    }
    // A picture file the sprite loader finds.
    void providePicture(const std::string& name) {
        // The name may contain folders, as in "vip/vip_2.png", and an ofstream does not create
        // them.
        std::filesystem::create_directories((tables / name).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a sprite looks for it. The content is no real image; these tests compare file names
        // only.
        std::ofstream(tables / name) << "picture";
    }
};

TEST_F(LevelupTest, APlayerLevelRiseShowsTheLevelItsRewardTheBetAndTheVipBadge) {
    user().set("level", 4);
    user().set("vipLevel", 2);
    providePicture("vip/vip_vip_2.png");
    auto control = openLevelup(1);
    ASSERT_TRUE(control);
    auto ani = animation(control);
    ASSERT_TRUE(ani);
    EXPECT_TRUE(ani->getNode("levelTxt"));

    EXPECT_EQ(text("levelTxt"), "4");
    EXPECT_EQ(text("rewardGoldTxt"), "4,000");
    // The lobby's promoted machine 6 at level 4: bets 1 to 3, the next step
    // from its lowest is bet 2 (2 a line) over 25 lines.
    EXPECT_EQ(text("betTxt"), "50");
    EXPECT_EQ(text("vipPointsTxt"), "10");
    EXPECT_FALSE(visible("shareButton"));
    auto badge = std::dynamic_pointer_cast<engine::Sprite>(ani->getNode("vipSprite"));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->getFileName(), "vip/vip_vip_2.png");

    // The popup frame below the panel, which has no entrance of its own.
    auto views = control->getViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->getName(), "BackGroundPanel");
    // Full scale straight after opening, unlike the machine-unlock panel, which starts smaller and
    // grows.
    EXPECT_DOUBLE_EQ(views[1]->getScale(), 1.0);
}

TEST_F(LevelupTest, AVipRiseShowsTheVipLevelPictures) {
    user().set("vipLevel", 2);
    providePicture("vip/vip_2.png");
    providePicture("vip/vip_vip_2.png");
    auto ani = animation(openLevelup(2));
    ASSERT_TRUE(ani);
    // The VIP layout has no level text, so this shows that type 2 loaded a different scene from
    // type 1.
    EXPECT_FALSE(ani->getNode("levelTxt"));
    // This local hides the text() helper for the rest of the test.
    auto text = std::dynamic_pointer_cast<engine::Sprite>(ani->getNode("vipTxtSprite"));
    auto badge = std::dynamic_pointer_cast<engine::Sprite>(ani->getNode("vipLevelSprite"));
    ASSERT_TRUE(text && badge);
    EXPECT_EQ(text->getFileName(), "vip/vip_2.png");
    EXPECT_EQ(badge->getFileName(), "vip/vip_vip_2.png");
}

TEST_F(LevelupTest, AnUnknownTypeOpensNothingThatCouldHoldTheScreen) {
    apptest::LogCapture log;
    // Both an unknown number and an empty value must leave no control behind, since one that
    // stayed open without a panel could not be closed by the player.
    EXPECT_FALSE(openLevelup(3));
    EXPECT_FALSE(openLevelup(Value()));
    EXPECT_FALSE(isOpen("LevelupControl"));
    EXPECT_TRUE(log.contains("no level-up popup of type 3"));
}

TEST_F(LevelupTest, TheSceneEntersOnFrames0To240AndClosesOn240To270) {
    auto control = openLevelup(1);
    auto ani = animation(control);
    ASSERT_TRUE(ani);
    auto timeline = ani->getTimeline();
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->getTag(), 100101);
    EXPECT_EQ(timeline->getStartFrame(), 0);
    EXPECT_EQ(timeline->getEndFrame(), 240);
    EXPECT_FALSE(timeline->isLooping());

    seconds(5);  // well past frame 240: it rests there, played once
    EXPECT_EQ(timeline->getCurrentFrame(), 240);
    EXPECT_FALSE(timeline->isPlaying());
    auto content = ani->getNode("content");
    EXPECT_DOUBLE_EQ(content->getScale(), 1.0);
    EXPECT_EQ(content->getOpacity(), 255);

    // The press does not start a new timeline: the same one is sent on to its closing range.
    ASSERT_TRUE(tap("closeBtn"));
    EXPECT_EQ(timeline->getStartFrame(), 240);
    EXPECT_EQ(timeline->getEndFrame(), 270);
    // The 30 closing frames have to be over within 0.6 s. With the 0.5 s waited further down that
    // makes 1.1 s since the press, just past the 1 s delay.
    seconds(0.6);
    EXPECT_EQ(timeline->getCurrentFrame(), 270);
    EXPECT_EQ(content->getOpacity(), 0);
    // Still open: the follow-ups come 1 s after the press.
    EXPECT_TRUE(isOpen("LevelupControl"));
    seconds(0.5);
    EXPECT_FALSE(isOpen("LevelupControl"));
}

TEST_F(LevelupTest, TheAnimatedLayoutsButtonsBindToTheGivenTargetOnly) {
    std::vector<std::string> bound;
    // create() reports each callback the layout asks for as callback name, event type and widget.
    // The lambda joins them into one string, so the comparison below also proves that there is
    // exactly one.
    auto withTarget = LevelupAnimationNode::create(
        LevelupPanel::kLevelLayout,
        [&](const std::string& name, const std::string& type, const engine::Widget::Ptr& widget) {
            bound.push_back(name + ":" + type + ":" + (widget ? widget->getName() : "?"));
        });
    EXPECT_EQ(bound, std::vector<std::string>{"onCloseCallback:Click:closeBtn"});
    // The first lambda appended to the same vector, so it is emptied before the second layout is
    // loaded.
    bound.clear();
    auto vip = LevelupAnimationNode::create(LevelupPanel::kVipLayout,
                                            [&](const std::string& name, const std::string&,
                                                const engine::Widget::Ptr&) { bound.push_back(name); });
    EXPECT_EQ(bound, std::vector<std::string>{"onCloseCallback"});

    // Without a target nothing is bound, not even to the panel made last:
    // its close button, laid over the popup's, does nothing.
    auto control = openLevelup(1);
    ASSERT_TRUE(control);
    auto loose = LevelupAnimationNode::create(LevelupPanel::kLevelLayout);
    loose->setName("loose");
    loose->setPosition(568, 320);
    // The high order puts the loose scene over the popup, and its place at the screen centre lays
    // the two close buttons on each other.
    scene->addChild(loose, 5000);
    seconds(5);
    // The path picks out the loose scene's button, as both scenes contain a "closeBtn".
    ASSERT_TRUE(tap("loose/Layer/content/closeBtn"));
    // Longer than the 1 s between a press and the closing, so a press that had reached the popup
    // would show by now.
    seconds(2);
    EXPECT_TRUE(isOpen("LevelupControl"));
    // Still 240 and not 270: the closing range was not started either.
    EXPECT_EQ(animation(control)->getTimeline()->getEndFrame(), 240);
}

TEST_F(LevelupTest, AnAnimatedLayoutThatDoesNotLoadFailsWithItsName) {
    try {
        LevelupAnimationNode::create("shengji/NoSuchLayer");
        // Reached only when create() returns without throwing.
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        // The message is compared as a whole, so the layout's name has to appear in it as it was
        // passed.
        EXPECT_STREQ(e.what(), "LevelupAnimationNode:createResoueceNode() - load resouce node from file "
                               "\"shengji/NoSuchLayer\" failed");
    }
}

TEST_F(LevelupTest, AThreeLevelRiseAnnouncesTheMachineAndTheRatingStackedUnderIt) {
    user().set("level", 5);
    // From 2 to 5 the levels crossed are 3, 4 and 5; the starting level does not count.
    auto control = openLevelup(Value::record({{"type", 1}, {"fromLevel", 2}}));
    ASSERT_TRUE(control);
    seconds(4.5);
    ASSERT_TRUE(tap("closeBtn"));
    ASSERT_TRUE(tap("closeBtn"));  // a second press within the second changes nothing
    seconds(1.1);
    EXPECT_FALSE(isOpen("LevelupControl"));
    // Level 4 was crossed: the rating; level 5 unlocked machine 3. The
    // machine covers the rating.
    EXPECT_EQ(stacking(), (std::vector<std::string>{"RateUsControl", "MachineUnlockControl"}));
    EXPECT_EQ(announced(), std::vector<std::int64_t>{3});
    EXPECT_EQ(text("levelLabel"), "5");

    // Lets the popup's entrance finish before its button is pressed.
    seconds(1);
    ASSERT_TRUE(tap("okBtn"));  // the machine-unlock popup's, the one on top
    EXPECT_FALSE(isOpen("MachineUnlockControl"));
    EXPECT_TRUE(isOpen("RateUsControl"));
}

TEST_F(LevelupTest, OneMachineUnlockPopupShowsEachMachineOfARiseInTurn) {
    user().set("level", 15);
    auto control = openLevelup(Value::record({{"type", 1}, {"fromLevel", 9}}));
    ASSERT_TRUE(control);
    // Calling onClose directly skips the closing animation and its 1 s delay, so the follow-ups
    // can be checked at once.
    control->onClose(1);
    // The levels crossed are 10 to 15. Machine 4 opens at 10 and machine 5 at 15, and they are
    // listed in that order.
    ASSERT_EQ(announced(), (std::vector<std::int64_t>{4, 5}));
    auto unlock = module<MachineUnlockControl>("MachineUnlockControl");
    EXPECT_EQ(unlock->getMachineID(), 4);
    EXPECT_EQ(unlock->getPanel()->getMachineID(), 4);
    seconds(1);
    // The first OK moves on to the next machine and keeps the same control, which is why the
    // pointer taken above stays in use.
    ASSERT_TRUE(tap("okBtn"));
    ASSERT_TRUE(isOpen("MachineUnlockControl"));
    EXPECT_EQ(unlock->getMachineID(), 5);
    // One panel at a time, over the one frame.
    EXPECT_EQ(unlock->getViews().size(), 2u);
    seconds(1);
    ASSERT_TRUE(tap("okBtn"));
    EXPECT_FALSE(isOpen("MachineUnlockControl"));
    // Level 4 was passed before this rise began, so no rating is asked for.
    EXPECT_FALSE(isOpen("RateUsControl"));
}

TEST_F(LevelupTest, TheFollowUpsCoverEveryLevelCrossed) {
    struct Case {
        const char* what;
        Value argu;
        std::int64_t level;
        bool rateUs;
        std::vector<std::int64_t> machines;
    };
    // A player rise covers the levels above fromLevel up to the current one; crossing 4 asks for a
    // rating and crossing a limit announces its machine. Without a usable fromLevel the rise
    // counts as one level: 7 given at level 5 is read as 4 to 5. Level 1 is the floor, otherwise a
    // rise from 0 would also announce machines 1 and 2. A VIP rise looks at the current level
    // alone for the rating and announces no machine.
    const std::vector<Case> cases = {
        {"one level to 4", 1, 4, true, {}},
        {"3 to 4, said", Value::record({{"type", 1}, {"fromLevel", 3}}), 4, true, {}},
        {"2 to 5", Value::record({{"type", 1}, {"fromLevel", 2}}), 5, true, {3}},
        {"to 5 without the level before: one level", 1, 5, false, {3}},
        {"9 to 15", Value::record({{"type", 1}, {"fromLevel", 9}}), 15, false, {4, 5}},
        {"one level to 6", 1, 6, false, {}},
        {"at level 1", 1, 1, false, {}},
        {"from 0: levels start at 1", Value::record({{"type", 1}, {"fromLevel", 0}}), 5, true, {3}},
        {"a level before that is not below: one level", Value::record({{"type", 1}, {"fromLevel", 7}}), 5,
         false, {3}},
        {"VIP rise at level 4", 2, 4, true, {}},
        {"VIP rise at level 5", 2, 5, false, {}},
        {"VIP rise, fromLevel is not the VIP's", Value::record({{"type", 2}, {"fromLevel", 2}}), 5, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user().set("level", c.level);
        auto control = openLevelup(c.argu);
        ASSERT_TRUE(control);
        control->onClose(control->getType());
        EXPECT_FALSE(isOpen("LevelupControl"));
        EXPECT_EQ(isOpen("RateUsControl"), c.rateUs);
        EXPECT_EQ(announced(), c.machines);
        // Popups left open would show up in the next case's checks, and a second level-up popup is
        // refused while one is open.
        app::Command::destroyModuleAll();
    }
}

TEST_F(LevelupTest, ARiseWhilePopupIsOpenIsFollowedUpAtItsClose) {
    user().set("level", 3);
    auto control = openLevelup(1);  // 2 to 3
    user().set("level", 5);         // the next rise's popup is refused while this one is open
    EXPECT_FALSE(app::Command::createModule("LevelupControl", 1));
    // The starting level, 2, dates from the opening, and the end level, 5, is read at the close.
    // Level 4 therefore counts as crossed, which neither the rise to 3 nor a single step to 5
    // would give.
    control->onClose(1);
    EXPECT_TRUE(isOpen("RateUsControl"));
    EXPECT_EQ(announced(), std::vector<std::int64_t>{3});
}

TEST_F(LevelupTest, TheUnlockedMachinesComeFromTheWholeTableAndOnlyOpenOnes) {
    useTable("dict_machine", kWideMachineTable);
    using L = LevelupControl;
    // No machine has a limit of 0 or less, so there is none to name.
    EXPECT_EQ(L::getCurLimitMachineID(0), std::nullopt);
    // Machines 1 and 2 share limit 1, and the later row wins.
    EXPECT_EQ(L::getCurLimitMachineID(1), 2);
    EXPECT_EQ(L::getCurLimitMachineID(5), 3);
    // No machine opens at exactly 6, so the last one reached, with limit 5, remains the answer.
    EXPECT_EQ(L::getCurLimitMachineID(6), 3);
    EXPECT_EQ(L::getCurLimitMachineID(12), 4);  // 9 is not open
    EXPECT_EQ(L::getCurLimitMachineID(25), 7);  // past the sixth row
    EXPECT_EQ(L::getCurLimitMachineID(40), 7);  // 8 is not open

    // The first level is excluded and the second included: 4 to 5 contains limit 5, while 5 to 6
    // no longer does.
    EXPECT_EQ(L::getUnlockedMachineIDs(4, 5), std::vector<std::int64_t>{3});
    EXPECT_TRUE(L::getUnlockedMachineIDs(5, 6).empty());
    // Only limit 12 lies in this range, and its machine 9 is closed.
    EXPECT_TRUE(L::getUnlockedMachineIDs(11, 12).empty());
    // Machines 1 and 2 drop out because level 1 is the excluded start; 9 and 8 drop out because
    // they are closed.
    EXPECT_EQ(L::getUnlockedMachineIDs(1, 40), (std::vector<std::int64_t>{3, 4, 5, 6, 7}));

    user().set("level", 25);
    // A bare type means one level, here 24 to 25, so of the open machines only number 7 is new.
    openLevelup(1)->onClose(1);
    EXPECT_EQ(announced(), std::vector<std::int64_t>{7});
}

TEST_F(LevelupTest, TheBetIsTheNextStepOnTheMachineInPlayOrThePromotedOne) {
    struct Case {
        const char* what;
        const char* scene;
        std::int64_t entered;  // the machine of the model, 0 for none
        std::int64_t curBet, maxBet, line;
        std::int64_t level;
        // Empty when the next step has no row in the bet table.
        std::optional<std::int64_t> bet;
    };
    // The result is the bet per line times the machine's lines. curBet is a step number, not an
    // amount: from step 3 at level 6 the next is step 4, a bet of 5, so 5 * 20 = 100 in machine 1.
    // At the top step it stays there, and below the range it counts from the lowest. The model's
    // machine is used in its own scene, or in the lobby when it is the promoted one; otherwise the
    // promoted machine is taken from its lowest step, giving 2 * 25 = 50.
    const std::vector<Case> cases = {
        // Machine 6 is the one the lobby promotes (25 lines).
        {"lobby before any machine", "LobbyScene", 0, 0, 0, 20, 4, 2 * 25},
        {"lobby after playing the promoted machine", "LobbyScene", 6, 3, 3, 25, 6, 5 * 25},
        {"lobby after playing another machine", "LobbyScene", 1, 3, 3, 20, 6, 2 * 25},
        // In machine 1 the range is the new level's, recomputed or not.
        {"machine, range not yet recomputed", "MagicWildScene", 1, 3, 3, 20, 6, 5 * 20},
        {"machine, range recomputed", "MagicWildScene", 1, 3, 4, 20, 6, 5 * 20},
        {"machine, at the highest bet", "MagicWildScene", 1, 4, 4, 20, 6, 5 * 20},
        {"machine, below the range", "MagicWildScene", 1, 0, 3, 20, 4, 2 * 20},
        {"a scene that is not the machine's", "HoldWildScene", 1, 3, 3, 20, 6, 2 * 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::Command::setCurScene(scene, c.scene);
        // For 0 the record has no machineID at all, as before a machine is first entered.
        machine().data = c.entered ? Value::record({{"machineID", c.entered}}) : Value::record();
        machine().cur_bet = c.curBet;
        machine().max_bet = c.maxBet;
        machine().options.set("line", c.line);
        EXPECT_EQ(LevelupPanel::getNextBetGold(c.level), c.bet);
    }

    // A step the bet table lacks leaves the layout's text.
    useTable("dict_bet", "bet_id,bet_max\nint,int\n1,1\n2,2\n");
    app::Command::setCurScene(scene, "MagicWildScene");
    machine().data = Value::record({{"machineID", 1}});
    // The next step is 3, but the table above ends at step 2.
    machine().cur_bet = 2;
    EXPECT_EQ(LevelupPanel::getNextBetGold(4), std::nullopt);
    user().set("level", 4);
    openLevelup(1);
    // "-" is the text stored in the layout. The level beside it is still filled in, so a missing
    // bet does not stop the rest of the panel.
    EXPECT_EQ(text("betTxt"), "-");
    EXPECT_EQ(text("levelTxt"), "4");
}

TEST_F(LevelupTest, TheMachineUnlockPopupShowsTheLevelAndTheMachinesArt) {
    user().set("level", 10);
    providePicture("lobby/machine_4.png");
    // A bare id is accepted as well as a list, and this test opens the popup without a level-up
    // before it.
    app::Command::createModule("MachineUnlockControl", 4);
    auto unlock = module<MachineUnlockControl>("MachineUnlockControl");
    ASSERT_TRUE(unlock);
    EXPECT_EQ(text("levelLabel"), "10");
    auto icon = std::dynamic_pointer_cast<engine::Sprite>(unlock->getPanel()->getNode("machineIcon"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getFileName(), "lobby/machine_4.png");
    // It enters with the popup entrance.
    EXPECT_LT(unlock->getPanel()->getScale(), 1.0);
    // Covers the entrance, after which the panel must rest at exactly full scale.
    seconds(1);
    EXPECT_DOUBLE_EQ(unlock->getPanel()->getScale(), 1.0);
    ASSERT_TRUE(tap("okBtn"));
    EXPECT_FALSE(isOpen("MachineUnlockControl"));

    // Nothing to announce: nothing stays open.
    EXPECT_FALSE(app::Command::createModule("MachineUnlockControl", Value::list({"x"})));
    // "x" gives no machine id, so creation fails and no control may stay registered under the
    // name.
    EXPECT_FALSE(isOpen("MachineUnlockControl"));
}

TEST_F(LevelupTest, Screenshots) {
    engine::OffscreenRenderer renderer;  // before the labels, so they measure with its fonts
    ASSERT_TRUE(renderer.ok());
    addBackdrop();
    user().set("level", 5);
    user().set("vipLevel", 1);

    openLevelup(Value::record({{"type", 1}, {"fromLevel", 4}}));
    // Gives the entrance time to play, so the picture does not catch the scene half faded in.
    seconds(4.2);
    screenshot(renderer, "levelup_level.png");
    // The VIP popup below goes by the same control name and would be refused while this one is
    // open.
    app::Command::destroyModuleAll();

    openLevelup(2);
    seconds(4.2);
    screenshot(renderer, "levelup_vip.png");
    app::Command::destroyModuleAll();

    app::Command::createModule("MachineUnlockControl", 3);
    seconds(1);
    screenshot(renderer, "machine_unlock.png");

    // The popup sits in the middle of the screen, over the dimmed lobby.
    const auto& target = renderer.target();
    // Near the corner, outside the popup, so this pixel shows just the dimmed backdrop.
    const engine::RgbaColor corner = target.pixel(10, 10);
    // 150 * 0.3 = 45, well under 100, whereas the undimmed backdrop would fail.
    EXPECT_LT(corner.b, 100);  // 150 dimmed to 30 %
    // The centre has to differ from the dimmed backdrop, which shows that the popup was drawn
    // there.
    EXPECT_NE(target.pixel(568, 320).b, corner.b);
}

} // namespace
} // namespace popuptest

// The daily sign-in popup on a running lobby-like scene with its top bar
// (the gold label the coins fly to and that counts the reward), a recording
// server link the tests answer, and the game's level table.

#include "app/lobby/TopBarFixture.h"

#include "app/ext/number.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/component/CoinsAnimationNode.h"
#include "app/game/ui/daily_bonus/control/DailyBonusControl.h"
#include "app/game/ui/daily_bonus/view/DailyBonusPanel.h"
#include "app/game/util/AnimationUtil.h"
#include "app/game/util/AudioManager.h"

#include <algorithm>
#include <set>

namespace topbartest {
namespace {

using app::DailyBonusControl;
using app::DailyBonusPanel;
using core::Value;

// Fixture that times the popup's answer to a reply. Only run() advances elapsed, so the clock
// stands at 0 until a test first calls it, and updates holds the elapsed time of each user info
// notification. The coins set keeps shared pointers, so a node already removed from the scene
// stays alive and its address cannot be taken by a later one and miscounted.
class DailyBonusTest : public TopBarFixture {
protected:
    void SetUp() override {
        TopBarFixture::SetUp();
        app::ModuleRegistry::add<DailyBonusControl>();
        app::AnimationUtil::setRandomSource([](std::int64_t, std::int64_t hi) { return hi; });  // no start delay
        user().set("level", 1);
        user().set("todaySign", false);
        watch = app::Notify::subscribe(app::EventNames::Notify_UserInfo_Update,
                                       [this](const std::string&, const Value&) { updates.push_back(elapsed); });
    }
    void TearDown() override {
        // The callback captures this and writes to updates, so the subscription ends before the
        // base fixture tears down the scene.
        watch.reset();
        // The random source is static state shared with other tests, so the lambda is taken out
        // again here.
        app::AnimationUtil::setRandomSource({});
        TopBarFixture::TearDown();
    }

    // Opens the popup for a given sign step. The step goes into the user record before the control
    // is created, and the top bar comes first because the coins fly to its label. The entrance is
    // played with seconds() and not run(), so elapsed does not count it.
    std::shared_ptr<DailyBonusControl> open(std::int64_t signStep) {
        user().set("signStep", signStep);
        openTopBar();
        auto control = std::dynamic_pointer_cast<DailyBonusControl>(app::Command::createModule("DailyBonusControl"));
        EXPECT_TRUE(control);
        seconds(1);  // the entrance
        return control;
    }
    static std::shared_ptr<DailyBonusControl> popup() {
        return app::Command::getModuleAs<DailyBonusControl>("DailyBonusControl");
    }
    // Needs an open popup, since the module is dereferenced unchecked. A node that does not exist
    // counts as not shown, just like a hidden one.
    bool shown(const char* stem, int day) const {
        auto n = popup()->getPanel()->dayNode(stem, day);
        return n && n->isVisible();
    }
    std::vector<const testsupport::RecordingLink::Sent*> signs() const { return link->named("user.userSign"); }
    // The reply to sign-in `index` as the server link delivers it: the
    // changes merged, the request's handler, then the reply event.
    void replySigned(std::size_t index, std::int64_t signStep, std::int64_t reward) {
        // The user record changes before link->reply, so the request's handler already sees the
        // new gold, sign flag and step. The event comes last and carries the reward amount.
        user().set("gold", user().gold() + reward);
        user().set("todaySign", 1);
        user().set("signStep", signStep);
        link->reply(index);
        app::Notify::dispatch(DailyBonusControl::kReply, Value::record({{"rewardGold", reward}}));
    }
    // Steps one frame at a time so that coins which live only briefly are still seen. Only direct
    // children of the scene are examined, so a coin node placed inside the popup's panel is not
    // collected.
    void run(double seconds) {
        for (int i = stage.framesFor(seconds); i > 0; --i) {
            frames(1);
            // The frame is added after it has been played, so a notification sent during a frame
            // is stamped with the time at which that frame began.
            elapsed += stage.getDeltaTime();
            for (const auto& child : scene->getChildren()) {
                auto coin = std::dynamic_pointer_cast<app::CoinsAnimationNode>(child);
                if (coin) coins.insert(coin);
            }
        }
    }

    double elapsed = 0;
    std::vector<double> updates;
    std::set<std::shared_ptr<app::CoinsAnimationNode>> coins;
    app::Subscription watch;
};

// Sign steps run on past the first week and wrap every seven: step 8 is day 1 again, 13 is day 6
// and 14 is day 7. Step 0 marks no day at all.
TEST_F(DailyBonusTest, TheCalendarMarksTodayAndTheDaysBefore) {
    struct Case {
        std::int64_t signStep;
        bool signedToday;
        int today;  // 0: none
    } cases[] = {
        {1, false, 1}, {7, false, 7}, {8, false, 1}, {13, false, 6}, {14, false, 7}, {3, true, 3}, {0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signStep);
        user().set("todaySign", c.signedToday);
        open(c.signStep);
        for (int day = 1; day <= 7; ++day) {
            SCOPED_TRACE(day);
            // For step 13, today is 6, so days 1 to 6 take the highlighted look and day 7 the
            // plain one.
            const bool reached = c.today > 0 && day <= c.today;
            EXPECT_EQ(shown("label_day", day), !reached);
            EXPECT_EQ(shown("noCollect_title", day), !reached);
            EXPECT_EQ(shown("label_day_high", day), reached);
            EXPECT_EQ(shown("collect_title", day), reached);
            EXPECT_EQ(shown("collect_frame", day), reached);
            // Days before today are always stamped, today only once signed. Step 3 already signed
            // stamps days 1 to 3, while step 13 unsigned stamps 1 to 5.
            EXPECT_EQ(shown("claimed", day), day < c.today || (day == c.today && c.signedToday));
        }
        // Each case needs a new popup and top bar, because open() builds both again from the
        // changed user record.
        app::Command::destroyModuleAll();
        frames(1);
    }
}

// The day multipliers are 1, 2, 3, 4, 6, 8 and 10, and the text has no thousands separator, so day
// 7 of a base of 100 reads $1000.
TEST_F(DailyBonusTest, TheAmountsGrowOverTheWeekInPlainDigits) {
    EXPECT_EQ(DailyBonusPanel::amountText(100, 1), "$100");
    std::vector<std::string> week;
    for (int day = 1; day <= 7; ++day) week.push_back(DailyBonusPanel::amountText(100, day));
    EXPECT_EQ(week, (std::vector<std::string>{"$100", "$200", "$300", "$400", "$600", "$800", "$1000"}));

    // The level's own daily_bonus, at full size below level 180.
    const std::int64_t base = app::ConfigDataCenter::getData("user_level", Value(1)).getInt("daily_bonus");
    // A missing row or column would give 0 and make the comparison below meaningless, so the test
    // stops here in that case.
    ASSERT_GT(base, 0);
    open(1);
    EXPECT_EQ(stage.textOf("jiangli_coins7"), "$" + std::to_string(base * 10));
    // The two levels sit on either side of the limit: 179 still draws the amounts at full size,
    // 180 is the first to shrink them to 0.8.
    for (const auto& [level, scale] : {std::pair<std::int64_t, double>{179, 1.0}, {180, 0.8}}) {
        app::Command::destroyModuleAll();
        frames(1);
        user().set("level", level);
        open(1);
        for (int day = 1; day <= 7; ++day) {
            EXPECT_DOUBLE_EQ(popup()->getPanel()->dayNode("jiangli_coins", day)->getScale(), scale) << level;
        }
    }
}

// Follows one sign-in along its time line, counted from the reply: the stamp is opaque by 0.8 s
// and settled at 1 s, when the user info update goes out; the exit starts at 1.5 s and the popup
// is gone by 1.85 s. The run() calls add up, so changing one length shifts every check after it.
TEST_F(DailyBonusTest, TheReplyStampsTodayFliesTheCoinsAndCloses) {
    open(8);
    auto panel = popup()->getPanel();
    EXPECT_EQ(panel->getParent()->getTag(), app::UITag::topTag) << "over every module, the top bar too";
    ASSERT_TRUE(stage.tap("collectBtn"));
    ASSERT_EQ(signs().size(), 1u);
    EXPECT_TRUE(signs()[0]->fields.isAbsent() || signs()[0]->fields.empty());
    EXPECT_FALSE(panel->getCollectButton()->isEnabled());
    EXPECT_EQ(popup()->getState(), DailyBonusControl::State::Waiting);
    stage.tap("collectBtn");
    EXPECT_EQ(signs().size(), 1u) << "a second press sends nothing";

    // Drops the sounds of the opening and the taps, so the count below covers only what the reply
    // plays.
    sounds->clear();
    replySigned(0, 8, 500);
    EXPECT_TRUE(user().todaySign());
    auto mark = panel->dayNode("claimed", 1);
    // The stamp is made visible at once but starts fully transparent and at one and a half times
    // its size, so visibility alone does not mean the player can see it yet.
    EXPECT_TRUE(mark->isVisible()) << "day 8 stamps day 1";
    EXPECT_EQ(mark->getOpacity(), 0);
    EXPECT_DOUBLE_EQ(mark->getScale(), 1.5);
    EXPECT_FALSE(shown("claimed", 2));
    const auto ids = sounds->effectIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), app::AudioManager::kFlyCoinsId), 1);
    // The shine is looked up as the last child beside the button, so it must be the newest node
    // there for the cast to succeed.
    auto shine = std::dynamic_pointer_cast<app::CoinsAnimationNode>(panel->getCollectButton()->getParent()->getChildren().back());
    ASSERT_TRUE(shine);
    EXPECT_EQ(shine->getPosition(), panel->getCollectButton()->getPosition() + engine::Vec2(0, 170));

    run(0.8);
    EXPECT_EQ(mark->getOpacity(), 255);
    // Fading in ends before the shrinking is far along: at 0.8 s the stamp is opaque yet still
    // larger than 1.4, and the last 0.2 s bring it down to 1.
    EXPECT_GT(mark->getScale(), 1.4);
    run(0.2);  // 1 s
    EXPECT_DOUBLE_EQ(mark->getScale(), 1.0);
    ASSERT_EQ(updates.size(), 1u);
    // The tolerance is one frame at 60 per second, since the stamp taken in run() can lag by the
    // frame being played.
    EXPECT_NEAR(updates[0], 1.0, 1.0 / 60 + 1e-9);
    EXPECT_DOUBLE_EQ(panel->getScale(), 1.0);
    run(0.55);  // the exit has begun at 1.5 s
    EXPECT_LT(panel->getScale(), 1.0);
    EXPECT_TRUE(popup());
    // Two nodes for each of the six waves make 12. The shine is not among them, as it hangs beside
    // the button and not on the scene.
    EXPECT_EQ(coins.size(), 12u) << "six waves, the last at 1.5 s";
    run(0.3);  // 1.85 s
    EXPECT_FALSE(popup()) << "closed, its frame with it";
    for (const auto& child : app::Command::getUILayerWithTag("", app::UITag::topTag)->getChildren()) {
        EXPECT_FALSE(std::dynamic_pointer_cast<app::BackGroundPanel>(child));
    }
    // Runs well past the closing: the coin count must not grow any more, while the flight and the
    // counting of the gold label outlive the popup and finish.
    run(1.5);
    EXPECT_EQ(coins.size(), 12u);
    EXPECT_EQ(goldText(), app::number::commaSeperate(user().gold())) << "the top bar counted the reward";
}

TEST_F(DailyBonusTest, AFailedSignInGivesThePopupBack) {
    // An error or an unusable answer: the button again, and a way out.
    for (const char* reason : {"error", "refused"}) {
        SCOPED_TRACE(reason);
        // Emptying the list makes the indexes 0 and 1 below refer to the two requests of this
        // round and not to those of the round before.
        link->sent.clear();
        auto control = open(2);
        auto panel = control->getPanel();
        EXPECT_FALSE(stage.find("closeBtn")->isVisible()) << "collecting is the way out";
        ASSERT_TRUE(stage.tap("collectBtn"));
        link->failWith(0, reason);
        EXPECT_TRUE(panel->getCollectButton()->isEnabled());
        EXPECT_EQ(control->getState(), DailyBonusControl::State::Open);
        EXPECT_TRUE(stage.find("closeBtn")->isVisible());
        EXPECT_FALSE(user().todaySign());

        ASSERT_TRUE(stage.tap("collectBtn"));
        EXPECT_EQ(signs().size(), 2u) << "it can be collected again";
        link->failWith(1, reason);
        ASSERT_TRUE(stage.tap("closeBtn"));
        EXPECT_FALSE(popup());
        // Neither failure may announce a change of the user record, in this round or the previous
        // one, since updates is not cleared between them.
        EXPECT_TRUE(updates.empty());
        app::Command::destroyModuleAll();
        frames(1);
    }

    // A lost connection: the popup steps aside for the bad-network dialog.
    link->sent.clear();
    open(2);
    ASSERT_TRUE(stage.tap("collectBtn"));
    link->failWith(0, "connection");
    EXPECT_FALSE(popup());

    // A reply event it did not ask for changes nothing.
    app::Command::destroyModuleAll();
    auto control = open(2);
    // No request is pending, so the control is in Open and not Waiting, and the event must neither
    // stamp the day nor start the closing.
    app::Notify::dispatch(DailyBonusControl::kReply, Value::record());
    EXPECT_EQ(control->getState(), DailyBonusControl::State::Open);
    EXPECT_FALSE(shown("claimed", 2));
    // Three seconds is longer than the 1.85 s a real reply takes to close the popup, so a wrongly
    // started exit would show here.
    run(3);
    EXPECT_TRUE(popup());
}

} // namespace
} // namespace topbartest

// The lobby's hourly bonus on a running lobby-like scene with its top bar
// (whose gold label the coins fly to), a driven server clock, a recording
// server link the tests answer, and stand-ins for the lucky wheel and the
// video reward popup, which it opens by name.

#include "app/lobby/TopBarFixture.h"

#include "app/ext/number.h"
#include "app/framework/command/Command.h"
#include "app/game/component/CoinsAnimationNode.h"
#include "app/game/ui/lobby/control/CollectBonusControl.h"
#include "app/game/ui/lobby/view/CollectBonusPanel.h"
#include "app/game/util/AnimationUtil.h"
#include "app/game/util/AudioManager.h"

#include <algorithm>
#include <set>

namespace topbartest {
namespace {

using app::CollectBonusPanel;
using core::Value;
using Look = CollectBonusPanel::Look;

constexpr double kNow = 1798718400;  // a UTC noon

// elapsed advances in run alone, and the notification times and coin times are read from it. A
// test that checks times therefore steps with run; frames moves the scene without moving this
// clock.
class CollectBonusTest : public TopBarFixture {
protected:
    void SetUp() override {
        TopBarFixture::SetUp();
        app::TimeManager::init();
        app::TimeManager::syncServerTime(kNow);
        app::ModuleRegistry::add<app::CollectBonusControl>();
        // The bonus opens these two screens by name, so a StandInScreen is registered under the
        // path that each name resolves to.
        for (const auto& [folder, name] : kOpened) {
            app::ControlFactory::registerControl<StandInScreen>(app::ResourceManager::controlPath(folder, name));
        }
        app::AnimationUtil::setRandomSource([](std::int64_t, std::int64_t hi) { return hi; });  // no start delay
        setRecord(1, 0, 1, 0);
        // The handlers note when each notification came, not just that it came, so the tests can
        // check both the moment and the count. They capture this and so must be gone before the
        // fixture is.
        watches += app::Notify::subscribe(app::EventNames::Notify_GoldChange,
                                          [this](const std::string&, const Value&) { goldChanges.push_back(elapsed); });
        watches += app::Notify::subscribe(app::EventNames::Notify_HoursReward,
                                          [this](const std::string&, const Value&) { hoursRewards.push_back(elapsed); });
    }
    // The subscriptions go first, so nothing sent while the modules are destroyed reaches the
    // lists. The modules go before their registrations, and the base fixture last, since all of it
    // rests on what that one set up.
    void TearDown() override {
        watches.clear();
        app::AnimationUtil::setRandomSource({});
        app::Command::destroyModuleAll();
        for (const auto& [folder, name] : kOpened) {
            app::ControlFactory::unregisterControl(app::ResourceManager::controlPath(folder, name));
        }
        TopBarFixture::TearDown();
    }

    // One list serves both registering and unregistering, so the two cannot drift apart.
    static constexpr std::pair<const char*, const char*> kOpened[] = {{"luckwheel", "WheelBonusControl"},
                                                                       {"unityads", "UnityAdsControl"}};

    // The player record the widget draws from, the server clock set back
    // to noon; times are seconds from then.
    static void setRecord(std::int64_t step, double nextIn, std::int64_t adsStep, double adsIn) {
        app::TimeManager::syncServerTime(kNow);
        const double now = kNow;
        // Step 5 is the wheel's turn, and a lower step n shows n - 1 dots while its countdown
        // runs. unityAdsStep 6 means the day's videos are used up. A time that is now or past
        // means due.
        user().set("hourRewardStep", step);
        user().set("hourRewardNextTime", static_cast<std::int64_t>(now + nextIn));
        user().set("unityAdsStep", adsStep);
        user().set("unityAdsNextTime", static_cast<std::int64_t>(now + adsIn));
    }

    // The top bar opens first because the coins need its gold label to fly to. One frame is
    // stepped before returning, so a countdown already shows a second less than it was set to.
    std::shared_ptr<CollectBonusPanel> open() {
        openTopBar();
        auto control = app::Command::createModule("CollectBonusControl");
        EXPECT_TRUE(control);
        frames(1);
        return bonus();
    }
    // Null once the control is destroyed. The panel is reached through the control on each call,
    // so no old one is kept here.
    static std::shared_ptr<CollectBonusPanel> bonus() {
        auto control = app::Command::getModuleAs<app::CollectBonusControl>("CollectBonusControl");
        return control ? control->getPanel() : nullptr;
    }
    engine::Node::Ptr node(const char* name) const { return stage.find(name); }
    // Looks at the parents as well: a dot that is switched on inside a hidden group counts as not
    // visible, and so does a node that is missing.
    bool visible(const char* name) const {
        auto n = node(name);
        return n && n->isVisibleInTree();
    }

    // Steps frame by frame, keeping every flying coin that appears.
    void run(double seconds) {
        // The wanted time is turned into whole frames, so events are noted with an accuracy of one
        // frame; the checks on times allow for that.
        for (int i = stage.framesFor(seconds); i > 0; --i) {
            frames(1);
            elapsed += stage.getDeltaTime();
            for (const auto& child : scene->getChildren()) {
                auto coin = std::dynamic_pointer_cast<app::CoinsAnimationNode>(child);
                // insert reports true the first time a coin is seen, so each is noted once however
                // long it flies. The set shares ownership, which keeps a landed coin alive and its
                // address from being reused by a new coin that would then pass for the old one.
                if (coin && coins.insert(coin).second) {
                    coinTimes.push_back(elapsed);
                    coinStarts.push_back(coin->getPosition());
                }
            }
        }
    }
    std::vector<const testsupport::RecordingLink::Sent*> requests() const { return link->named("user.hoursReward"); }
    // The reply to request `index`, its changes merged first as the server link does.
    void replyWith(std::size_t index, std::int64_t step, double nextIn) {
        // The record has to be complete before the reply is delivered, because the widget reads
        // the new step and time from it. The 200 coins make the payout visible in the gold label.
        user().set("gold", user().gold() + 200);
        user().set("hourRewardStep", step);
        // Counted from the present server time and not from kNow, as some of the test's time has
        // usually passed by then.
        user().set("hourRewardNextTime", static_cast<std::int64_t>(app::TimeManager::getServerTime() + nextIn));
        // The index counts everything sent over the link since it was last cleared, not the
        // hoursReward requests alone.
        link->reply(index);
    }
    std::size_t flyCoinSounds() const {
        const auto ids = sounds->effectIds();
        return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), app::AudioManager::kFlyCoinsId));
    }

    double elapsed = 0;
    std::vector<double> goldChanges, hoursRewards, coinTimes;
    std::vector<engine::Vec2> coinStarts;
    std::set<std::shared_ptr<app::CoinsAnimationNode>> coins;
    app::Subscriptions watches;
};

TEST_F(CollectBonusTest, EachLookFollowsThePlayerRecordOnTheServerClock) {
    // Steps 3 and 1 give two dots and none. The countdowns show whole seconds left: one frame into
    // 100 s there are 99.98 s, shown as 00:01:39, and in the same way 3599 s shows 00:59:58.
    struct Case {
        const char* name;
        std::int64_t step;
        double nextIn;
        std::int64_t adsStep;
        double adsIn;
        Look look;
        int dots;             // dots shown in the progress group
        const char* timer;    // the countdown shown one frame in, when one runs
    } cases[] = {
        {"due this very second", 3, 0, 1, 0, Look::Coin, 0, nullptr},
        {"the fifth collection", 5, -30, 1, 0, Look::Wheel, 0, nullptr},
        {"counting, videos used up", 3, 100, 6, 0, Look::Progress, 2, "00:01:39"},
        {"counting, first step", 1, 3599, 6, 0, Look::Progress, 0, "00:59:58"},
        {"counting, a video to watch", 2, 100, 2, 0, Look::Video, 0, nullptr},
        {"counting, the next video later", 2, 100, 2, 30, Look::Video, 0, "00:00:29"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRecord(c.step, c.nextIn, c.adsStep, c.adsIn);
        auto panel = open();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->getLook(), c.look);
        // Checked for every look, not just Progress: the others expect no dot, which holds because
        // the whole group is hidden.
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(visible(("proSp" + std::to_string(i)).c_str()), i <= c.dots) << "dot " << i;
        }
        switch (c.look) {
        case Look::Coin: {
            auto big = panel->getBigCoin();
            ASSERT_TRUE(big);
            EXPECT_FALSE(visible("goldSprite")) << "the big coin plays in its place";
            EXPECT_EQ(big->getPosition(), node("goldSprite")->getPosition());
            // Frames 0 to 120 are the waiting part of the animation; the rise after a collection
            // starts at 120.
            EXPECT_EQ(big->getTimeline()->getEndFrame(), 120);
            EXPECT_FALSE(visible("collectShineSprite"));
            // Each decoration swings 3 either side of where it stands, the
            // left one out to the right first, the right one to the left.
            std::vector<double> left, right;
            // 72 frames are 1.2 s, enough to take in both turning points checked below.
            for (int i = 0; i < 72; ++i) {
                run(1.0 / 60);
                left.push_back(node("leftMoveNode")->getPositionX());
                right.push_back(node("rightMoveNode")->getPositionX());
            }
            for (const auto* xs : {&left, &right}) {
                const auto [lo, hi] = std::minmax_element(xs->begin(), xs->end());
                // Highest less lowest is twice the swing of 3, so neither decoration strays
                // further at any sampled frame.
                EXPECT_NEAR(*hi - *lo, 6, 0.05);
            }
            // Sample i is (i + 2) frames after the drawing: 0.3 s and 0.6 s in.
            EXPECT_NEAR(left.at(16), 62 + 3, 0.05);
            EXPECT_NEAR(right.at(16), 258 - 3, 0.05);
            EXPECT_NEAR(left.at(34), 62 - 3, 0.05);
            EXPECT_NEAR(right.at(34), 258 + 3, 0.05);
            break;
        }
        case Look::Wheel:
            run(2);
            // Two of the eight seconds make a quarter turn. The wheel moves 0.75 degrees a frame,
            // and open has already stepped one, so a tolerance of 1 covers it.
            EXPECT_NEAR(node("luckWheelBtn")->getRotation(), 90, 1) << "360 degrees in 8 s";
            break;
        case Look::Progress:
            EXPECT_FALSE(visible("unityAdsNode"));
            EXPECT_EQ(stage.textOf("bonusTimerLabel"), c.timer);
            break;
        case Look::Video:
            EXPECT_FALSE(visible("progressNode")) << "the slot takes the progress group's place";
            // The slot shows either its countdown or the invitation to watch; exactly one of the
            // two groups may be visible.
            EXPECT_EQ(visible("adsTimerNode"), c.timer != nullptr);
            EXPECT_EQ(visible("adsCollectNode"), c.timer == nullptr);
            if (c.timer) {
                EXPECT_EQ(stage.textOf("unityAdsTimerLabel"), c.timer);
            } else {
                run(0.25);
                EXPECT_TRUE(visible("adsShineAni1"));
                EXPECT_FALSE(visible("adsShineAni2"));
                run(0.5);
                EXPECT_FALSE(visible("adsShineAni1")) << "the two lights blink in turn";
                EXPECT_TRUE(visible("adsShineAni2"));
            }
            break;
        default:
            // A look that no case expects, such as one newly added to the table, fails here and
            // does not slip through unchecked.
            ADD_FAILURE();
        }
        app::Command::destroyModuleAll();
        frames(1);
    }
}

TEST_F(CollectBonusTest, CountdownsEndInTheNextLookWithoutARequest) {
    // The hourly time is 10 s ahead in every case. Behind the video slot that countdown is not
    // seen but still has to end in the coin. at is the second when the countdown under test
    // reaches zero.
    struct Case {
        const char* name;
        std::int64_t step, adsStep;
        double adsIn;
        std::int64_t adsStepAtZero;  // as the video popup may have left it meanwhile
        Look before, after;
        double at;
    } cases[] = {
        {"hourly countdown to the coin", 4, 6, 0, 6, Look::Progress, Look::Coin, 10},
        {"hourly countdown to the wheel", 5, 6, 0, 6, Look::Progress, Look::Wheel, 10},
        {"hourly countdown behind the video slot", 2, 3, 0, 3, Look::Video, Look::Coin, 10},
        {"video countdown to the watch state", 2, 3, 5, 3, Look::Video, Look::Video, 5},
        {"video countdown, videos used up meanwhile", 2, 3, 5, 6, Look::Video, Look::Progress, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRecord(c.step, 10, c.adsStep, c.adsIn);
        auto panel = open();
        EXPECT_EQ(panel->getLook(), c.before);
        // The look is read 0.1 s before the end and again 0.1 s after it, which pins the change to
        // that moment.
        run(c.at - 0.1);
        EXPECT_EQ(panel->getLook(), c.before);
        // Set while the countdown still runs: the look at zero must follow the record as it is
        // then, not as it was when the widget was drawn.
        user().set("unityAdsStep", c.adsStepAtZero);
        run(0.2);
        EXPECT_EQ(panel->getLook(), c.after);
        if (c.after == Look::Video) {
            EXPECT_FALSE(visible("adsTimerNode"));
            EXPECT_TRUE(visible("adsCollectNode"));
        }
        // The change of look is worked out from the record and the clock alone.
        EXPECT_TRUE(link->sent.empty());
        app::Command::destroyModuleAll();
        frames(1);
        // A countdown that outlived its widget would go on calling a panel that has been
        // destroyed.
        EXPECT_EQ(app::TimeManager::countdownCount(), 0u) << "both countdowns go with the widget";
    }
}

TEST_F(CollectBonusTest, RedrawsRestartWhatTheyDrawOnceAndFollowTheAccount) {
    // A video reward redraws while the hourly countdown runs: one countdown,
    // at its normal pace, ending once.
    setRecord(3, 10, 2, 30);
    auto panel = open();
    // One for the hour and one for the next video. The count must stay at two through the redraw
    // below, which shows that old countdowns are replaced and not added to.
    EXPECT_EQ(app::TimeManager::countdownCount(), 2u);
    run(4);
    user().set("unityAdsStep", 3);
    user().set("unityAdsNextTime", static_cast<std::int64_t>(app::TimeManager::getServerTime() + 300));
    app::Notify::dispatch(app::EventNames::Notify_UnityAds_Reward);
    EXPECT_EQ(app::TimeManager::countdownCount(), 2u);
    // Now 9.9 s in. A second hourly countdown left running beside the first would double the pace
    // and use up the 6 s that remained in 3, ending the look too early.
    run(5.9);
    EXPECT_EQ(panel->getLook(), Look::Video);
    run(0.2);
    EXPECT_EQ(panel->getLook(), Look::Coin);

    // Drawn twice in the wheel look, the wheel still turns at 360 degrees per 8 s.
    setRecord(5, 0, 1, 0);
    app::Notify::dispatch(app::EventNames::Notify_HoursReward, Value::record({{"hasReward", true}}));
    app::Notify::dispatch(app::EventNames::Notify_HoursReward, Value::record({{"hasReward", true}}));
    // The turn is measured from here because the wheel may not stand at zero. Four seconds make
    // 180 degrees; two rotations laid over each other would give 360.
    const double turned = node("luckWheelBtn")->getRotation();
    run(4);
    EXPECT_NEAR(node("luckWheelBtn")->getRotation() - turned, 180, 1);

    // No reward: no redraw. An account switch: drawn from the new account.
    setRecord(2, 100, 6, 0);
    app::Notify::dispatch(app::EventNames::Notify_HoursReward, Value::record({{"hasReward", false}}));
    // The record already says otherwise, so the wheel still showing proves that this notification
    // drew nothing.
    EXPECT_EQ(panel->getLook(), Look::Wheel);
    app::Notify::dispatch(app::EventNames::Notify_FBInfo_Update);
    EXPECT_EQ(panel->getLook(), Look::Progress);
    EXPECT_TRUE(visible("proSp1"));
    EXPECT_FALSE(visible("proSp2"));
}

TEST_F(CollectBonusTest, CollectingPaysOutOnItsOwnReply) {
    // With the videos used up, the look after the payout is Progress, where the gained dot can be
    // counted.
    setRecord(3, 0, 6, 0);
    auto panel = open();
    ASSERT_EQ(panel->getLook(), Look::Coin);
    ASSERT_TRUE(stage.tap("smallCoinBtn"));
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_TRUE(testsupport::waitingLockOpen());
    EXPECT_TRUE(visible("collectShineSprite"));
    EXPECT_FALSE(app::Command::isTouchLocked()) << "nothing locks before the reply";
    // The tap's own result does not matter here; what counts is that no second request leaves
    // while the first is unanswered.
    stage.tap("smallCoinBtn");
    EXPECT_EQ(requests().size(), 1u) << "one request per collection";

    const std::string goldBefore = goldText();
    // elapsed is still 0 at this point, so all times below are seconds from the reply.
    replyWith(0, 4, 3600);
    EXPECT_TRUE(app::Command::isTouchLocked());
    auto big = panel->getBigCoin();
    ASSERT_TRUE(big);
    EXPECT_EQ(big->getTimeline()->getStartFrame(), 120) << "the big coin rises";
    EXPECT_EQ(big->getTimeline()->getEndFrame(), 241);

    // Just short of 1.8 s, when the highlight, the big coin and the first wave change over
    // together.
    run(1.75);
    EXPECT_TRUE(coins.empty());
    EXPECT_TRUE(visible("collectShineSprite"));
    run(0.1);  // 1.8 s
    EXPECT_FALSE(visible("collectShineSprite"));
    EXPECT_FALSE(panel->getBigCoin());
    auto shine = panel->getShine();
    ASSERT_TRUE(shine);
    EXPECT_EQ(shine->getParent(), node("goldSprite")->getParent());
    EXPECT_EQ(shine->getPosition(), node("goldSprite")->getPosition() + engine::Vec2(0, 180));
    // At 1.85 s one wave is out; the next is not due until 2.2 s.
    EXPECT_EQ(coins.size(), 2u);
    for (const auto& start : coinStarts) {
        EXPECT_EQ(start, node("goldSprite")->getWorldPosition() + engine::Vec2(0, 60))
            << "from the hidden coin's spot, raised by 60";
    }

    run(1.15);  // 3 s
    EXPECT_EQ(goldChanges.size(), 1u);
    // One frame of tolerance, since an event lands on the first frame at or after its time; the
    // tiny extra absorbs rounding in the summed frame times.
    EXPECT_NEAR(goldChanges.at(0), 3.0, 1.0 / 60 + 1e-9);
    EXPECT_EQ(goldText(), goldBefore) << "the top bar counts from 3 s on";
    EXPECT_TRUE(app::Command::isTouchLocked());
    // 4.95 s in: the coins have all started, yet the widget still shows the old look and has told
    // nobody. Lock, shine and look all change at 5 s.
    run(1.95);
    EXPECT_TRUE(hoursRewards.empty());
    EXPECT_EQ(panel->getLook(), Look::Coin);
    run(0.1);  // 5 s
    EXPECT_EQ(hoursRewards.size(), 1u);
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_FALSE(panel->getShine());
    EXPECT_FALSE(panel->isCollecting());
    EXPECT_EQ(panel->getLook(), Look::Progress) << "drawn again from the reply: one more dot";
    EXPECT_TRUE(visible("proSp3"));
    EXPECT_FALSE(visible("proSp4"));

    run(2);
    EXPECT_EQ(coins.size(), 16u) << "eight waves of two";
    // i / 2 is a whole-number division that gives the wave: coins 0 and 1 are wave 0 at 1.8 s,
    // coins 14 and 15 are wave 7 at 1.8 + 7 x 0.4 = 4.6 s.
    for (std::size_t i = 0; i < coinTimes.size(); ++i) {
        EXPECT_NEAR(coinTimes[i], 1.8 + static_cast<double>(i / 2) * 0.4, 1.0 / 60 + 1e-9) << i;
    }
    EXPECT_EQ(flyCoinSounds(), 0u) << "the hourly flight is silent";
    EXPECT_EQ(goldText(), app::number::commaSeperate(user().gold()));
    // Two seconds after the end neither notification has come a second time.
    EXPECT_EQ(goldChanges.size(), 1u);
    EXPECT_EQ(hoursRewards.size(), 1u);
}

TEST_F(CollectBonusTest, AFailedCollectionLeavesTheCoinCollectableAndRunsNothingLater) {
    for (const char* reason : {"error", "connection", "refused"}) {
        SCOPED_TRACE(reason);
        setRecord(2, 0, 6, 0);
        // Cleared for each reason so that the first request has index 0 again.
        link->sent.clear();
        auto panel = open();
        ASSERT_TRUE(stage.tap("smallCoinBtn"));
        link->failWith(0, reason);
        EXPECT_EQ(panel->getLook(), Look::Coin);
        EXPECT_FALSE(visible("collectShineSprite")) << "the highlight does not stick";
        EXPECT_FALSE(panel->isCollecting());
        EXPECT_FALSE(app::Command::isTouchLocked());

        // A later reply to another request starts nothing.
        app::NetworkDelegate::sendMessage("user.taskDaily");
        // Index 1 is the user.taskDaily message. Its success must not be taken for the answer to
        // the collection that failed.
        link->reply(1);
        // Longer than the 5 s of a whole payout, so anything started by mistake would have shown
        // itself.
        run(6);
        EXPECT_FALSE(app::Command::isTouchLocked());
        EXPECT_TRUE(goldChanges.empty());
        EXPECT_TRUE(hoursRewards.empty());
        EXPECT_TRUE(coins.empty());

        // The coin can be collected again.
        ASSERT_TRUE(stage.tap("smallCoinBtn"));
        EXPECT_EQ(requests().size(), 2u);
        // Index 2, after the failed collection and the daily task. Answering it leaves no request
        // open when the modules go.
        link->failWith(2, reason);
        app::Command::destroyModuleAll();
        frames(1);
    }
}

TEST_F(CollectBonusTest, LeavingTheLobbyDuringAPayoutLetsGoOfTheTouchLock) {
    struct Case {
        const char* name;
        bool replyFirst;
        double leaveAt;
    } cases[] = {
        {"before the reply", false, 0},
        {"before the coins fly", true, 1},
        {"while the coins fly", true, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRecord(2, 0, 6, 0);
        link->sent.clear();
        // Coins of the case before would otherwise count as flying in this one.
        coins.clear();
        open();
        ASSERT_TRUE(stage.tap("smallCoinBtn"));
        if (c.replyFirst) replyWith(0, 3, 3600);
        run(c.leaveAt);
        // At 2.5 s the waves of 1.8 and 2.2 s are out, four coins in all; the next would come at
        // 2.6 s. In the two earlier cases there are none.
        const std::size_t flying = coins.size();
        app::Command::destroyModule("CollectBonusControl");
        EXPECT_FALSE(app::Command::isTouchLocked());
        // The request outlives the widget, so its reply arrives with nobody there to run the
        // payout and later release a lock.
        if (!c.replyFirst) replyWith(0, 3, 3600);
        EXPECT_FALSE(app::Command::isTouchLocked()) << "a reply for a widget that has gone takes no lock";
        run(6);
        EXPECT_FALSE(app::Command::isTouchLocked());
        // Even the latest departure, at 2.5 s, comes before the gold change at 3 s and the end at
        // 5 s, so neither may be sent.
        EXPECT_TRUE(goldChanges.empty());
        EXPECT_TRUE(hoursRewards.empty());
        EXPECT_EQ(coins.size(), flying) << "no wave after the widget went";
        app::Command::destroyModuleAll();
        frames(1);
    }
}

TEST_F(CollectBonusTest, TheFifthCollectionOpensTheWheelOnItsReply) {
    setRecord(5, 0, 1, 0);
    auto panel = open();
    ASSERT_EQ(panel->getLook(), Look::Wheel);
    ASSERT_TRUE(stage.tap("luckWheelBtn"));
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_TRUE(openedNames().empty()) << "not before the reply";

    // A failure opens nothing and leaves the wheel on offer.
    link->failWith(0, "error");
    EXPECT_TRUE(openedNames().empty());
    EXPECT_EQ(panel->getLook(), Look::Wheel);

    ASSERT_TRUE(stage.tap("luckWheelBtn"));
    // Index 1, because the failed try was index 0. The step goes back to 1 and the next hour
    // begins to count.
    replyWith(1, 1, 3600);
    EXPECT_EQ(openedNames(), std::vector<std::string>{"WheelBonusControl"});
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_EQ(panel->getLook(), Look::Wheel) << "kept while the wheel is open";
    app::Notify::dispatch(app::EventNames::Notify_HoursReward, Value::record({{"hasReward", true}}));
    // The record now has step 1 counting and a first video due, which is the Video look.
    EXPECT_EQ(panel->getLook(), Look::Video) << "the wheel closed: drawn again";

    // A wheel that cannot open does not leave its spent step on offer.
    app::Command::destroyModuleAll();
    app::ControlFactory::unregisterControl(app::ResourceManager::controlPath("luckwheel", "WheelBonusControl"));
    // Videos are used up here, so a redraw from the reply shows as Progress and cannot be confused
    // with the wheel.
    setRecord(5, 0, 6, 0);
    panel = open();
    ASSERT_TRUE(stage.tap("luckWheelBtn"));
    // Index 2: the link was not cleared, and the two earlier requests still count.
    replyWith(2, 1, 3600);
    EXPECT_EQ(panel->getLook(), Look::Progress);
}

TEST_F(CollectBonusTest, TheVideoSlotShowsAVideoWhenOneIsReady) {
    setRecord(2, 100, 2, 0);
    auto panel = open();
    ASSERT_EQ(panel->getLook(), Look::Video);

    // The slot asks the platform at each tap. With no video ready the tap gives the highlight and
    // nothing else: no show call and no popup.
    fake->setAdsReady(false);
    ASSERT_TRUE(stage.tap("unityAdsBtn"));
    EXPECT_TRUE(visible("adsShineSprite"));
    EXPECT_EQ(fake->count("UnityAdsIsReady"), 1u);
    EXPECT_EQ(fake->count("UnityAdsShow"), 0u);
    run(0.95);
    EXPECT_TRUE(visible("adsShineSprite"));
    run(0.1);
    EXPECT_FALSE(visible("adsShineSprite")) << "the highlight shows for 1 s";
    EXPECT_TRUE(openedNames().empty());

    fake->setAdsReady(true);
    ASSERT_TRUE(stage.tap("unityAdsBtn"));
    ASSERT_EQ(fake->count("UnityAdsShow"), 1u);
    EXPECT_EQ(fake->callsNamed("UnityAdsShow").at(0).args, Value::list({"rewardedVideo"}));
    // The platform answers on later frames, so the reward popup cannot be expected straight after
    // the tap.
    frames(3);  // the video is watched to its end
    EXPECT_EQ(openedNames(), std::vector<std::string>{"UnityAdsControl"});
}

} // namespace
} // namespace topbartest

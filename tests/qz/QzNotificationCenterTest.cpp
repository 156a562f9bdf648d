/*
 * Checks the queue that carries native events to a single handler. Posting stores an accepted
 * event, and a later frame hands it over in posting order, so the frame numbers in delivered show
 * the delay. Names outside a fixed list are refused at the moment of posting. Some tests put their
 * own handler, or none, in place of the base fixture's to see what happens when it posts, throws
 * or is missing.
 */
#include "QzFixture.h"

#include "engine/scene/Scheduler.h"

#include <stdexcept>

namespace qztest {

using qz::QzNotificationCenter;

class NotificationCenterTest : public QzTest {
protected:
    QzNotificationCenter& center() { return QzNotificationCenter::getInstance(); }
};

TEST_F(NotificationCenterTest, EventsGoOutOnTheFrameAfterTheyArePostedInPostingOrder) {
    // No frame has run yet, so frame 1 already counts as the next one.
    center().post("Notify_Recharge_Success");  // between frames
    EXPECT_TRUE(delivered.empty());

    frames(1);
    ASSERT_EQ(names(), (std::vector<std::string>{"Notify_Recharge_Success"}));
    EXPECT_EQ(delivered[0].frame, 1u);

    // Posted from a timer of frame 2: not in frame 2, in frame 3.
    std::uint64_t postedIn = 0;
    // With a delay of 0 the timer is due in the very next frame, so the post happens while frame 2
    // is running; postedIn confirms that.
    director().getScheduler().scheduleOnce(
        [&] {
            postedIn = director().getTotalFrames();
            center().post("Notify_Avatar_Complete");
        },
        0.0);
    frames(1);
    EXPECT_EQ(postedIn, 2u);
    EXPECT_EQ(delivered.size(), 1u) << "an event posted in frame 2 went out in frame 2";
    frames(1);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].name, "Notify_Avatar_Complete");
    EXPECT_EQ(delivered[1].frame, 3u);

    for (const char* n : {"Notify_Download_Progress", "Notify_Download_Error", "Notify_Download_Success"}) {
        center().post(n);
    }
    frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Notify_Recharge_Success", "Notify_Avatar_Complete",
                                                 "Notify_Download_Progress", "Notify_Download_Error",
                                                 "Notify_Download_Success"}));
}

TEST_F(NotificationCenterTest, AnEventPostedByTheHandlerWaitsForTheNextFrame) {
    center().setCallBackHandler([this](const std::string& name, const core::Value& data) {
        delivered.push_back({name, data, director().getTotalFrames()});
        // Delivery must not pick up what the handler adds meanwhile, or a handler that posts on
        // each call would keep one frame going for ever.
        if (name == "Notify_Login_Platform") center().post("Notify_Fetch_Self_FbInfo");
    });
    center().post("Notify_Login_Platform");
    frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Notify_Login_Platform"}));
    frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Notify_Login_Platform", "Notify_Fetch_Self_FbInfo"}));
}

TEST_F(NotificationCenterTest, OnlyNativeNamesAreForwarded) {
    // The match is exact: "notify_login_platform" differs from a native name in case alone and is
    // still dropped. The caller learns of it through the false result as well as the log.
    for (const char* name : {"user.orderQueryResp", "user.loginResp", "EVENT_RECEIVE", "Notify_UserInfo_Update",
                             "Notify_Purchase_Success", "notify_login_platform", ""}) {
        logs.clear();
        EXPECT_FALSE(center().post(name, core::Value::record({{"errcode", 0}}))) << name;
        EXPECT_TRUE(logged("dropped")) << name;
    }
    for (std::string_view name : QzNotificationCenter::nativeEvents()) {
        EXPECT_TRUE(center().post(std::string(name))) << name;
    }
    frames(1);
    ASSERT_EQ(delivered.size(), QzNotificationCenter::nativeEvents().size());
    // The first event out is the first name of the list, which holds because the loop posts in
    // list order and one frame delivers them all.
    EXPECT_EQ(delivered[0].name, "APP_ENTER_BACKGROUND_EVENT");
}

TEST_F(NotificationCenterTest, DataIsTheStateAtPostingAndAFailingHandlerStopsNothing) {
    core::Value data = core::Value::record({{"fb_id", "7"}, {"friends", core::Value::list({1, 2})}});
    center().post("Notify_Fetch_Self_FbInfo", data);
    // Both the record and the list inside it are changed after posting. The event must still show
    // "7" and two friends, so a copy of the outer record alone would not be enough.
    data.set("fb_id", "changed");
    data.get("friends").push(3);

    int calls = 0;
    // Set after the first post and yet called for it, since the handler is chosen at delivery. The
    // second of the three events throws; the centre logs the message and goes on, so calls reaches
    // 3 while delivered holds two.
    center().setCallBackHandler([&](const std::string& name, const core::Value& d) {
        ++calls;
        if (name == "Notify_FBLogin_Failed") throw std::runtime_error("listener broke");
        delivered.push_back({name, d, 0});
    });
    center().post("Notify_FBLogin_Failed");
    center().post("Notify_Avatar_Complete");
    frames(1);
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(names(), (std::vector<std::string>{"Notify_Fetch_Self_FbInfo", "Notify_Avatar_Complete"}));
    EXPECT_EQ(delivered[0].data.getString("fb_id"), "7");
    EXPECT_EQ(delivered[0].data.get("friends").size(), 2u);
    EXPECT_TRUE(logged("listener broke"));
}

TEST_F(NotificationCenterTest, WithoutAHandlerDueEventsAreLoggedAndDropped) {
    center().setCallBackHandler({});
    center().post("Notify_Unity_Ads");
    frames(1);
    EXPECT_TRUE(logged("no handler"));
    // The event is gone for good: it does not stay in the queue for a handler that might be set
    // later.
    EXPECT_EQ(center().pending(), 0u);
}

TEST_F(NotificationCenterTest, BackgroundAndForegroundAreEachAnnouncedOnce) {
    // A call counts only when it changes sides. These five calls make two changes, and three
    // events come out because the return to the foreground raises two.
    qz::AppLifecycle::enterForeground();  // not in the background: nothing
    qz::AppLifecycle::enterBackground();
    qz::AppLifecycle::enterBackground();
    qz::AppLifecycle::enterForeground();
    qz::AppLifecycle::enterForeground();
    frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"APP_ENTER_BACKGROUND_EVENT", "APP_ENTER_FOREGROUND_EVENT",
                                                 "Notify_EnterForeground_Event"}));
}

}  // namespace qztest

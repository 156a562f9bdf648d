/*
 * Fixes the rules of the event bus: who is called, in what order, and what happens when listeners
 * add, remove, dispatch or throw while a dispatch is running. Most tests build their own bus and
 * let listeners write labels into a shared list, so one comparison proves both the calls and their
 * order. The Notify tests work on the process-wide bus instead, which has to be reset around each
 * of them. They also cover the native entry, where an event name is checked by a gate before it
 * reaches the bus.
 */
#include "LogCapture.h"

#include "app/base/EventNames.h"
#include "app/base/NotifyMessage.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/util/NativeEventGate.h"
#include "app/game/util/Notify.h"

#include "qz/QzNotificationCenter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using app::NotificationCenter;
using app::Notify;
using apptest::LogCapture;
using core::Value;

namespace {

// A listener that writes its label into a shared call record.
NotificationCenter::Listener recorder(std::vector<std::string>& calls, std::string label) {
    // The label is copied because the parameter is gone once this returns. The call list is held
    // by reference, so it must live as long as events are dispatched to the listener.
    return [&calls, label](const std::string&, const Value&) { calls.push_back(label); };
}

} // namespace

TEST(NotificationCenter, CallsEveryListenerOnceInRegistrationOrderWithTheSameData) {
    NotificationCenter bus;
    std::vector<std::string> calls;
    std::vector<Value> seen;
    for (const char* label : {"a", "b", "c"}) {
        // The label is captured by value: the loop variable ends with each pass, and a reference
        // to it would dangle by the time of the dispatch.
        bus.on("Notify_Reel_Stop", [&, label](const std::string& name, const Value& data) {
            calls.push_back(std::string(label) + ":" + name + ":" + std::to_string(data.getInt("id")));
            seen.push_back(data);
        });
    }
    bus.on("Notify_Spin_Stop", recorder(calls, "other"));

    Value data = Value::record({{"id", 3}});
    bus.dispatchEvent("Notify_Reel_Stop", data);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Notify_Reel_Stop:3", "b:Notify_Reel_Stop:3",
                                               "c:Notify_Reel_Stop:3"}));
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& v : seen) {
        // Identity is checked, not equal content. Listeners therefore share one record, and a
        // change made by one is seen by the next and by the sender.
        EXPECT_TRUE(v.sameAs(data)) << "every listener gets the sender's record, not a copy";
    }
}

TEST(NotificationCenter, OrderHoldsPastNineHandles) {
    // Handle texts sort "10" before "2"; the call order must not.
    NotificationCenter bus;
    std::vector<std::string> calls;
    // Twelve listeners are enough to tell the two orders apart: sorted as text, the handles would
    // run "1", "10", "11", "12", "2".
    for (int i = 1; i <= 12; ++i) {
        bus.on("e", recorder(calls, std::to_string(i)));
    }
    bus.dispatchEvent("e");
    ASSERT_EQ(calls.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(calls[static_cast<std::size_t>(i)], std::to_string(i + 1));
    }
}

TEST(NotificationCenter, HandlesCountUpAndAreNeverReused) {
    NotificationCenter bus;
    std::vector<std::string> calls;
    // One counter serves every event name and both ways of registering, and the handle is its
    // value as text.
    EXPECT_EQ(bus.on("a", recorder(calls, "1")), "1");
    EXPECT_EQ(bus.addEventListener("b", recorder(calls, "2")), "2");
    EXPECT_EQ(bus.on("a", recorder(calls, "3")), "3");
    bus.removeEventListener("2");
    // Handle "2" was freed just above, yet the next one is "4". A stale handle kept by some owner
    // can therefore never remove a later listener.
    EXPECT_EQ(bus.on("b", recorder(calls, "4")), "4");
    // Removing something unknown does nothing, whether by handle, tag or name, so clean-up code
    // may run twice.
    bus.removeEventListener("2"); // already gone
    bus.removeEventListener("x");
    bus.removeEventListener("");
    bus.removeEventListenersByTag("nobody");
    bus.removeEventListenersByEvent("never");
    bus.dispatchEvent("a");
    bus.dispatchEvent("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "3", "4"}));
}

TEST(NotificationCenter, InvalidNamesAndListenersAreRefused) {
    NotificationCenter bus;
    try {
        bus.on("", [](const std::string&, const Value&) {});
        FAIL() << "an empty name must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "NotificationCenter:addEventListener() - invalid eventName");
    }
    // An empty std::function is refused at registration; calling it later would throw
    // std::bad_function_call in the middle of a dispatch.
    EXPECT_THROW(bus.on("e", NotificationCenter::Listener{}), std::invalid_argument);
    EXPECT_FALSE(bus.hasEventListener("e"));
    EXPECT_EQ(bus.on("e", [](const std::string&, const Value&) {}), "1") << "refusals use no handle";

    LogCapture log;
    // Unlike a bad registration, a dispatch without a usable text name does not throw. It writes
    // one log line and calls no one.
    bus.dispatchEvent(Value::record({{"name", 5}}));
    bus.dispatchEvent(Value());
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(NotificationCenter, DispatchOfAnEventRecord) {
    NotificationCenter bus;
    Value got;
    bus.on("Notify_Fly_Coins", [&](const std::string&, const Value& data) { got = data; });
    // The one-argument form unpacks the record: "name" picks the listeners and "data" is what they
    // receive, not the whole record.
    bus.dispatchEvent(
        Value::record({{"name", "Notify_Fly_Coins"}, {"data", Value::record({{"gold", 500}})}}));
    EXPECT_EQ(got.getInt("gold"), 500);
    bus.dispatchEvent("nobody listens", 1); // nothing happens, nobody is told
}

TEST(NotificationCenter, AListenerRemovedBeforeItsTurnIsNotCalled) {
    NotificationCenter bus;
    std::vector<std::string> calls;
    // The shop closes the offer popup from inside the purchase event.
    bus.on(
        "Notify_Purchase_Success",
        [&](const std::string&, const Value&) {
            calls.push_back("shop");
            // The ad listener is next in line at this moment. The dispatch has to check that a
            // listener is still registered right before calling it, not just when it starts.
            bus.removeEventListenersByTag("AdControl");
        },
        "ShopControl");
    bus.on("Notify_Purchase_Success", recorder(calls, "ad"), "AdControl");
    // No tag is given, so the removal by tag above must leave this one in place, and the order of
    // the remaining listeners holds.
    bus.on("Notify_Purchase_Success", recorder(calls, "byHandle"));
    bus.on("Notify_Purchase_Success", [&](const std::string&, const Value&) { calls.push_back("last"); });
    bus.dispatchEvent("Notify_Purchase_Success");
    EXPECT_EQ(calls, (std::vector<std::string>{"shop", "byHandle", "last"}));

    // Removal by handle from inside, a listener removing itself among them.
    calls.clear();
    // Declared ahead of the registration because the listener needs its own handle, which exists
    // only once on() has returned. The lambda reads it by reference at call time.
    std::string self;
    NotificationCenter other;
    self = other.on("e", [&](const std::string&, const Value&) {
        calls.push_back("self");
        // The listener is removed while its own function is still running, so that function must
        // stay alive until it returns.
        other.removeEventListener(self);
    });
    // This bus has its own counter, so the three registrations get "1", "2" and "3", and "3" is
    // the recorder that follows.
    other.on("e", [&](const std::string&, const Value&) { other.removeEventListener("3"); });
    other.on("e", recorder(calls, "third"));
    other.dispatchEvent("e");
    other.dispatchEvent("e");
    // In the first dispatch "self" runs and leaves, then the second listener removes the third.
    // The second dispatch finds just the silent remover, so nothing is added to the list.
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
}

TEST(NotificationCenter, RemovingTheNameOrEverythingDuringADispatchStopsTheRest) {
    NotificationCenter bus;
    std::vector<std::string> calls;
    bus.on("e", [&](const std::string&, const Value&) {
        calls.push_back("first");
        bus.removeEventListenersByEvent("e");
        // Removing by name also took out the running listener itself, so this registration happens
        // once and "new" is alone under "e" afterwards.
        bus.on("e", recorder(calls, "new")); // registered anew: waits for the next dispatch
    });
    bus.on("e", recorder(calls, "removed"));
    bus.dispatchEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    bus.dispatchEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "new"}));

    calls.clear();
    bus.on("f", [&](const std::string&, const Value&) {
        calls.push_back("f1");
        // Clears every name, not just the one being dispatched: "new" is still registered under
        // "e" at this point, and the last check sees it gone.
        bus.removeAllEventListeners();
    });
    bus.on("f", recorder(calls, "f2"));
    bus.dispatchEvent("f");
    EXPECT_EQ(calls, (std::vector<std::string>{"f1"}));
    EXPECT_FALSE(bus.hasEventListener("e"));
}

TEST(NotificationCenter, AListenerAddedDuringADispatchWaitsForTheNextOne) {
    NotificationCenter bus;
    std::vector<std::string> calls;
    int opened = 0;
    // A purchase listener opens a new offer popup, which registers for the
    // same event: the purchase under way is not handed to it.
    bus.on("Notify_Purchase_Success", [&](const std::string&, const Value&) {
        calls.push_back("offer");
        // The counter lets just the first call register a popup. Without it each dispatch would
        // add another listener and the second list would not show the rule clearly.
        if (opened++ == 0) {
            bus.on("Notify_Purchase_Success", recorder(calls, "new offer"), "AdControl");
        }
    });
    bus.dispatchEvent("Notify_Purchase_Success");
    EXPECT_EQ(calls, (std::vector<std::string>{"offer"}));
    bus.dispatchEvent("Notify_Purchase_Success");
    EXPECT_EQ(calls, (std::vector<std::string>{"offer", "offer", "new offer"}));
}

TEST(NotificationCenter, NestedDispatchRunsToItsEndFirstAndKeepsTheRulesAtDepth) {
    NotificationCenter bus;
    std::vector<std::string> calls;
    bus.on("EVENT_RECEIVE", [&](const std::string&, const Value& envelope) {
        calls.push_back("receive:begin");
        // The event name comes from the envelope, so one incoming message turns into a second
        // event, and that one's listener sends a third. Each dispatch finishes before the line
        // after it runs, which the begin and end labels make visible.
        bus.dispatchEvent(envelope.getString("respProto"), envelope.get("respData"));
        calls.push_back("receive:end");
    });
    bus.on("user.orderQueryResp", [&](const std::string&, const Value& reply) {
        calls.push_back("order:" + reply.getString("orderId"));
        bus.dispatchEvent("Notify_Purchase_Success", reply);
        calls.push_back("order:end");
    });
    bus.on("Notify_Purchase_Success", [&](const std::string&, const Value&) {
        calls.push_back("purchase");
        // Called three dispatches deep, this must reach both the purchase dispatch now running and
        // the EVENT_RECEIVE dispatch still waiting outside. Each level has to look at the live
        // registrations, not at a list fixed when it began.
        bus.removeEventListenersByTag("late"); // removes the outer event's later listener
    });
    bus.on("EVENT_RECEIVE", recorder(calls, "late receive"), "late");
    bus.on("Notify_Purchase_Success", recorder(calls, "late purchase"), "late");

    bus.dispatchEvent("EVENT_RECEIVE", Value::record({{"respProto", "user.orderQueryResp"},
                                                      {"respData", Value::record({{"orderId", "o-1"}})}}));
    // Neither "late" listener appears, although both were registered when their dispatch started.
    EXPECT_EQ(calls, (std::vector<std::string>{"receive:begin", "order:o-1", "purchase", "order:end",
                                               "receive:end"}));
}

TEST(NotificationCenter, ASameEventDispatchedFromInsideReachesEveryoneAgain) {
    NotificationCenter bus;
    std::vector<std::string> calls;
    int depth = 0;
    bus.on("e", [&](const std::string&, const Value& d) {
        calls.push_back("a" + std::to_string(d.asInt()));
        // Stops the recursion after one level: the first call sees 0 and dispatches again, the
        // inner call sees 1 and does not.
        if (depth++ == 0) {
            bus.dispatchEvent("e", 2);
        }
    });
    bus.on("e",
           [&](const std::string&, const Value& d) { calls.push_back("b" + std::to_string(d.asInt())); });
    bus.dispatchEvent("e", 1);
    // The inner event passes both listeners before the outer one goes on to its second, so b2
    // comes before b1, and the outer payload is still 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(NotificationCenter, RemovalByTagCoversEveryNameAndEveryInstance) {
    NotificationCenter bus;
    std::vector<std::string> calls;
    // Two machine tiles share their class name as the tag.
    bus.on("Notify_Download_Progress", recorder(calls, "tile1"), "MachineCellNode");
    bus.on("Notify_Download_Progress", recorder(calls, "tile2"), "MachineCellNode");
    bus.on("Notify_Download_Success", recorder(calls, "tile1 done"), "MachineCellNode");
    bus.on("Notify_Download_Progress", recorder(calls, "bar"), "TopBarControl");
    bus.on("Notify_Download_Progress", recorder(calls, "untagged"));
    // A tag stands for a class, not an object: closing one tile this way also silences the other,
    // across both event names. An owner that wants to remove just its own listener has to keep the
    // handle.
    bus.removeEventListenersByTag("MachineCellNode");
    bus.dispatchEvent("Notify_Download_Progress", 50);
    bus.dispatchEvent("Notify_Download_Success");
    EXPECT_EQ(calls, (std::vector<std::string>{"bar", "untagged"}));
    // Once the last listener of a name is gone, the name counts as having none.
    EXPECT_FALSE(bus.hasEventListener("Notify_Download_Success"));
    EXPECT_TRUE(bus.hasEventListener("Notify_Download_Progress"));

    // Listeners registered without a tag share the empty one, so this call removes "untagged" and
    // leaves "bar".
    bus.removeEventListenersByTag(""); // the default tag is a tag like any other
    calls.clear();
    bus.dispatchEvent("Notify_Download_Progress", 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"bar"}));
}

TEST(NotificationCenter, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    NotificationCenter bus;
    std::vector<std::string> calls;
    LogCapture log;
    bus.on("e", [](const std::string&, const Value&) { throw std::runtime_error("boom"); });
    // An int has no what() and does not derive from std::exception, so catching that type alone
    // would let this one escape to the sender.
    bus.on("e", [](const std::string&, const Value&) { throw 42; });
    bus.on("e", recorder(calls, "after"));
    EXPECT_NO_THROW(bus.dispatchEvent("e"));
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    // One line for each failed listener, and the text of a standard exception is kept in it.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].level, core::LogLevel::Error);
    EXPECT_TRUE(log.contains("boom"));
}

TEST(NotificationCenter, ResetDuringADispatchReachesNoOneRegisteredAfterIt) {
    NotificationCenter bus;
    std::vector<std::string> calls;
    bus.on("e", [&](const std::string&, const Value&) {
        bus.reset();
        bus.on("e", recorder(calls, "new 1"));
        // The reset starts the count again, so this listener gets the handle that the running
        // dispatch was about to look up. Comparing handles alone would call "new 2" in place of
        // "old 2".
        bus.on("e", recorder(calls, "new 2")); // handle "2", as the old second listener had
    });
    bus.on("e", recorder(calls, "old 2"));
    bus.dispatchEvent("e");
    // The first listener records nothing itself, so any entry here would be a call that should not
    // have happened.
    EXPECT_TRUE(calls.empty());
}

TEST(NotificationCenter, DumpListsNamesHandlesAndTags) {
    NotificationCenter bus;
    bus.on(
        "Notify_Spin_Stop", [](const std::string&, const Value&) {}, "SlotsAudioManager");
    LogCapture log;
    bus.dumpAllEventListeners();
    EXPECT_TRUE(log.contains("Notify_Spin_Stop"));
    EXPECT_TRUE(log.contains("handle: 1, tag: \"SlotsAudioManager\""));
}

// getInstance() returns one bus for the whole process. The reset clears listeners and the handle
// count, so a test can expect its first handle to be "1" and leaves no lambda behind that refers
// to its locals.
class NotifyTest : public ::testing::Test {
protected:
    void SetUp() override { NotificationCenter::getInstance().reset(); }
    void TearDown() override { NotificationCenter::getInstance().reset(); }
};

TEST_F(NotifyTest, TheFacadeWorksOnTheProcessBus) {
    std::vector<std::string> calls;
    EXPECT_EQ(Notify::addListener("Notify_UserInfo_Update", recorder(calls, "top"), "TopBarControl"), "1");
    std::string h = Notify::addListener("Notify_UserInfo_Update", recorder(calls, "h"));
    Notify::addListener("Notify_GoldChange", recorder(calls, "gold"), "TopBarControl");
    Notify::dispatch("Notify_UserInfo_Update");
    Notify::removeListener(h);
    Notify::dispatch("Notify_UserInfo_Update", Value::record({{"dropWinGold", 10}}));
    Notify::removeListenerWithTag("TopBarControl");
    Notify::dispatch("Notify_UserInfo_Update");
    Notify::dispatch("Notify_GoldChange");
    // The first dispatch reaches "top" and "h", the second just "top" since "h" was removed by
    // handle. After the removal by tag neither name has a listener, so "gold" never shows.
    EXPECT_EQ(calls, (std::vector<std::string>{"top", "h", "top"}));

    Notify::addListener("a", recorder(calls, "a"));
    Notify::addListener("b", recorder(calls, "b"));
    Notify::removeListenerWithName("a");
    Notify::dispatch("a");
    Notify::dispatch("b");
    Notify::removeAllListener();
    Notify::dispatch("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"top", "h", "top", "b"}));
    EXPECT_THROW(Notify::addListener("", recorder(calls, "x")), std::invalid_argument);
}

TEST_F(NotifyTest, OnlyNativeEventsPassTheNativeEntry) {
    Notify::NativeHandler installed;
    int installs = 0;
    // Takes the place of the platform's function for installing a handler: it keeps the handler so
    // that the test can call it as native code would.
    auto setCallBackHandler = [&](Notify::NativeHandler h) {
        installed = std::move(h);
        ++installs;
    };
    Notify::init(setCallBackHandler);
    Notify::init(setCallBackHandler); // a second start installs the same entry
    EXPECT_EQ(installs, 2);
    ASSERT_TRUE(installed);

    std::vector<std::string> calls;
    Value got;
    Notify::addListener("Notify_Login_Platform", [&](const std::string& name, const Value& d) {
        calls.push_back(name);
        got = d;
    });
    Notify::addListener("Notify_Download_Progress", recorder(calls, "progress"));
    // The names to be refused have listeners too. Without them, a missing call would prove nothing
    // about the gate.
    Notify::addListener("user.orderQueryResp", recorder(calls, "order reply"));
    Notify::addListener("Notify_Purchase_Success", recorder(calls, "purchase"));
    Notify::addListener("MsgEvent_EnterModule", recorder(calls, "enter"));

    LogCapture log;
    installed("Notify_Login_Platform",
              Value::record({{"zrsso", "S"}, {"zrperson", "P"}, {"uid", "u1"}, {"type", 1}}));
    installed("Notify_Download_Progress", 40);
    // A native layer cannot pass for the server or the framework.
    installed("user.orderQueryResp", Value::record({{"orderId", "forged"}}));
    installed("Notify_Purchase_Success", Value());
    installed("MsgEvent_EnterModule", Value());
    // The name holds a line break and is 114 characters long, to check that a refused name is
    // logged on one line and the line stays under 200 characters.
    installed(std::string("evil\nfake line") + std::string(100, 'x'), Value());

    EXPECT_EQ(calls, (std::vector<std::string>{"Notify_Login_Platform", "progress"}));
    EXPECT_EQ(got.getString("uid"), "u1");
    // Four names were refused, with one error line for each, and the two accepted ones log
    // nothing.
    ASSERT_EQ(log.lines.size(), 4u);
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.level, core::LogLevel::Error);
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << "a name from outside cannot forge a log line";
    }
    EXPECT_TRUE(log.contains("user.orderQueryResp"));
    EXPECT_LT(log.lines[3].text.size(), 200u);

    // The gate has to know every event that the native side lists. A name added there but not to
    // the gate fails here instead of being dropped at run time.
    for (auto name : qz::QzNotificationCenter::nativeEvents()) {
        EXPECT_TRUE(app::NativeEventGate::isNativeEvent(name)) << name;
    }
    EXPECT_FALSE(app::NativeEventGate::isNativeEvent("EVENT_RECEIVE"));
    EXPECT_FALSE(app::NativeEventGate::isNativeEvent("Notify_Spin_Stop"));
}

TEST(EventNamesTest, ConstantsAreTheirOwnNames) {
    EXPECT_STREQ(app::NotifyMessage::Notify_Spin_Stop, "Notify_Spin_Stop");
    EXPECT_STREQ(app::NotifyMessage::Notify_Reel_SpeedUp, "Notify_Reel_SpeedUp");
    EXPECT_STREQ(app::NotifyMessage::Notify_Wild_Card_Float, "Notify_Wild_Card_Float");
    EXPECT_STREQ(app::NotifyMessage::Notify_Download_Error, "Notify_Download_Error");
    EXPECT_STREQ(app::EventNames::Notify_UserLevelUp, "Notify_UserLevelUp");
    // The one name here that differs from its text: a C++ identifier cannot hold a dot, so the
    // constant has an underscore. Events are matched by text, so a mismatch would raise no error
    // and just leave listeners uncalled.
    EXPECT_STREQ(app::EventNames::user_giftColletResp, "user.giftColletResp");
    EXPECT_STREQ(app::EventNames::APP_ENTER_BACKGROUND_EVENT, "APP_ENTER_BACKGROUND_EVENT");
}

/*
 * Checks that dispatch runs callbacks in the order they were added. The first test's callbacks
 * record their calls as text, so order, arguments and number of runs are compared at once.
 */
#include "LogCapture.h"

#include "app/framework/util/Delegator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using app::Delegator;
using core::Value;

TEST(Delegator, CallsInOrderWithScopeAndDropsOneTimeEntries) {
    Delegator d;
    std::vector<std::string> calls;
    // label is copied because the callback outlives this call; calls is shared by reference. A
    // scope arrives as the first argument: scoped, added with self and dispatched with 1 and x,
    // records scoped:self:1:x.
    auto named = [&](std::string label) {
        return Value::callback([&calls, label](const Value& args) {
            std::string line = label;
            for (const auto& a : args.items()) {
                line += ":" + a.toString();
            }
            calls.push_back(line);
            return Value();
        });
    };
    Value plain = named("plain");
    Value scoped = named("scoped");
    Value once = named("once");
    ASSERT_TRUE(d.add(plain).has_value());
    d.add(scoped, "self");
    d.addOnce(once);
    EXPECT_EQ(d.numListeners(), 3u);

    d.dispatch({1, "x"});
    d.dispatch({2});
    EXPECT_EQ(calls, (std::vector<std::string>{"plain:1:x", "scoped:self:1:x", "once:1:x", "plain:2",
                                               "scoped:self:2"}));
    // once ran in the first dispatch and was then dropped, so three listeners became two.
    EXPECT_EQ(d.numListeners(), 2u);

    d.remove(scoped); // no such entry without the scope
    EXPECT_EQ(d.numListeners(), 2u);
    d.remove(scoped, "self");
    EXPECT_EQ(d.numListeners(), 1u);
    d.removeAll();
    EXPECT_EQ(d.numListeners(), 0u);
}

TEST(Delegator, RefusesNonFunctionsAndSurvivesThrowingOnes) {
    Delegator d;
    apptest::LogCapture log;
    EXPECT_FALSE(d.add(Value()).has_value());
    EXPECT_FALSE(d.add(Value(5)).has_value());
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "Function passed to delegator:add() must not non-nil.");

    int after = 0;
    // Added before the counting one, so after reaches 1 only if dispatch carries on past the
    // exception.
    d.add(Value::callback([](const Value&) -> Value { throw std::runtime_error("bad"); }));
    d.add(Value::callback([&](const Value&) {
        ++after;
        return Value();
    }));
    d.dispatch();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.contains("bad"));
}

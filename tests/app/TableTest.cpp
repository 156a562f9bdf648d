/*
 * Covers the table helpers, the text dump of records and the queue built on a record. Records and
 * lists are handles: a value stored inside another stays the same object, which is what makes self
 * references possible and deep copies worth checking. The dump tests therefore pin where printing
 * stops, by repetition, length and depth. The utility test also tells helpers that return a new
 * value from those that change their argument in place.
 */
#include "app/ext/table.h"
#include "app/ext/queue.h"

#include <gtest/gtest.h>

namespace t = app::table;
using core::Value;

TEST(TableDump, IndentationDoublesAndNestedRecordsClose) {
    Value rec = Value::record({{"gold", 100},
                               {"name", "A\"n\\n"},
                               {"bet", Value::record({{"min", 1}, {"lines", Value::list({1, 2})}})},
                               {"on", true},
                               {"rate", 2.5}});
    // Indentation goes 2, 4, 8 blanks by level, while a closing brace lines up with the key that
    // opened it. List entries print with their index, counted from 0.
    EXPECT_EQ(t::tostring(rec), "{\n"
                                "  gold = 100,\n"
                                "  name = \"A\\\"n\\\\n\",\n"
                                "  bet = {\n"
                                "    min = 1,\n"
                                "    lines = {\n"
                                "        0 = 1,\n"
                                "        1 = 2,\n"
                                "    },\n"
                                "  },\n"
                                "  on = true,\n"
                                "  rate = 2.5,\n"
                                "}");
    EXPECT_EQ(t::tostring(Value::record()), "{\n}");
    EXPECT_EQ(t::tostring(Value("x")), "\"x\"");
    EXPECT_EQ(t::tostring(Value()), "nil");
}

TEST(TableDump, SelfReferencesPrintOnceAndDoNotLoop) {
    Value rec = Value::record({{"a", 1}});
    rec.set("me", rec);
    Value shared = Value::record({{"x", 1}});
    // The same record goes in under two keys without forming a cycle. Its second appearance still
    // prints as <self>, so the mark means already printed, not just an enclosing record.
    rec.set("s1", shared);
    rec.set("s2", shared);
    std::string out = t::tostring(rec);
    EXPECT_EQ(out, "{\n"
                   "  a = 1,\n"
                   "  me = <self>,\n"
                   "  s1 = {\n"
                   "    x = 1,\n"
                   "  },\n"
                   "  s2 = <self>,\n"
                   "}");
    rec.erase("me"); // break the cycle so the record can be freed
}

TEST(TableDump, LongAndDeepRecordsAreCut) {
    Value big = Value::record();
    // Keys run from k0 to k1004. The cut comes after k1000, the 1001st entry, and one line of dots
    // stands for the rest.
    for (int i = 0; i < 1005; ++i) {
        big.set("k" + std::to_string(i), i);
    }
    std::string out = t::tostring(big);
    EXPECT_NE(out.find("  k1000 = 1000,\n  ...\n}"), std::string::npos);
    EXPECT_EQ(out.find("k1001"), std::string::npos);

    Value deep = Value::record({{"v", 0}});
    Value cur = deep;
    // Builds a chain of 51 records. As the indentation doubles per level, printing them all would
    // need lines of astronomical length, so the depth cut is what keeps the dump under 4000
    // characters.
    for (int i = 0; i < 50; ++i) {
        Value next = Value::record({{"v", i + 1}});
        cur.set("next", next);
        cur = next;
    }
    out = t::tostring(deep);
    EXPECT_NE(out.find("next = {...},"), std::string::npos);
    EXPECT_LT(out.size(), 4000u);
}

TEST(TableDump, SecretsAreMasked) {
    Value reply = Value::record({{"token", "tok-123"},
                                 {"userId", 5},
                                 {"login", Value::record({{"encryptSeed", "seed-9"}, {"sso", "s"}})}});
    // Masking goes by key name and reaches nested records too; ordinary fields such as userId must
    // stay readable.
    std::string out = t::tostring(reply);
    EXPECT_EQ(out.find("tok-123"), std::string::npos);
    EXPECT_EQ(out.find("seed-9"), std::string::npos);
    EXPECT_NE(out.find("token = \"***\","), std::string::npos);
    EXPECT_NE(out.find("userId = 5,"), std::string::npos);
}

TEST(Table, RecordAndListUtilities) {
    Value a = Value::record({{"x", 1}, {"inner", Value::list({1})}});
    Value copy = t::clone(a);
    // Pushing to the copy's inner list would show up in the original if clone copied only the top
    // level.
    copy.get("inner").push(2);
    EXPECT_EQ(a.get("inner").size(), 1u);

    // On a key present in both, the second record wins, and the result is a new record: x is 2
    // there but still 1 in the source.
    Value merged = t::merge(a, Value::record({{"x", 2}, {"y", 3}}));
    EXPECT_EQ(merged.getInt("x"), 2);
    EXPECT_EQ(merged.getInt("y"), 3);
    EXPECT_EQ(a.getInt("x"), 1);

    Value list = Value::list({3, 1, 3, 2, 1});
    // The first occurrence decides the order, so 3, 1, 3, 2, 1 becomes 3, 1, 2.
    EXPECT_EQ(t::unique(list), Value::list({3, 1, 2}));
    EXPECT_EQ(t::last(list), Value(1));
    EXPECT_TRUE(t::last(Value::list()).isAbsent());
    // Positions count from 0, and a miss is an absent value, not -1. In a record the result is the
    // key instead.
    EXPECT_EQ(t::indexOf(list, 2), Value(3));
    EXPECT_TRUE(t::indexOf(list, 9).isAbsent());
    EXPECT_EQ(t::indexOf(a, 1), Value("x"));
    // A callback passed in place of a value is run as a test on the elements.
    Value isTwo = Value::callback([](const Value& v) { return Value(v == Value(2)); });
    EXPECT_EQ(t::indexOf(list, isTwo), Value(3));
    EXPECT_TRUE(t::includes(list, 3));
    // Only the first 3 goes; the later one stays.
    t::removeValue(list, 3);
    EXPECT_EQ(list, Value::list({1, 3, 2, 1}));
    // Source and target are the same list, so the append must stop at the four elements it began
    // with instead of chasing its own growth.
    t::append(list, list);
    EXPECT_EQ(list.size(), 8u);

    EXPECT_EQ(t::keys(a), Value::list({"x", "inner"}));
    EXPECT_EQ(t::filter(Value::list({1, 2, 3, 4}), [](const Value& v) { return v.asInt() % 2 == 0; }),
              Value::list({2, 4}));
    EXPECT_EQ(t::map(Value::list({1, 2}), [](const Value& v, const Value&) { return Value(v.asInt() * 10); }),
              Value::list({10, 20}));
    auto found = t::find(Value::list({5, 6, 7}), [](const Value& v) { return v.asInt() > 5; });
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->first, Value(6));
    EXPECT_EQ(found->second, Value(1));
    Value groups =
        t::groupBy(Value::list({1, 2, 3, 4, 5}), [](const Value& v) { return Value(v.asInt() % 2); });
    // The number returned by the callback becomes a text key: 1 turns into "1".
    EXPECT_EQ(groups, Value::record({{"1", Value::list({1, 3, 5})}, {"0", Value::list({2, 4})}}));
}

TEST(Queue, AddsAndTakesAtBothEnds) {
    namespace q = app::queue;
    Value queue = q::create();
    EXPECT_TRUE(q::empty(queue));
    EXPECT_TRUE(q::pop(queue).isAbsent());
    EXPECT_TRUE(q::popright(queue).isAbsent());
    EXPECT_TRUE(q::gettop(queue).isAbsent());

    q::push(queue, "b");
    q::pushleft(queue, "a");
    q::push(queue, "c");
    // Adding on the left moves the first index down from 0 to -1, so no element has to be shifted
    // and negative indexes are normal.
    EXPECT_EQ(queue.getInt("first"), -1);
    EXPECT_EQ(q::gettop(queue), Value("a"));
    EXPECT_EQ(q::pop(queue), Value("a"));
    EXPECT_EQ(q::popright(queue), Value("c"));
    EXPECT_EQ(q::pop(queue), Value("b"));
    EXPECT_TRUE(q::empty(queue));
    EXPECT_EQ(queue.size(), 2u) << "taken elements leave no keys behind";
}

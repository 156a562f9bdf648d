/*
 * Pins down the behaviour of core::Value, the dynamic type that holds numbers, text, lists,
 * records, handles and callbacks. The tests go from sharing and copying through kinds, equality
 * and record order to storage, self-assignment and threads. Copying a list or record shares its
 * content, so a change through one copy is seen through the others; clone() and deepCopy() are the
 * ways to separate them. Access that does not fit the kind gives an absent value or the caller's
 * fallback.
 */
#include "core/Value.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using core::Value;

TEST(Value, ListsAndRecordsAreSharedByCopy) {
    Value rec = Value::record({{"gold", 100}});
    Value alias = rec;
    alias.set("gold", 250);
    EXPECT_EQ(rec.getInt("gold"), 250);

    Value list = Value::list({1, 2});
    Value other = list;
    other.push(3);
    EXPECT_EQ(list.size(), 3u);
    // sameAs() asks whether both are the very same list, while == compares contents.
    EXPECT_TRUE(list.sameAs(other));
}

TEST(Value, CloneCopiesOneLevelDeepCopyEverything) {
    Value inner = Value::list({1});
    Value rec = Value::record({{"inner", inner}, {"n", 1}});

    Value shallow = rec.clone();
    shallow.set("n", 2);
    // The inner list is still shared, so this push reaches rec as well, whereas the new n above
    // stays in the clone.
    shallow.get("inner").push(2);
    EXPECT_EQ(rec.getInt("n"), 1);
    EXPECT_EQ(rec.get("inner").size(), 2u) << "clone shares children";

    Value deep = rec.deepCopy();
    deep.get("inner").push(3);
    EXPECT_EQ(rec.get("inner").size(), 2u);
    EXPECT_EQ(deep.get("inner").size(), 3u);
}

TEST(Value, DeepCopyKeepsSharingAndSurvivesCycles) {
    Value shared = Value::record({{"x", 1}});
    Value root = Value::record({{"a", shared}, {"b", shared}});
    root.set("self", root);
    Value copy = root.deepCopy();
    // A child reached by two keys is copied once, so the copy has the same shape as the original,
    // and its self key leads to the copy and not back to root.
    EXPECT_TRUE(copy.get("a").sameAs(copy.get("b")));
    EXPECT_FALSE(copy.get("a").sameAs(shared));
    EXPECT_TRUE(copy.get("self").sameAs(copy));
    EXPECT_NE(root.dump().find("<cycle>"), std::string::npos);
    // Shared tables are reference counted: a cycle must be broken by its owner.
    root.erase("self");
    // The copy has a cycle of its own, so both must be opened or neither record would ever be
    // freed.
    copy.erase("self");
}

TEST(Value, AbsentDiffersFromZeroFalseAndEmpty) {
    Value rec = Value::record({{"zero", 0}, {"no", false}, {"empty", ""}});
    EXPECT_TRUE(rec.get("missing").isAbsent());
    EXPECT_FALSE(rec.get("zero").isAbsent());
    EXPECT_FALSE(rec.get("no").isAbsent());
    EXPECT_FALSE(rec.get("empty").isAbsent());
    EXPECT_NE(rec.get("zero"), Value());
    EXPECT_NE(rec.get("no"), Value(0));
    EXPECT_EQ(rec.getInt("missing", 7), 7);
    EXPECT_EQ(rec.getInt("zero", 7), 0);
    EXPECT_FALSE(rec.get("missing").truthy());
    // Unlike in C++, zero is truthy here.
    EXPECT_TRUE(rec.get("zero").truthy());

    rec.set("zero", Value());
    EXPECT_FALSE(rec.has("zero")) << "setting absent removes the key";
}

TEST(Value, IntAndDoubleStayDistinct) {
    Value i = 3;
    Value d = 3.0;
    EXPECT_TRUE(i.isInt());
    EXPECT_TRUE(d.isDouble());
    EXPECT_EQ(i, d);
    EXPECT_EQ(i.toString(), "3");
    EXPECT_EQ(Value(2.5).toString(), "2.5");
    EXPECT_EQ(d.dump(), "3.0");
    // This is 2^53 + 1, which a double cannot hold, so the exact digits show that integers do not
    // pass through one.
    EXPECT_EQ(Value(int64_t{9007199254740993}).toString(), "9007199254740993");
    // Conversion cuts towards zero: -2.9 becomes -2, not -3.
    EXPECT_EQ(Value(2.9).asInt(), 2);
    EXPECT_EQ(Value(-2.9).asInt(), -2);
    // Too large for 64 bits, so the fallback is returned instead of an undefined cast.
    EXPECT_EQ(Value(1e300).asInt(5), 5);
    EXPECT_EQ(Value("12").asInt(4), 4) << "text is not a number";
    EXPECT_TRUE(Value(true).isBool());
    EXPECT_NE(Value(true), Value(1));
}

TEST(Value, RecordsKeepInsertionOrder) {
    Value rec = Value::record();
    rec.set("z", 1);
    rec.set("a", 2);
    rec.set("m", 3);
    rec.set("a", 4);  // replaced in place
    // Erasing gives up the place: z comes back last, while a kept its place when its value was
    // replaced.
    rec.erase("z");
    rec.set("z", 5);
    EXPECT_EQ(rec.keys(), (std::vector<std::string>{"a", "m", "z"}));
    EXPECT_EQ(rec.getInt("a"), 4);
    EXPECT_EQ(rec.dump(Value::DumpOptions{nullptr, 16, 0}), "{a = 4, m = 3, z = 5}");
}

TEST(Value, SafeAccessOnWrongKinds) {
    Value n = 5;
    EXPECT_TRUE(n.get("x").isAbsent());
    EXPECT_TRUE(n.at(0).isAbsent());
    // Writes to a number are ignored; they neither fail nor turn it into a record or list.
    n.set("x", 1);
    n.push(1);
    EXPECT_EQ(n.asInt(), 5);
    EXPECT_TRUE(Value::list({1}).at(9).isAbsent());
}

TEST(Value, HandlesAndCallbacks) {
    auto obj = std::make_shared<std::string>("node");
    Value h = Value::handle(obj);
    EXPECT_EQ(h.asHandle<std::string>(), obj);
    // The handle remembers its type, and asking for another gives null, not a wrong cast.
    EXPECT_EQ(h.asHandle<int>(), nullptr);
    EXPECT_EQ(h, Value::handle(obj));

    int calls = 0;
    Value cb = Value::callback([&](const Value& args) {
        ++calls;
        return Value(args.asInt() * 2);
    });
    EXPECT_TRUE(cb.isCallback());
    EXPECT_EQ(cb.call(21).asInt(), 42);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Value(1).call().isAbsent());
}

TEST(Value, DeepEqualityAndMaskedDump) {
    Value a = Value::record({{"list", Value::list({1, "x"})}, {"token", "secret"}});
    // 1.0 equals 1 inside a list too, as numbers compare by value at every depth.
    Value b = Value::record({{"list", Value::list({1.0, "x"})}, {"token", "secret"}});
    EXPECT_EQ(a, b);
    b.get("list").push(2);
    EXPECT_NE(a, b);

    Value::DumpOptions opts;
    opts.indent = 0;
    // The mask is asked by key. A match keeps the key in the output and replaces its value.
    opts.mask = [](std::string_view k) { return k == "token"; };
    EXPECT_EQ(a.dump(opts), "{list = [1, \"x\"], token = \"***\"}");
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after two.
    EXPECT_EQ(Value::bytes(std::string("ab\0c", 4)).dump(), "<4 bytes>");
}

// Records past the size searched in place keep a hash index: every lookup,
// replacement and removal must agree with the small case, and order stays
// the order of insertion.
TEST(Value, LargeRecordsBehaveAsSmallOnes) {
    for (int n : {3, 16, 17, 40, 200}) {
        Value rec = Value::record();
        for (int i = 0; i < n; ++i) {
            rec.set("key" + std::to_string(i), i);
        }
        ASSERT_EQ(rec.size(), static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(rec.getInt("key" + std::to_string(i), -1), i) << n;
        }
        // A prefix of every key, but not a key itself.
        EXPECT_TRUE(rec.get("key").isAbsent());
        EXPECT_TRUE(rec.get("key" + std::to_string(n)).isAbsent());

        rec.set("key1", 100);  // replaced in place
        EXPECT_EQ(rec.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(rec.keys()[1], "key1");
        EXPECT_TRUE(rec.erase("key0"));
        EXPECT_FALSE(rec.erase("key0"));
        rec.set("key0", 7);  // back at the end
        EXPECT_EQ(rec.keys().back(), "key0");
        for (int i = 1; i < n; ++i) {
            // Starts at 1, as key0 was erased and now holds 7.
            EXPECT_EQ(rec.getInt("key" + std::to_string(i), -1), i == 1 ? 100 : i) << n;
        }
        EXPECT_EQ(rec.getInt("key0"), 7);

        Value copy = rec.clone();
        // key2 exists even at the smallest size, 3. Erasing it from the clone must leave the
        // source's entries and lookups as they were.
        copy.erase("key2");
        EXPECT_TRUE(rec.has("key2"));
        EXPECT_FALSE(copy.has("key2"));
        EXPECT_EQ(copy.getInt("key0"), 7);
        EXPECT_EQ(copy.size(), static_cast<std::size_t>(n - 1));
    }
}

// Text is held in place up to a size and in a shared node past it; both
// must read back the same, bytes and all, through copies and moves.
TEST(Value, TextOfEverySizeReadsBack) {
    for (std::size_t n : {0u, 1u, 13u, 14u, 15u, 16u, 100u}) {
        std::string text(n, 'a');
        // The zero byte shows up code that stops at a terminator, and the last z a lost end.
        // Shorter texts have no room for both, and n - 1 would wrap at 0.
        if (n > 2) {
            text[1] = '\0';
            text[n - 1] = 'z';
        }
        const Value s(text);
        const Value b = Value::bytes(text);
        Value copy = s;
        Value moved = std::move(copy);
        EXPECT_EQ(moved.asString(), text) << n;
        EXPECT_EQ(moved.asStringView(), text) << n;
        EXPECT_EQ(b.asString(), text) << n;
        EXPECT_TRUE(b.isBytes());
        EXPECT_EQ(moved, s);
        EXPECT_NE(b, s) << "bytes and strings stay apart";
        Value rec = Value::record({{"t", s}});
        EXPECT_EQ(rec.getString("t"), text) << n;
    }
}

// A value may be set from something it holds: the old content is let go
// only after the new one is taken.
TEST(Value, AssigningFromOwnChildKeepsTheChild) {
    Value outer = Value::record({{"inner", Value::record({{"x", 1}})}, {"text", std::string(40, 'q')}});
    // The old record goes away in this assignment, and with it the place the new value came from.
    outer = outer.get("inner");
    EXPECT_EQ(outer.getInt("x"), 1);

    Value list = Value::list({Value::list({7}), 2});
    // Here the source is an element inside the list being replaced, so freeing the list first
    // would destroy it before it was moved.
    list = std::move(*list.listPtr()->begin());
    ASSERT_TRUE(list.isList());
    EXPECT_EQ(list.at(0).asInt(), 7);

    Value self = Value::list({1});
    Value& alias = self;
    self = alias;
    // A move onto itself must keep the content, not empty it.
    self = std::move(alias);
    EXPECT_EQ(self.size(), 1u);
}

// Values are made on one thread and dropped on another (the local server's
// workers): every block comes back whichever thread frees it, and a thread
// that ends gives back what it kept.
TEST(Value, ValuesCrossThreads) {
    std::vector<Value> made;
    std::thread maker([&] {
        for (int i = 0; i < 200; ++i) {
            // No lock is needed, since the join comes before the next use of the vector.
            made.push_back(Value::record({{"i", i}, {"list", Value::list({i, std::string(30, 'x')})}}));
        }
    });
    maker.join();
    std::thread dropper([&] { made.clear(); });
    dropper.join();
    EXPECT_TRUE(made.empty());

    Value shared = Value::list({Value::record({{"k", std::string(20, 'y')}})});
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        // Captured by value, so each thread owns a copy. The threads then copy the same child at
        // once, 4000 times in all, which puts its reference count under load.
        readers.emplace_back([shared] {
            for (int i = 0; i < 1000; ++i) {
                Value copy = shared.at(0);
                ASSERT_EQ(copy.getString("k").size(), 20u);
            }
        });
    }
    for (auto& r : readers) {
        r.join();
    }
    EXPECT_EQ(shared.at(0).getString("k"), std::string(20, 'y'));
}

/*
 * Feeds small inline texts to CsvTable::parse and reads them back through row, ids and allRows. A
 * text has a line of column names, a line of column types and then data rows, whose first column
 * is the id. Tests of good input go through parsed(), which expects success and hands back the
 * table; the tests of bad and random input call parse themselves to look at its result. A failed
 * parse must name the file and line and leave the table empty, even when the same table held rows
 * before.
 */
#include "engine/platform/CsvTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using core::Value;
using engine::CsvTable;

namespace {

// The check is an EXPECT because an ASSERT needs a function returning void. After a failure the
// test therefore goes on with the table as parse left it.
CsvTable parsed(const std::string& text) {
    CsvTable table;
    auto result = table.parse(text, "config/t.csv");
    EXPECT_TRUE(result.ok) << result.error;
    return table;
}

}  // namespace

TEST(CsvTableTest, CellsAreTypedByTheSecondHeaderRow) {
    CsvTable t = parsed(
        "id,n,f,name,items,pairs,note\n"
        "int,int,float,text,list,pairs,text\n"
        "1,-7,0.99,\"Coins, big\",1|2.5|gold,3:10|4:15,\"say \"\"hi\"\"\"\n"
        "2,,,,,,\n");
    // The name cell keeps its comma because it is quoted, and the doubled quotes in the last cell
    // stand for one quote character each.
    Value r1 = t.row(1);
    EXPECT_EQ(r1.get("id"), Value(1));
    EXPECT_TRUE(r1.get("n").isInt());
    EXPECT_EQ(r1.getInt("n"), -7);
    EXPECT_TRUE(r1.get("f").isDouble());
    EXPECT_DOUBLE_EQ(r1.getDouble("f"), 0.99);
    EXPECT_EQ(r1.getString("name"), "Coins, big");
    // A list cell is split at '|' and its items are typed one by one: 1 is an integer, 2.5 a
    // double, gold a text. In a pairs cell, 3:10|4:15 becomes two inner lists of two numbers.
    EXPECT_EQ(r1.get("items"), Value::list({1, 2.5, "gold"}));
    EXPECT_TRUE(r1.get("items").at(0).isInt());
    EXPECT_EQ(r1.get("pairs"), Value::list({Value::list({3, 10}), Value::list({4, 15})}));
    EXPECT_EQ(r1.getString("note"), "say \"hi\"");

    // Empty cells: absent, except in text columns where they read "".
    Value r2 = t.row(2);
    // Number, list and pairs columns have no value that could stand for an empty cell, so the key
    // itself is missing and has() is false.
    for (const char* key : {"n", "f", "items", "pairs"}) {
        EXPECT_FALSE(r2.has(key)) << key;
    }
    EXPECT_TRUE(r2.get("name").isString());
    EXPECT_EQ(r2.getString("name"), "");
    // Columns keep their file order in the record.
    EXPECT_EQ(r1.keys(), (std::vector<std::string>{"id", "n", "f", "name", "items", "pairs", "note"}));
}

TEST(CsvTableTest, IdsAndRowsKeepFileOrderAndLookupIgnoresIdKind) {
    CsvTable t = parsed("bet_id,bet_max\nint,int\n2,20\n1,10\n3,30\n");
    // The ids stand as 2, 1, 3 in the text, so a table that sorted its rows or walked them in key
    // order would fail here.
    EXPECT_EQ(t.ids(), Value::list({2, 1, 3}));
    EXPECT_TRUE(t.ids().at(0).isInt());
    Value rows = t.allRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at(0).getInt("bet_max"), 20);
    EXPECT_EQ(rows.at(2).getInt("bet_max"), 30);

    // The integer 3, the text "3", the double 3.0 and the padded text " 3" all stand for the same
    // id, so a caller need not convert before looking up.
    EXPECT_EQ(t.row(3), t.row("3"));
    EXPECT_EQ(t.row(3.0), t.row(" 3"));
    EXPECT_EQ(t.row(3).getInt("bet_max"), 30);
    // A miss gives an absent value, not an error. The key 3.5 is neither rounded nor cut to 3, and
    // an absent key matches no row.
    EXPECT_TRUE(t.row(4).isAbsent());
    EXPECT_TRUE(t.row(3.5).isAbsent());
    EXPECT_TRUE(t.row(Value()).isAbsent());

    // Composed keys such as 8830001 are whole-number texts, never "8830001.0".
    CsvTable anim = parsed("id,ani_name\nint,text\n8830001,idle\n");
    EXPECT_EQ(anim.row(8830001.0).getString("ani_name"), "idle");
    EXPECT_EQ(anim.row(8830001).getString("ani_name"), "idle");

    // Text ids stay texts.
    CsvTable named = parsed("key,v\ntext,int\nalpha,1\n7,2\n");
    EXPECT_EQ(named.ids(), Value::list({"alpha", 7}));
    EXPECT_EQ(named.row("alpha").getInt("v"), 1);
}

TEST(CsvTableTest, EveryLookupIsANewRecordOwnedByTheCaller) {
    CsvTable t = parsed("id,reels,coordinate\nint,list,pairs\n1,1|2,0:0|1:1\n");
    Value a = t.row(1);
    // The edits go to three depths: a new key on the record, an item pushed to its list, and a
    // number inside a pair. If row copied just the top level, the last two would reach the table
    // and show in b, which is fetched after them.
    a.set("pos", 5);
    a.get("reels").push(99);
    a.get("coordinate").at(0).setAt(0, 42);
    Value b = t.row(1);
    EXPECT_FALSE(b.has("pos"));
    EXPECT_EQ(b.get("reels"), Value::list({1, 2}));
    EXPECT_EQ(b.get("coordinate").at(0), Value::list({0, 0}));
    EXPECT_FALSE(a.sameAs(b));

    // The lists from allRows and ids are the caller's own as well: changing a row in one or
    // pushing to the other leaves the table at one unchanged row.
    Value all = t.allRows();
    all.at(0).set("res_name", "x");
    EXPECT_FALSE(t.row(1).has("res_name"));
    Value ids = t.ids();
    ids.push(2);
    EXPECT_EQ(t.ids().size(), 1u);
}

TEST(CsvTableTest, AcceptsCrlfBomBlankLinesAndLineBreaksInQuotes) {
    // The first three bytes are the UTF-8 byte order mark; if kept, they would become part of the
    // first column's name. The last row has no line end and must still count as a row.
    CsvTable t = parsed("\xEF\xBB\xBFid,desc\r\nint,text\r\n\r\n1,\"two\nlines\"\r\n2,last");
    EXPECT_EQ(t.ids(), Value::list({1, 2}));
    EXPECT_EQ(t.row(1).getString("desc"), "two\nlines");
    EXPECT_EQ(t.row(2).getString("desc"), "last");
}

TEST(CsvTableTest, MalformedFilesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* where;  // expected prefix of the error
        const char* why;    // expected part of the reason
    };
    const Case cases[] = {
        {"", "config/t.csv:1: ", "no header"},
        {"id,v\n", "config/t.csv:2: ", "no row of column types"},
        {"id,v\nint,number\n", "config/t.csv:2: ", "unknown type 'number'"},
        {"id,v\nint\n", "config/t.csv:2: ", "expected 2 column types"},
        {"id,id\nint,int\n", "config/t.csv:1: ", "appears twice"},
        {"id,\nint,int\n", "config/t.csv:1: ", "has no name"},
        {"id,v\nint,int\n1,2\n2,3,4\n", "config/t.csv:4: ", "expected 2 cells, found 3"},
        {"id,v\nint,int\n1,x\n", "config/t.csv:3: ", "column 'v': 'x' is not a whole number"},
        {"id,v\nint,float\n1,1.5.2\n", "config/t.csv:3: ", "not a number"},
        {"id,v\nint,float\n1,nan\n", "config/t.csv:3: ", "not a number"},
        {"id,v\nint,int\n1,99999999999999999999\n", "config/t.csv:3: ", "not a whole number"},
        {"id,v\nint,list\n1,1||2\n", "config/t.csv:3: ", "empty item"},
        {"id,v\nint,pairs\n1,3:10|4\n", "config/t.csv:3: ", "'4' is not a pair"},
        {"id,v\nint,pairs\n1,1:2:3\n", "config/t.csv:3: ", "not a pair"},
        {"id,v\nint,int\n1,2\n1,3\n", "config/t.csv:4: ", "id '1' appears twice"},
        {"id,v\nint,int\n,3\n", "config/t.csv:3: ", "no id"},
        {"id,v\nint,text\n1,\"open\n\nstill open\n", "config/t.csv:3: ", "not closed"},
        {"id,v\nint,text\n1,\"a\nb\"\n2,\"x\"y\n", "config/t.csv:5: ", "after a closing quote"},
        {"id,v\nint,text\n1,ab\"c\n", "config/t.csv:3: ", "quote inside"},
    };
    for (const Case& c : cases) {
        CsvTable t;
        auto result = t.parse(c.text, "config/t.csv");
        EXPECT_FALSE(result.ok) << c.text;
        // Searching backwards from position 0 can match at the very start alone, so the result is
        // 0 exactly when the error begins with the expected prefix.
        EXPECT_EQ(result.error.rfind(c.where, 0), 0u) << c.text << " -> " << result.error;
        EXPECT_NE(result.error.find(c.why), std::string::npos) << c.text << " -> " << result.error;
        EXPECT_TRUE(t.empty());
        EXPECT_TRUE(t.row(1).isAbsent());
    }
}

TEST(CsvTableTest, AFailedParseLeavesNoRowsOfAnEarlierParse) {
    CsvTable t = parsed("id,v\nint,int\n1,2\n");
    // The second text has good headers and fails on its data row, so the old row must go even when
    // parsing got that far.
    EXPECT_FALSE(t.parse("id,v\nint,int\n1,x\n", "config/t.csv").ok);
    EXPECT_TRUE(t.row(1).isAbsent());
    EXPECT_EQ(t.ids().size(), 0u);
}

TEST(CsvTableTest, ArbitraryTextEitherParsesOrNamesItsLine) {
    // Short texts over the characters that matter to the grammar.
    const char alphabet[] = {',', '"', '\n', '\r', 'a', '1', '|', ':', ' ', '.', '-'};
    // The fixed start value yields the same 3000 texts on each run, so a failure can be repeated.
    std::uint32_t state = 12345;
    auto next = [&] {
        // Unsigned arithmetic wraps at 32 bits, which serves as the modulus of this generator. Its
        // lowest bits repeat after few steps, so the eight lowest are dropped before use.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int n = 0; n < 3000; ++n) {
        // Valid headers come first so that the random tail reaches the cell parser. Odd rounds try
        // list and pairs columns, even rounds plain text.
        std::string text = n % 2 ? "id,v,w\nint,list,pairs\n" : "id,v\ntext,text\n";
        // Lengths run from 0 to 39, so a text with headers and no rows is tried too.
        std::size_t len = next() % 40;
        for (std::size_t i = 0; i < len; ++i) {
            text.push_back(alphabet[next() % sizeof alphabet]);
        }
        CsvTable t;
        auto result = t.parse(text, "f.csv");
        if (result.ok) {
            // Both counts come from the same accepted rows; a difference would mean a row without
            // an id or an id without a row.
            EXPECT_EQ(t.ids().size(), t.rowCount());
        } else {
            EXPECT_EQ(result.error.rfind("f.csv:", 0), 0u) << result.error;
            EXPECT_TRUE(t.empty());
        }
    }
}

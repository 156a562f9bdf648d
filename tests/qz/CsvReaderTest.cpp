/*
 * The tests read tables through the CsvReader singleton and check the typed cells, the row order,
 * the independence of returned rows and how long a table is kept. The fixed tables come from the
 * test resources; the caching test writes its own file and changes it between calls, so the value
 * read back tells which version of the file was used. Failures are checked through the log lines
 * gathered by the fixture.
 */
#include "QzFixture.h"

#include <fstream>

namespace qztest {

using qz::CsvReader;

class CsvReaderTest : public QzTest {
protected:
    CsvReader& reader() { return CsvReader::getInstance(); }
};

TEST_F(CsvReaderTest, CellsAreTypedByTheirColumn) {
    auto table = reader().getCSVFileByName("qz/config/types.csv");
    ASSERT_NE(table, nullptr);

    // The id is given as text here, as an integer for row 1 and as a double for row 3; all three
    // forms have to find their row.
    const core::Value two = table->getRowData("2");
    EXPECT_TRUE(two.get("id").isInt());
    EXPECT_TRUE(two.get("count").isInt());
    EXPECT_EQ(two.get("count"), core::Value(5));
    EXPECT_TRUE(two.get("rate").isDouble());
    EXPECT_DOUBLE_EQ(two.getDouble("rate"), 0.25);
    EXPECT_EQ(two.get("title"), core::Value("Hello, world")) << "a quoted comma splits the cell";
    // List items are typed one by one: 1 and 2 become integers while "three" stays text.
    EXPECT_EQ(two.get("items"), core::Value::list({1, 2, "three"}));
    EXPECT_EQ(two.get("pairs"), core::Value::list({core::Value::list({3, 10}), core::Value::list({4, 15})}));
    EXPECT_EQ(two.get("note"), core::Value("")) << "an empty text cell is empty text";

    const core::Value one = table->getRowData(1);
    // Absent differs from zero: has() tells an empty number cell from one that holds 0, whereas an
    // empty text cell is present.
    EXPECT_FALSE(one.has("count")) << "an empty number cell is absent";
    EXPECT_FALSE(one.has("items"));
    EXPECT_FALSE(one.has("pairs"));
    EXPECT_EQ(one.get("note"), core::Value("say \"hi\""));

    const core::Value three = table->getRowData(3.0);
    EXPECT_EQ(three.get("count"), core::Value(-7));
    EXPECT_TRUE(three.get("rate").isDouble()) << "a float column stays a float for whole values";
    EXPECT_EQ(three.get("title"), core::Value(""));
    EXPECT_EQ(three.get("pairs"), core::Value::list({core::Value::list({"x", 1})}));

    // An unknown id and an empty one both give an absent value, not an empty record.
    EXPECT_TRUE(table->getRowData("4").isAbsent());
    EXPECT_TRUE(table->getRowData("").isAbsent());
}

TEST_F(CsvReaderTest, IdsComeInFileOrderAsNumbers) {
    auto table = reader().getCSVFileByName("qz/config/types.csv");
    ASSERT_NE(table, nullptr);
    // Row 2 stands before row 1 in the file, so a sorted list would fail here.
    EXPECT_EQ(table->getAllId(), core::Value::list({2, 1, 3}));
    EXPECT_TRUE(table->getAllId().at(0).isInt());
}

TEST_F(CsvReaderTest, ARowChangedByItsCallerLeavesTheNextLookupUntouched) {
    auto table = reader().getCSVFileByName("qz/config/types.csv");
    ASSERT_NE(table, nullptr);
    core::Value row = table->getRowData(2);
    row.set("pos", 7);
    row.set("title", "mine");
    // The nested lists are changed as well, because a row copied only at its top level would still
    // share them with the table, and the 99 would show up in the next lookup.
    row.get("items").push(99);
    row.get("pairs").at(0).setAt(1, 0);
    table->getAllId().push(42);

    const core::Value again = table->getRowData(2);
    EXPECT_FALSE(again.has("pos"));
    EXPECT_EQ(again.get("title"), core::Value("Hello, world"));
    EXPECT_EQ(again.get("items"), core::Value::list({1, 2, "three"}));
    EXPECT_EQ(again.get("pairs").at(0), core::Value::list({3, 10}));
    EXPECT_FALSE(again.sameAs(row));
    EXPECT_EQ(table->getAllId().size(), 3u);
}

TEST_F(CsvReaderTest, AMalformedOrMissingFileIsNoneWithALogLineNamingFileAndLine) {
    struct Case {
        const char* file;
        const char* where;
    };
    // The number after the colon is the line of the file at fault. The last file does not exist,
    // so only its name is expected.
    for (const Case& c : {Case{"qz/config/bad_cell.csv", "qz/config/bad_cell.csv:4"},
                          Case{"qz/config/bad_quote.csv", "qz/config/bad_quote.csv:3"},
                          Case{"qz/config/bad_duplicate.csv", "qz/config/bad_duplicate.csv:4"},
                          Case{"qz/config/nothing_here.csv", "qz/config/nothing_here.csv"}}) {
        // Emptied for each file so that a line logged for an earlier one cannot satisfy the check.
        logs.clear();
        EXPECT_EQ(reader().getCSVFileByName(c.file), nullptr) << c.file;
        EXPECT_TRUE(logged(c.where)) << c.file << " logged: " << (logs.empty() ? "" : logs.back());
        // Remembered: asking again neither reads nor logs again.
        logs.clear();
        EXPECT_EQ(reader().getCSVFileByName(c.file), nullptr);
        EXPECT_TRUE(logs.empty()) << c.file;
    }
}

TEST_F(CsvReaderTest, TablesAreKeptUntilReloadedOrCleared) {
    testsupport::TempDir dir;
    // At the front, so that the plain name t.csv is looked up in the temporary directory first.
    engine::FileUtils::instance().insertSearchPathAtFront(dir.path().string());
    // Each call replaces the whole file. The stream is a temporary that is closed at the end of
    // the statement, so the text is on disk before the reader is asked again.
    auto write = [&](const std::string& text) { std::ofstream(dir / "t.csv", std::ios::trunc) << text; };
    write("id,v\nint,int\n1,10\n");

    auto first = reader().getCSVFileByName("t.csv");
    ASSERT_NE(first, nullptr);
    write("id,v\nint,int\n1,20\n");
    // Compares the pointers: the same table object is returned although the file now says 20.
    EXPECT_EQ(reader().getCSVFileByName("t.csv"), first) << "read once, then kept";

    // loadCSVFile() reads the file again and puts a new table in place of the kept one; the old
    // object is not altered, so code holding it goes on seeing 10.
    EXPECT_TRUE(reader().loadCSVFile("t.csv"));
    EXPECT_EQ(reader().getCSVFileByName("t.csv")->getRowData(1).get("v"), core::Value(20));
    EXPECT_EQ(first->getRowData(1).get("v"), core::Value(10)) << "a holder keeps the table it has";

    write("id,v\nint,int\n1,x\n");
    // The x does not fit the int column, so the reload fails. Neither the previous table nor the
    // failure is kept: the next request reads the file afresh and gets 30, not 20 or null.
    EXPECT_FALSE(reader().loadCSVFile("t.csv"));
    write("id,v\nint,int\n1,30\n");
    EXPECT_EQ(reader().getCSVFileByName("t.csv")->getRowData(1).get("v"), core::Value(30));

    write("id,v\nint,int\n1,40\n");
    reader().clear();
    // Without clear() this would still be 30, since a plain request does not notice a changed
    // file.
    EXPECT_EQ(reader().getCSVFileByName("t.csv")->getRowData(1).get("v"), core::Value(40));
}

TEST_F(CsvReaderTest, TheShippedTablesLoad) {
    engine::FileUtils::instance().addSearchPath(std::string(SLOTS_SOURCE_DIR) + "/res");
    auto music = reader().getCSVFileByName("config/dict_music.csv");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->getRowData(888101).getString("file"), "sound/lobby_bg.mp3");
}

}  // namespace qztest

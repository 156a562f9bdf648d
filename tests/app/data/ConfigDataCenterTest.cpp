/*
 * Checks how rows of the CSV tables are looked up by id, listed and handed out, and what bad names
 * or files give. The first group of tests reads small fixture tables, the second the sample tables
 * the game data layer depends on. Both go through useTables, which sets the search path and clears
 * the cached tables and the collected errors, so a test that changes folder starts fresh.
 */
#include "DataTestSupport.h"

#include "app/data/ConfigDataCenter.h"

#include <filesystem>

using app::ConfigDataCenter;
using core::Value;

namespace {

class ConfigDataCenterTest : public datatest::DataTest {};

TEST_F(ConfigDataCenterTest, IdAsNumberOrTextFindsTheSameRow) {
    Value byInt = ConfigDataCenter::getData("dict_bet", 3);
    ASSERT_TRUE(byInt.isRecord());
    EXPECT_EQ(byInt.getInt("bet_max"), 5);
    // A whole double and a text with a leading blank are brought to the same key as the integer 3.
    for (const Value& id : {Value("3"), Value(3.0), Value(" 3")}) {
        EXPECT_EQ(ConfigDataCenter::getData("dict_bet", id), byInt) << id.toString();
    }
}

TEST_F(ConfigDataCenterTest, EveryLookupIsANewRecordOfTheCaller) {
    Value first = ConfigDataCenter::getData("dict_symbol", 12);
    Value second = ConfigDataCenter::getData("dict_symbol", 12);
    first.set("pos", 4);
    first.set("res_name", "wild.png");
    // Writes into a nested list to show that the copy is deep: a shared list would turn the first
    // pair from 3, 8 into 3, 999 for the later lookup as well.
    first.get("mulitlist").at(0).setAt(1, 999);

    EXPECT_FALSE(second.has("pos"));
    EXPECT_EQ(second.getString("res_name"), "symbol_12.png");
    Value later = ConfigDataCenter::getData("dict_symbol", 12);
    EXPECT_FALSE(later.has("pos"));
    EXPECT_EQ(later.get("mulitlist").at(0), datatest::ints({3, 8}));

    Value rows = ConfigDataCenter::getAllRowData("dict_symbol");
    rows.at(0).set("plist", "x.plist");
    EXPECT_FALSE(ConfigDataCenter::getAllRowData("dict_symbol").at(0).has("plist"));
}

TEST_F(ConfigDataCenterTest, IdsAndRowsFollowTheFileOrder) {
    // The ids are out of numeric order on purpose: sorting them would give 1, 2, 3 and put the row
    // named "first" ahead of "second".
    EXPECT_EQ(ConfigDataCenter::getAllIds("dict_order"), datatest::ints({2, 1, 3}));
    EXPECT_TRUE(ConfigDataCenter::getAllIds("dict_order").at(0).isInt());
    Value rows = ConfigDataCenter::getAllRowData("dict_order");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at(0).getString("name"), "second");
    EXPECT_EQ(rows.at(1).getString("name"), "first");
    EXPECT_EQ(rows.at(2).getString("name"), "third");
}

TEST_F(ConfigDataCenterTest, MissingTablesAndRowsGiveNothingWithoutFailing) {
    EXPECT_TRUE(ConfigDataCenter::getData("no_such_table", 1).isAbsent());
    EXPECT_TRUE(ConfigDataCenter::getAllIds("no_such_table").isAbsent());
    // Unlike the other two lookups, this one answers a missing table with an empty list, so
    // callers can loop over it without a check.
    Value rows = ConfigDataCenter::getAllRowData("no_such_table");
    EXPECT_TRUE(rows.isList());
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(ConfigDataCenter::getData("dict_bet", 99).isAbsent());
    EXPECT_TRUE(ConfigDataCenter::getData("dict_bet", Value()).isAbsent());
    // A fraction is not rounded to a neighbouring id: 2.5 finds neither row 2 nor row 3.
    EXPECT_TRUE(ConfigDataCenter::getData("dict_bet", 2.5).isAbsent());
}

TEST_F(ConfigDataCenterTest, TableNamesCannotLeaveTheConfigurationFolder) {
    for (const char* name : {"../config/dict_bet", "config/dict_bet", "dict_bet.csv", "", "/etc/passwd"}) {
        // Cleared for each name, so the refusal must be logged for this very name and not left
        // over from the one before.
        errors_.clear();
        EXPECT_TRUE(ConfigDataCenter::getData(name, 1).isAbsent()) << name;
        EXPECT_TRUE(ConfigDataCenter::getAllIds(name).isAbsent()) << name;
        EXPECT_TRUE(ConfigDataCenter::getAllRowData(name).empty()) << name;
        EXPECT_TRUE(loggedError("refused table name")) << name;
    }
}

TEST_F(ConfigDataCenterTest, AMalformedTableIsLoggedAndGivesNothing) {
    // This folder holds a table of the same name that cannot be parsed; the switch also clears the
    // cache, so no earlier good copy can answer.
    useTables(datatest::kFixtureTables + "broken/");
    EXPECT_TRUE(ConfigDataCenter::getData("dict_bet", 1).isAbsent());
    EXPECT_TRUE(loggedError("dict_bet.csv"));
}

// The shipped tables must load and carry the columns the data layer reads,
// under the names it reads them by.
class SampleTablesTest : public datatest::DataTest {
protected:
    void SetUp() override { useTables(datatest::kSampleTables); }
};

TEST_F(SampleTablesTest, EveryShippedTableLoadsInFileOrder) {
    // Walks the folder itself, so a newly added CSV table is covered without touching this test.
    for (const auto& entry : std::filesystem::directory_iterator(datatest::kSampleTables + "config")) {
        if (entry.path().extension() != ".csv") {
            continue;
        }
        std::string name = entry.path().stem().string();
        Value ids = ConfigDataCenter::getAllIds(name);
        ASSERT_TRUE(ids.isList()) << name;
        EXPECT_FALSE(ids.empty()) << name;
        EXPECT_EQ(ConfigDataCenter::getAllRowData(name).size(), ids.size()) << name;
    }
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(SampleTablesTest, ColumnsReadByTheModelsArePresent) {
    struct Case {
        const char* table;
        Value id;
        std::vector<const char*> columns;
    };
    // Names must match the table headers letter for letter, with spellings such as bouns_ID and
    // mulitlist kept as they are.
    const std::vector<Case> cases = {
        {"dict_machine", 1, {"machine_id", "reels", "used_lines", "max_row", "play_type", "wild_ID", "scatter_ID",
                             "bouns_ID", "jackpot_ID", "music", "speed", "min_bet", "max_bet"}},
        {"dict_bet", 1, {"bet_id", "bet_max"}},
        {"user_level", 1, {"level", "exp", "bet_id"}},
        {"dict_reels", 11, {"symbol_ids"}},
        {"dict_symbol", 12, {"symbol_id", "symbol_type", "res_name", "change_res_name", "mulitlist"}},
    };
    for (const Case& c : cases) {
        Value row = ConfigDataCenter::getData(c.table, c.id);
        // Stops at a missing row, which would otherwise report each of its columns as a separate
        // failure.
        ASSERT_TRUE(row.isRecord()) << c.table;
        for (const char* column : c.columns) {
            EXPECT_TRUE(row.has(column)) << c.table << "." << column;
        }
    }
}

// The key is an animation id times 100 plus a number, here 883000001. Computed as a double it must
// still become those plain digits, since an exponent or a decimal part in the text would miss the
// row.
TEST_F(SampleTablesTest, ComposedAnimationKeysAreWholeNumberTexts) {
    Value byInt = ConfigDataCenter::getData("dict_animation", 8830000 * 100 + 1);
    ASSERT_TRUE(byInt.isRecord());
    EXPECT_EQ(byInt.getInt("ani_id"), 8830000);
    EXPECT_EQ(ConfigDataCenter::getData("dict_animation", 8830000.0 * 100 + 1), byInt);
}

} // namespace

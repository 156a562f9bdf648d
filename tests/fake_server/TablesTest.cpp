// The shipped configuration tables: they parse, carry the columns the client
// reads, and keep the row orders the client relies on.
#include "SpinCheck.h"
#include "tools/fake_server/GameTables.h"
#include "tools/fake_server/SlotMachine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using core::Value;

namespace {

// The tables are loaded on the first call and shared by the tests below, so they must stay
// unchanged. A load error is recorded against whichever test calls first. EXPECT is used because
// ASSERT cannot return from a function that has a result.
const fakeserver::GameTables& shipped() {
    static fakeserver::GameTables tables = [] {
        fakeserver::GameTables t;
        std::string error;
        EXPECT_TRUE(t.load(spincheck::shippedConfigDir(), error)) << error;
        return t;
    }();
    return tables;
}

}  // namespace

TEST(TablesTest, EveryTableHasTheColumnsTheClientReads) {
    // Only the listed columns are looked for, so a table may carry more. A column the client
    // starts to read has to be added here to be guarded.
    const std::map<std::string, std::vector<std::string>> columns = {
        {"dict_machine", {"machine_id", "machine_name", "icon", "ad_icon", "recommend", "limitLevel", "open", "reels",
                          "used_lines", "max_row", "play_type", "wild_ID", "scatter_ID", "bouns_ID", "jackpot_ID",
                          "music", "speed", "min_bet", "max_bet"}},
        {"dict_bet", {"bet_id", "bet_max"}},
        {"dict_reels", {"symbol_ids"}},
        {"dict_symbol", {"symbol_id", "symbol_type", "res_name", "change_res_name", "display_zorder", "mulitlist"}},
        {"dict_line", {"coordinate", "line_res", "line_y_offset", "is_flip_y"}},
        {"dict_music", {"file", "isloop", "type"}},
        {"dict_slots_music", {"start", "backgroud", "reel_speedup", "reel_stop", "scatter", "freespin", "freespinend",
                              "bonus", "bonusbg", "bonusend", "win", "bigwin", "megawin"}},
        {"dict_animation", {"ani_id", "type", "res_path", "ani_scale", "ani_speed", "ani_music", "ani_name",
                            "ani_loop", "autoRemoveSelf"}},
        {"dict_ad", {"ad_type", "icon", "coins_ios_id", "coins_android_id"}},
        {"dict_gift", {"desc"}},
        {"dict_starbox", {"star", "bonus"}},
        {"dict_wheel_bonus", {"bonus", "weight"}},
        {"dict_vip_wheel_bonus", {"bonus", "weight"}},
        {"user_level", {"level", "exp", "bet_id", "coins1", "daily_bonus", "goldlv", "vip_exp", "wheel_bouns"}},
        {"user_spend", {"coins_id", "iap_id", "oiap_id", "usd", "buyprice", "coins", "free", "type", "bronze", "slver",
                        "gold", "platinum", "diamond"}},
        {"user_task", {"task_des", "type", "number", "task_bonus", "star_level", "common", "wheel_bonus"}},
        {"user_vip", {"vip_exp", "wheel_bonus"}},
    };
    for (const auto& [name, wanted] : columns) {
        const engine::CsvTable* t = shipped().table(name);
        // The pointer is used right below, so a missing table ends the test here; a missing column
        // is only noted, and the remaining ones are still checked.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_GT(t->rowCount(), 0u) << name;
        for (const std::string& col : wanted) {
            bool found = false;
            for (const auto& c : t->columns()) {
                found = found || c.name == col;
            }
            EXPECT_TRUE(found) << name << "." << col;
        }
    }
}

TEST(TablesTest, RowsComeInTheOrdersAndRangesTheClientRelyOn) {
    const auto& t = shipped();
    // The list is compared with its order, so a moved, missing or additional machine row fails.
    EXPECT_EQ(t.table("dict_machine")->ids(), Value::list({1, 2, 3, 4, 5, 6}));
    // Indexed by id - 1 and compared letter for letter, so names[0] belongs to machine 1.
    const char* names[] = {"magic_wild", "queen_of_esert", "candy_kingdom", "wild_west", "under_the_ocean",
                           "fortune_of_gods"};
    for (int id = 1; id <= 6; ++id) {
        Value m = t.row("dict_machine", id);
        EXPECT_EQ(m.getString("machine_name"), names[id - 1]);
        // spincheck::Reference indexes exactly five reels, so the spin tests depend on this count
        // too.
        EXPECT_EQ(m.get("reels").size(), 5u);
        EXPECT_TRUE(m.getInt("max_row") == 3 || m.getInt("max_row") == 4);
        // Each reel is an id into dict_reels; an id without a row there does not come back as a
        // record.
        for (const Value& reel : m.get("reels").items()) {
            EXPECT_TRUE(t.row("dict_reels", reel).isRecord()) << reel.toString();
        }
        EXPECT_TRUE(t.row("dict_slots_music", m.get("music")).isRecord());
    }
    EXPECT_EQ(t.table("dict_ad")->ids(), Value::list({1, 2, 3, 4, 5}));
    // This cell is one text with commas in it, not a list, so its reader has to split it.
    EXPECT_EQ(t.row("dict_ad", 1).getString("coins_ios_id"), "11,12,13");
    for (int coins : {32, 1032}) {
        EXPECT_TRUE(t.row("user_spend", coins).isRecord()) << coins;
    }
    EXPECT_EQ(t.table("dict_starbox")->ids(), Value::list({1, 2, 3, 4}));
    EXPECT_EQ(t.table("dict_wheel_bonus")->rowCount(), 16u);
    EXPECT_EQ(t.table("dict_vip_wheel_bonus")->rowCount(), 6u);
    EXPECT_EQ(t.table("user_vip")->ids(), Value::list({0, 1, 2, 3, 4, 5}));

    // Levels 1 to 100 with strictly rising experience; bets step by one id.
    Value levels = t.rows("user_level");
    // The size is asserted first because the loop below takes its end from it: an empty table
    // would otherwise pass without a single comparison.
    ASSERT_EQ(levels.size(), 100u);
    // Starts at the second row because each row is compared with the one before it; index 1 must
    // hold level 2 and need more experience than index 0.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_EQ(levels.at(i).getInt("level"), static_cast<std::int64_t>(i + 1));
        EXPECT_GT(levels.at(i).getInt("exp"), levels.at(i - 1).getInt("exp"));
        EXPECT_TRUE(t.row("dict_bet", levels.at(i).get("bet_id")).isRecord());
    }
    Value bets = t.rows("dict_bet");
    for (std::size_t i = 0; i < bets.size(); ++i) {
        // Bet ids run from 1 without gaps in row order, so index 0 holds bet 1 and an id can be
        // turned into an index by subtracting 1.
        EXPECT_EQ(bets.at(i).getInt("bet_id"), static_cast<std::int64_t>(i + 1));
    }
    // The star chests fill in order; every sound a set names exists.
    EXPECT_LT(t.row("dict_starbox", 1).getInt("star"), t.row("dict_starbox", 4).getInt("star"));
    const Value sets = t.rows("dict_slots_music");
    for (const Value& set : sets.items()) {
        // Every column except the set's own id is taken as a reference to sounds, so a new column
        // holding something else would fail here.
        for (const auto& [col, v] : set.entries()) {
            if (col == "set_id") continue;
            // A cell holds either one sound id or a list of them; a single id is wrapped in a
            // one-element list so that both take the same path.
            for (const Value& id : v.isList() ? v.items() : core::ValueList{v}) {
                EXPECT_TRUE(t.row("dict_music", id).isRecord()) << col << " " << id.toString();
            }
        }
    }
    // Text cells that the client tests for "" are texts even when empty.
    EXPECT_TRUE(t.row("dict_symbol", 1).get("change_res_name").isString());
    // In contrast to the empty text above, this row has no display_zorder entry at all, so a
    // reader has to allow for the missing key.
    EXPECT_FALSE(t.row("dict_symbol", 1).has("display_zorder"));
    // The row id and ani_id are different numbers: row 883000001 carries ani_id 8830000, so one
    // cannot be used in place of the other.
    EXPECT_EQ(t.row("dict_animation", 883000001).getInt("ani_id"), 8830000);
}

TEST(TablesTest, EveryMachineBuildsAndItsLinesFitItsRows) {
    for (int id = 1; id <= 6; ++id) {
        // A fresh machine for each id, so nothing from the previous build can hide a failed one.
        fakeserver::SlotMachine m;
        std::string error;
        ASSERT_TRUE(m.build(shipped(), id, error)) << error;
        Value row = shipped().row("dict_machine", id);
        EXPECT_EQ(m.lineCount(), row.get("used_lines").at(1).asInt() - row.get("used_lines").at(0).asInt() + 1);
        EXPECT_EQ(m.rows(), row.getInt("max_row"));
    }
}

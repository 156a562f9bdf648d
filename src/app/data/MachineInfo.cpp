#include "app/data/MachineInfo.h"

#include "app/data/Cells.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/UserInfo.h"
#include "app/base/Debug.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {

namespace {

constexpr std::int64_t kStartSize = 3;
constexpr std::int64_t kStartType = 1;
constexpr std::int64_t kStartLine = 20;

core::Value startingOptions() {
    return core::Value::record({
        {"fsm_name", "float_wild"},
        {"symbols_plist", MachineInfo::kDefaultSymbolsPlist},
        {"width", 147},
        {"height", 428},
        {"anchorpoint", core::Value::list({0.5, 0.5})},
        {"size", kStartSize},
        {"type", kStartType},
        {"line", kStartLine},
        {"wild_id", core::Value::list()},
        {"scatter_id", core::Value::list()},
        {"bonus_id", core::Value::list()},
        {"jackpot_id", core::Value::list()},
        {"speed_normal", 0},
        {"speed_faster", 0},
        {"music", 0},
    });
}

void logError(const std::string& line) { Debug::error("MachineInfo: " + line); }

// A number cell as a number value (speeds may be fractional), else 0.
core::Value numberOr0(const core::Value& v) {
    if (v.isNumber()) {
        return v;
    }
    if (auto n = cells::wholeNumber(v)) {
        return *n;
    }
    return 0;
}

// floor(a / b) for b > 0, also for negative a.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && (a < 0)) {
        --q;
    }
    return q;
}

// The line count of a row's used_lines pair {first, last}, or nothing.
std::optional<std::int64_t> linesOfRow(const core::Value& row) {
    core::Value used = row.get("used_lines");
    auto first = cells::wholeNumber(used.at(0));
    auto last = cells::wholeNumber(used.at(1));
    if (used.isList() && first && last && *last >= *first) {
        return *last - *first + 1;
    }
    return std::nullopt;
}

} // namespace

MachineInfo::MachineInfo(std::weak_ptr<const UserInfo> user)
    : data(core::Value::record()), options(startingOptions()), reels{1, 2, 3, 4, 5}, user_(std::move(user)) {}

bool MachineInfo::fillData(const core::Value& payload) {
    std::optional<std::int64_t> id = cells::wholeNumber(payload.get("machineID"));
    if (!id) {
        logError("machine entry without a machineID; nothing changed");
        return false;
    }
    data = core::Value::record({{"machineID", *id}});
    // A new entry reads its strips anew, even of the machine played before.
    stripsRead_ = false;

    core::Value row = ConfigDataCenter::getData("dict_machine", *id);
    if (row.isAbsent()) {
        // Nothing of the machine played before may pass for this one: without
        // strips every result for it is refused.
        logError("no dict_machine row for machine " + std::to_string(*id));
        core::Value start = startingOptions();
        for (const char* key : {"size", "type", "line", "wild_id", "scatter_id", "bonus_id", "jackpot_id",
                                "speed_normal", "speed_faster", "music"}) {
            options.set(key, start.get(key));
        }
        reels.clear();
    } else {
        fillOptions(row);
    }
    initBetRangeByLevel();

    if (payload.has("totalBet")) {
        // 0 is a bet like any other: it looks for a row with bet_max 0.
        core::Value totalBet = payload.get("totalBet");
        std::optional<std::int64_t> perLine;
        if (totalBet.isInt()) {
            perLine = floorDiv(totalBet.asInt(), lines());
        } else if (totalBet.isDouble() && std::isfinite(totalBet.asDouble())) {
            perLine = static_cast<std::int64_t>(std::floor(totalBet.asDouble() / static_cast<double>(lines())));
        } else {
            logError("totalBet is not a number: " + totalBet.toString());
        }
        if (perLine) {
            core::Value bets = ConfigDataCenter::getAllRowData("dict_bet");
            for (const core::Value& bet : bets.items()) {
                if (cells::wholeNumber(bet.get("bet_max")) == perLine) {
                    if (auto betId = cells::wholeNumber(bet.get("bet_id"))) {
                        cur_bet = *betId;
                        break;
                    }
                }
            }
        }
    } else {
        cur_bet = min_bet;
    }
    keepBetInRange();
    return true;
}

void MachineInfo::fillOptions(const core::Value& row) {
    std::int64_t id = machineID();
    auto complain = [id](const std::string& what) {
        logError("machine " + std::to_string(id) + ": " + what);
    };

    std::optional<std::int64_t> size = cells::wholeNumber(row.get("max_row"));
    if (!size || *size < 1) {
        complain("max_row is not a positive row count");
        size = kStartSize;
    }
    options.set("size", *size);
    options.set("type", cells::intOr(row.get("play_type"), kStartType));

    std::optional<std::int64_t> line = linesOfRow(row);
    if (!line) {
        complain("used_lines is not a pair {first, last}");
    }
    options.set("line", line.value_or(kStartLine));

    options.set("wild_id", cells::asList(row.get("wild_ID")));
    options.set("scatter_id", cells::asList(row.get("scatter_ID")));
    options.set("bonus_id", cells::asList(row.get("bouns_ID")));
    options.set("jackpot_id", cells::asList(row.get("jackpot_ID")));

    core::Value speed = row.get("speed");
    options.set("speed_normal", numberOr0(speed.at(0)));
    options.set("speed_faster", numberOr0(speed.at(1)));
    options.set("music", cells::intOr(row.get("music"), 0));

    std::vector<std::int64_t> strips;
    core::Value listed = cells::asList(row.get("reels"));
    for (const core::Value& r : listed.items()) {
        if (auto n = cells::wholeNumber(r)) {
            strips.push_back(*n);
        }
    }
    if (strips.size() != 5) {
        complain("reels does not list five strips");
    }
    reels = std::move(strips);
}

void MachineInfo::setup(const std::string& fsmName, const std::string& symbols_plist) {
    options.set("fsm_name", fsmName);
    options.set("symbols_plist", symbols_plist);
}

std::int64_t MachineInfo::lines() const {
    std::int64_t line = cells::intOr(options.get("line"), kStartLine);
    return line >= 1 ? line : 1;
}

std::int64_t MachineInfo::getRows() const {
    const core::Value* size = options.find("size");
    return size ? cells::intOr(*size, kStartSize) : kStartSize;
}

std::int64_t MachineInfo::getBetGold(std::int64_t bet) const {
    core::Value row = ConfigDataCenter::getData("dict_bet", bet);
    if (row.isAbsent()) {
        logError("no dict_bet row for bet " + std::to_string(bet));
        return 0;
    }
    return cells::intOr(row.get("bet_max"), 0) * lines();
}

std::int64_t MachineInfo::getCurBetGold() const { return getBetGold(cur_bet); }

std::int64_t MachineInfo::getPreBetGold() {
    cur_bet -= 1;
    if (cur_bet < min_bet) {
        cur_bet = max_bet;
    }
    return getCurBetGold();
}

std::int64_t MachineInfo::getNextBetGold() {
    cur_bet += 1;
    if (cur_bet > max_bet) {
        cur_bet = min_bet;
    }
    return getCurBetGold();
}

std::int64_t MachineInfo::getMaxBetGold() {
    cur_bet = max_bet;
    return getCurBetGold();
}

void MachineInfo::initBetRangeByLevel() {
    auto user = user_.lock();
    const BetRange range = betRangeFor(machineID(), user ? user->level() : 0);
    min_bet = range.min_bet;
    max_bet = range.max_bet;
    keepBetInRange();
}

MachineInfo::BetRange MachineInfo::betRangeFor(std::int64_t machineID, std::int64_t level) {
    core::Value row = machineID != 0 ? ConfigDataCenter::getData("dict_machine", machineID) : core::Value();

    BetRange range;
    std::int64_t rowMin = cells::intOr(row.get("min_bet"), 0);
    range.min_bet = rowMin > 0 ? rowMin : 1;

    std::int64_t rowMax = cells::intOr(row.get("max_bet"), 0);
    if (rowMax > 0) {
        range.max_bet = rowMax;
    } else {
        core::Value levelRow = ConfigDataCenter::getData("user_level", level);
        if (levelRow.isAbsent()) {
            logError("no user_level row for level " + std::to_string(level));
        }
        range.max_bet = cells::intOr(levelRow.get("bet_id"), 0);
    }
    if (range.max_bet < range.min_bet) {
        range.max_bet = range.min_bet;
    }
    return range;
}

std::int64_t MachineInfo::linesOf(std::int64_t machineID) {
    return linesOfRow(ConfigDataCenter::getData("dict_machine", machineID)).value_or(kStartLine);
}

std::int64_t MachineInfo::promotedMachineID() {
    for (std::int64_t id = 1; id <= 6; ++id) {
        core::Value row = ConfigDataCenter::getData("dict_machine", id);
        if (!row.isAbsent() && cells::intOr(row.get("recommend"), 0) == 1) {
            return id;
        }
    }
    return 6;
}

void MachineInfo::keepBetInRange() {
    if (cur_bet < min_bet) {
        cur_bet = min_bet;
    } else if (cur_bet > max_bet) {
        cur_bet = max_bet;
    }
}

void MachineInfo::destroy() { data = core::Value(); }

std::int64_t MachineInfo::machineID() const { return cells::intOr(data.get("machineID"), 0); }

MachineInfo::ReelStrip MachineInfo::ReelStrip::read(const core::Value& symbols) {
    ReelStrip strip;
    strip.symbols = symbols;
    if (!symbols.isList()) {
        return strip;
    }
    // Strips repeat a few symbols many times; each is looked up once.
    std::vector<std::pair<std::int64_t, std::int64_t>> known;
    strip.types.reserve(symbols.size());
    for (const core::Value& id : symbols.items()) {
        const bool whole = id.isInt();
        auto hit = whole ? std::find_if(known.begin(), known.end(), [&](const auto& k) { return k.first == id.asInt(); })
                         : known.end();
        if (hit != known.end()) {
            strip.types.push_back(hit->second);
            continue;
        }
        core::Value row = ConfigDataCenter::getData("dict_symbol", id);
        const std::int64_t type = row.isAbsent() ? kNoSymbolRow : cells::intOr(row.get("symbol_type"), 0);
        if (whole) {
            known.emplace_back(id.asInt(), type);
        }
        strip.types.push_back(type);
    }
    return strip;
}

namespace {

// Five ids, asked for every reel of every check: a plain loop.
bool sameReels(const std::vector<std::int64_t>& a, const std::vector<std::int64_t>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

const MachineInfo::ReelStrip* MachineInfo::reelStrip(std::size_t reel) const {
    if (!stripsRead_ || !sameReels(stripsOf_, reels)) {
        strips_.clear();
        for (std::int64_t id : reels) {
            core::Value symbols = ConfigDataCenter::getData("dict_reels", id).get("symbol_ids");
            if (symbols.isList()) {
                strips_.push_back(ReelStrip::read(symbols));
            } else {
                strips_.push_back(std::nullopt);
            }
        }
        stripsOf_ = reels;
        stripsRead_ = true;
    }
    if (reel < 1 || reel > strips_.size() || !strips_[reel - 1]) {
        return nullptr;
    }
    return &*strips_[reel - 1];
}

core::Value MachineInfo::getReelStrip(std::size_t reel) const {
    const ReelStrip* strip = reelStrip(reel);
    return strip ? strip->symbols.deepCopy() : core::Value();
}

} // namespace app

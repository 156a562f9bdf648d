/*
 * Plays the server's side of the game: handle() takes an action name, a token, a request record
 * and the current time, and returns a named reply with a payload and often the player fields that
 * changed. Login and registration work without a token; other actions find the player by token and
 * roll the day over before dispatch. Handlers take their numbers from the loaded tables, so load()
 * must have succeeded first. They write through Change, which updates the player record and
 * collects the same fields for the reply. players_ owns the players under prefixed keys, and
 * byToken_ points at the same objects.
 */
#include "tools/fake_server/FakeGame.h"

#include "core/Log.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <random>

namespace fakeserver {
namespace {

// Times here are Unix seconds, so a day is a UTC day and starts at a multiple of this value.
constexpr std::int64_t kDay = 86400;
// The step of the hourly bonus that draws the wheel; steps 1 to 4 pay plain coins.
constexpr int kWheelStep = 5;
constexpr int kMaxListItems = 200;
// Longest id or text, in bytes, taken from a request into keys, order ids and gifts. Some handlers
// refuse longer input, sendGift cuts names and icons, and splitIds drops the part.
constexpr std::size_t kMaxTextField = 256;
// The deviceType of a desktop client.
constexpr std::int64_t kDesktopDevice = 3;
constexpr int kWheelProduct = 9;   // user_spend type of the paid wheel spin
constexpr int kPiggyProduct = 8;   // user_spend type of the piggy bank
// A paid spin pays this many times what the same sectors pay in the hourly bonus.
constexpr std::int64_t kPaidWheelFactor = 10;
// Indexed by the day of a seven-day cycle minus one: day 1 pays the level's daily_bonus once, day
// 7 ten times, and day 8 starts again at the first entry.
const std::array<int, 7> kSignMultipliers = {1, 2, 3, 4, 6, 8, 10};
// The quest slots, which are also the stems of the field names in the task record
// ("dailyQuest1CurStep"). Code below tells daily quests by the "daily" prefix and reads the slot
// number from the last character, so new names have to keep both.
const char* const kQuestPrefixes[] = {"gameQuest1", "gameQuest2", "dailyQuest1", "dailyQuest2", "dailyQuest3"};

// Rounds down for times before 1970 too, where plain division would round towards zero: -1 gives
// (-1 - 86400 + 1) / 86400 = -1, not 0, so the days on both sides of the epoch stay apart.
std::int64_t dayOf(std::int64_t t) { return t >= 0 ? t / kDay : (t - kDay + 1) / kDay; }

// A refusal has the same reply name a success would usually have, action plus "Resp"; the errCode
// and errInfo fields in the payload mark it as an error. It carries no changes.
GameReply errorReply(const std::string& action, ErrorCode code, const std::string& desc) {
    GameReply r;
    r.respName = action + "Resp";
    r.payload = core::Value::record(
        {{"errCode", static_cast<int>(code)}, {"errInfo", core::Value::record({{"desc", desc}})}});
    return r;
}

// Writes two characters for each byte, high half first, so n bytes give 2n characters (0x3f
// becomes "3f").
std::string hex(const unsigned char* data, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

// Draws from the system's random device and not from rng_, so tokens and salts do not repeat when
// a test reseeds the game. 16 bytes give 32 characters.
std::string randomHex(std::size_t bytes) {
    std::random_device rd;
    std::vector<unsigned char> buf(bytes);
    for (auto& b : buf) {
        b = static_cast<unsigned char>(rd());
    }
    return hex(buf.data(), buf.size());
}

// Passwords are kept only as a salted PBKDF2 digest.
std::string passwordDigest(const std::string& password, const std::string& salt) {
    // 32 bytes is the size of a SHA-256 result, stored as 64 hex characters. The salt goes in as
    // its hex text, not as decoded bytes; register and login both pass that same text, and
    // changing the form or the round count on one side would make every password fail.
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), 2000,
                      EVP_sha256(), sizeof out, out);
    return hex(out, sizeof out);
}

// CRYPTO_memcmp takes the same time wherever the texts differ. It reads the given length from both
// sides, so the sizes have to be compared first.
bool sameDigest(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Splits a comma list, trims blanks and drops parts that are empty or too long: " a, ,b" gives "a"
// and "b". The limit counts the parts kept, not the parts read.
std::vector<std::string> splitIds(const std::string& text, std::size_t limit) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // start may equal the size after a trailing comma; substr() accepts that position and returns
    // an empty part, which is dropped.
    while (start <= text.size() && out.size() < limit) {
        std::size_t at = text.find(',', start);
        std::string part = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        // For a part of blanks alone the search returns npos and erase() clears the whole part. On
        // the next line npos + 1 wraps to 0, which is harmless on the then empty text.
        part.erase(0, part.find_first_not_of(" \t"));
        part.erase(part.find_last_not_of(" \t") + 1);
        if (!part.empty() && part.size() <= kMaxTextField) {
            out.push_back(part);
        }
        if (at == std::string::npos) {
            break;
        }
        start = at + 1;
    }
    return out;
}

// Hundredths of a price or a fraction, rounded once (19.99 -> 1999).
std::int64_t cents(double amount) { return std::llround(amount * 100.0); }
// A price rounded up to a whole dollar (4.99 -> 5, 5 -> 5).
std::int64_t dollarsUp(double usd) { return (cents(usd) + 99) / 100; }

// Formats in UTC, matching dayOf(): 0 gives "1970-01-01 00:00:00". gmtime_r fills the local tm, so
// no static buffer is shared between calls.
std::string dateText(std::int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

// What the server keeps for one player. The user record is the part sent to the client; the other
// members are bookkeeping that drives it. byToken_ holds plain pointers to these objects, so a
// Player must stay at its address for as long as its token is listed.
struct FakeGame::Player {
    // The key of this player in players_: "name:", "fb:", "guest:" or "test:" and an id. guestBind
    // has to change it together with the map entry.
    std::string key;
    // The live token, also the key in byToken_. Empty until the first login, which for a
    // registered account comes after its creation.
    std::string token;
    std::string salt;
    std::string passwordDigest;
    std::uint64_t userId = 0;
    core::Value user;  // the player record
    // State of play by machine id. An entry appears on the first machineData or spinStart that
    // passes the level check, and bonusReward takes its presence as proof that the player has been
    // on that machine.
    std::map<int, MachineSession> sessions;
    struct Gift {
        std::uint32_t id = 0;
        // The sender's user id; the welcome gifts carry 1.
        std::uint32_t userId = 0;
        std::uint32_t giftId = 0;
        std::string sendname;
        std::string sendicon;
    };
    std::vector<Gift> inbox;
    std::map<std::string, std::int64_t> sentTo;  // facebook id -> last gift time
    // Day number from dayOf(), with -1 standing for no sign-in yet. userSign writes it together
    // with signedStep, and rollDay reads the two as a pair.
    std::int64_t lastSignDay = -1;
    // The day count of the last sign-in, and the day the record's signStep
    // was worked out for.
    std::int64_t signedStep = 0;
    std::int64_t signStepDay = -1;
    // The day for which unityAdsStep was last put back to 1.
    std::int64_t videoDay = -1;
    // Coins won towards a coin quest that do not yet make a whole step, by
    // quest slot ("dailyQuest1", ...).
    std::map<std::string, std::int64_t> questCoins;
};

// Records the fields a request changes, to send them as the envelope's
// changes, and writes them into the player record at the same time.
class FakeGame::Change {
public:
    // Keeps a reference to the player, so a Change must not outlive the handler call that made it.
    explicit Change(Player& p) : p_(p) {}
    // Setting a key again replaces the earlier value in both places. A spin that takes the bet,
    // adds level-up coins and then a win therefore sends gold once, with the final balance.
    void user(const std::string& key, core::Value v) {
        p_.user.set(key, v);
        user_.set(key, std::move(v));
    }
    void task(const std::string& key, core::Value v) {
        // get() hands back the player's own nested record, not a copy, so setting a key here
        // changes the player without storing the task again.
        core::Value task = p_.user.get("task");
        task.set(key, v);
        task_.set(key, std::move(v));
    }
    // Gives an empty value when nothing was set, so a reply without changes has no empty updates
    // record. The deep copies make the reply a snapshot: later edits to nested records of the
    // player cannot alter it.
    core::Value build() const {
        if (user_.empty() && task_.empty()) {
            return {};
        }
        core::Value updates = core::Value::record();
        if (!user_.empty()) {
            updates.set("user", user_.deepCopy());
        }
        if (!task_.empty()) {
            updates.set("task", task_.deepCopy());
        }
        return core::Value::record({{"updates", updates}});
    }

private:
    Player& p_;
    core::Value user_ = core::Value::record();
    core::Value task_ = core::Value::record();
};

FakeGame::FakeGame() : FakeGame(Options{}) {}
FakeGame::FakeGame(Options options) : options_(options), rng_(options.seed) {}
// Defined here, where Player is a complete type, which a std::unique_ptr needs in order to delete
// it.
FakeGame::~FakeGame() = default;

// Restarts the sequence behind spins, wheel draws and quest choices. The same requests from the
// same player state then give the same draws.
void FakeGame::reseed(std::uint64_t seed) { rng_.seed(seed); }

// Reads into a local set of tables first, so a directory that cannot be read leaves the current
// tables and machines as they were.
bool FakeGame::load(const std::string& configDir, std::string& error) {
    GameTables tables;
    if (!tables.load(configDir, error)) {
        return false;
    }
    return load(std::move(tables), error);
}

// Takes over the tables and builds one SlotMachine for each id in dict_machine. The first machine
// that cannot be built ends the load, with its reason in error.
bool FakeGame::load(GameTables tables, std::string& error) {
    tables_ = std::move(tables);
    machines_.clear();
    // Has to come before the ids are read below, since table() returns a null pointer for a
    // missing table.
    if (tables_.table("dict_machine") == nullptr) {
        error = "no dict_machine table";
        return false;
    }
    const core::Value machineIds = tables_.table("dict_machine")->ids();
    for (const core::Value& id : machineIds.items()) {
        SlotMachine m;
        if (!m.build(tables_, static_cast<int>(id.asInt()), error)) {
            return false;
        }
        machines_[m.id()] = std::move(m);
    }
    // Bets, levels and symbols are required up front. user_task is not in the list: the quest code
    // checks for it and deals no quests when it is absent.
    for (const char* needed : {"dict_bet", "user_level", "dict_symbol"}) {
        if (tables_.table(needed) == nullptr) {
            error = std::string("no ") + needed + " table";
            return false;
        }
    }
    return true;
}

// Returns null for an unknown id, which callers turn into an UnknownMachine reply. The pointer
// refers into machines_ and is good until the next load.
const SlotMachine* FakeGame::machine(int id) const {
    auto it = machines_.find(id);
    return it == machines_.end() ? nullptr : &it->second;
}

bool FakeGame::isOpenAction(const std::string& action) {
    return action == "user.login" || action == "user.register";
}

// An empty token matches nobody. The returned pointer is borrowed; players_ keeps ownership.
FakeGame::Player* FakeGame::playerByToken(const std::string& token) {
    auto it = byToken_.find(token);
    return token.empty() || it == byToken_.end() ? nullptr : it->second;
}

const FakeGame::Player* FakeGame::playerByToken(const std::string& token) const {
    auto it = byToken_.find(token);
    return token.empty() || it == byToken_.end() ? nullptr : it->second;
}

// Returns a deep copy, so a caller can change it without touching the player; an unknown token
// gives an empty value.
core::Value FakeGame::playerRecord(const std::string& token) const {
    const Player* p = playerByToken(token);
    return p ? p->user.deepCopy() : core::Value();
}

// Sets top-level fields without merging: a patch with a "task" record replaces the whole task
// record. Values are copied deeply, so later edits to the caller's record stay out of the player.
// No Change is collected here, so the client sees the new values when a later reply carries them.
bool FakeGame::patchPlayer(const std::string& token, const core::Value& fields) {
    Player* p = playerByToken(token);
    if (p == nullptr || !fields.isRecord()) {
        return false;
    }
    for (const auto& [key, value] : fields.entries()) {
        p->user.set(key, value.deepCopy());
    }
    return true;
}

// Works through the player's token, so an account that was registered but has not logged in yet
// has an empty token and gives false, like an unknown id.
bool FakeGame::patchPlayerById(std::uint64_t userId, const core::Value& fields) {
    for (auto& [key, player] : players_) {
        if (player->userId == userId) return patchPlayer(player->token, fields);
    }
    return false;
}

// Finds players stored under an "fb:" key, which includes former guests after guestBind has moved
// them there.
bool FakeGame::patchPlayerBySocialId(const std::string& facebookId, const core::Value& fields) {
    auto it = players_.find("fb:" + facebookId);
    return !facebookId.empty() && it != players_.end() && patchPlayer(it->second->token, fields);
}

// The caller supplies the time, so tests can move the clock at will. win asks for a class of spin
// result and has an effect on user.spinStart alone.
GameReply FakeGame::handle(const std::string& action, const std::string& token, const core::Value& request,
                           std::int64_t now, std::optional<WinClass> win) {
    // Anything but a record counts as an empty request, so handlers can read fields with their
    // defaults instead of checking the type.
    core::Value req = request.isRecord() ? request : core::Value::record();
    if (action == "user.login") {
        return login(req, now);
    }
    if (action == "user.register") {
        return registerAccount(req, now);
    }
    Player* p = playerByToken(token);
    if (p == nullptr) {
        return errorReply(action, ErrorCode::NotLoggedIn, token.empty() ? "missing token" : "unknown token");
    }
    // Must run before dispatch: userSign, unityAdsReward and the others rely on todaySign,
    // signStep and unityAdsStep already being those of the current day. login makes this call
    // itself, as it returns earlier.
    rollDay(*p, now);
    if (action == "user.guestBindFaceBook") return guestBind(*p, req, now);
    if (action == "user.machineData") return machineData(*p, req);
    if (action == "user.spinStart") return spinStart(*p, req, now, win);
    if (action == "user.hoursReward") return hoursReward(*p, now);
    if (action == "user.userSign") return userSign(*p, now);
    if (action == "user.unityAdsReward") return unityAdsReward(*p, now);
    if (action == "user.userSpend") return userSpend(*p, req, now);
    if (action == "user.orderQuery") return orderQuery(*p, req, now);
    if (action == "user.taskDaily") return taskDaily(*p, now);
    if (action == "user.taskReward") return taskReward(*p, req, now);
    if (action == "user.taskStarReward") return taskStarReward(*p, req);
    if (action == "user.giftList") return giftList(*p, req);
    if (action == "user.giftCollet") return giftCollet(*p, req);
    if (action == "user.getListByFriends") return getListByFriends(*p, req);
    if (action == "user.sendGift") return sendGift(*p, req, now);
    // These actions share one payout. The action name goes along because it names the reply and
    // because user.bonusReward has a stricter condition and more reply fields.
    if (action == "user.bonusReward" || action == "user.fiveRoundBox" || action == "user.queenDesertReward" ||
        action == "user.queenDesertBox" || action == "user.openMatchThree" || action == "user.magicFight" ||
        action == "user.magicFightReward") {
        return bonusReward(*p, action, req);
    }
    return errorReply(action, ErrorCode::UnknownAction, "unknown action " + action);
}

// ------------------------------------------------------------------ accounts

FakeGame::Player& FakeGame::createPlayer(const std::string& key, std::int64_t now) {
    // The object lives on the heap from the start, so the reference p stays valid when ownership
    // moves into players_ at the end.
    auto owned = std::make_unique<Player>();
    Player& p = *owned;
    p.key = key;
    p.userId = nextUserId_++;
    // Both reward times start at now, so the first hourly bonus and the first video can be
    // collected at once. signStep is 0 just until the first rollDay, which login runs before it
    // copies the record.
    p.user = core::Value::record({
        {"userId", static_cast<std::int64_t>(p.userId)},
        {"name", "Player " + std::to_string(p.userId)},
        {"gold", options_.startGold},
        {"level", 1},
        {"exp", 0},
        {"vipLevel", 0},
        {"vipExp", 0},
        {"pigBank", 0},
        {"starNum", 0},
        {"starStep", 1},
        {"todaySign", 0},
        {"signStep", 0},
        {"hourRewardStep", 1},
        {"hourRewardNextTime", now},
        {"unityAdsStep", 1},
        {"unityAdsNextTime", now},
        {"task", core::Value::record()},
        {"actData", core::Value::record({{"firstBuyAds", 0},
                                         {"gift1LastTimestamp", 0},
                                         {"gift2LastTimestamp", 0},
                                         {"shopRebateLastTimestamp", 0}})},
    });
    // Needs p.user to be filled already, since newGameQuest picks machines by the player's level.
    // The 0 passed as avoidTask excludes nothing, as game quest ids start at 100.
    core::Value task = p.user.get("task");
    for (int slot = 1; slot <= 2; ++slot) {
        core::Value q = newGameQuest(p, slot, 0);
        for (const auto& [k, v] : q.entries()) {
            task.set(k, v);
        }
    }
    // newDailyQuests writes the player record through a Change. The collected list can be dropped
    // here because a new player's first login sends the whole record anyway.
    Change ignored(p);
    newDailyQuests(p, ignored, now);
    // A welcome present so the gift box is never empty for a new account.
    for (std::uint32_t giftId : {1u, 2u}) {
        // Gift ids come from one counter shared by all players, so an id is not reused between
        // inboxes.
        p.inbox.push_back(Player::Gift{nextGiftId_++, 1, giftId, "Slots Team", "avatar/team.png"});
    }
    // Callers have checked that the key is free. Assigning over an existing entry would destroy a
    // Player that byToken_ might still point to.
    players_[key] = std::move(owned);
    return p;
}

// Keeps one live token per player: the old entry is erased before the new one is added, so a login
// on a second device ends the session on the first.
void FakeGame::issueToken(Player& p) {
    if (!p.token.empty()) {
        byToken_.erase(p.token);
    }
    p.token = randomHex(16);
    byToken_[p.token] = &p;
}

// Brings the daily fields up to date on the first request of a new day. Further calls on the same
// day change nothing unless the record was patched, so it can run before each request.
void FakeGame::rollDay(Player& p, std::int64_t now) {
    std::int64_t today = dayOf(now);
    if (p.lastSignDay != today && p.user.getInt("todaySign") != 0) {
        p.user.set("todaySign", 0);
    }
    // signStep is the day count with today included, before the sign-in as
    // after it: yesterday's count + 1 while the streak holds, else 1.
    if (p.signStepDay != today) {
        p.signStepDay = today;
        if (p.lastSignDay != today) {
            // With a sign-in on day 100 as the third in a row, day 101 shows 4. If day 101 passes
            // without a sign-in, day 102 shows 1. The signStepDay test makes this run once a day,
            // so a signStep patched in later holds until the next day.
            p.user.set("signStep", p.lastSignDay == today - 1 ? p.signedStep + 1 : 1);
        }
    }
    if (p.videoDay != today) {
        // Restarts the count of videos but leaves unityAdsNextTime alone, so a wait that began
        // before midnight still runs to its end.
        p.videoDay = today;
        p.user.set("unityAdsStep", 1);
    }
}

// Turns the sign-on fields into a key of players_, in this order: name with password, guest,
// desktop test, social id. A name has to be registered beforehand; the other ways create the
// player when the key is new. A success ends any earlier session of the player.
GameReply FakeGame::login(const core::Value& req, std::int64_t now) {
    const std::string action = "user.login";
    std::string name = req.getString("name");
    Player* p = nullptr;
    if (!name.empty()) {
        auto it = players_.find("name:" + name);
        // An unknown name and a wrong password share one reply. The map test has to stand first,
        // because the right side reads the salt and digest of the entry found.
        if (it == players_.end() || !sameDigest(it->second->passwordDigest,
                                                passwordDigest(req.getString("passwd"), it->second->salt))) {
            return errorReply(action, ErrorCode::WrongPassword, "unknown name or wrong password");
        }
        p = it->second.get();
    } else {
        std::string facebookId = req.getString("facebookId");
        // The id may arrive as a number; its text form is taken so that it can become part of the
        // key.
        if (facebookId.empty() && req.get("facebookId").isNumber()) {
            facebookId = req.get("facebookId").toString();
        }
        std::string key;
        if (req.getInt("guest") == 1) {
            std::string person = req.getString("person");
            std::string device = req.getString("deviceId");
            if (person.size() > kMaxTextField || device.size() > kMaxTextField) {
                return errorReply(action, ErrorCode::BadRequest, "sign-on fields too long");
            }
            // person wins over the device id, so a guest known by person gets the same player on
            // another device.
            key = "guest:" + (person.empty() ? device : person);
            // With neither field, the key would be a bare "guest:" shared by all such guests, so a
            // random one takes its place and each of these logins gets a new player.
            if (person.empty() && device.empty()) {
                key = "guest:" + randomHex(8);
            }
        } else if (facebookId.empty() && req.getInt("deviceType") == kDesktopDevice) {
            // A desktop test login with no player id asks for a new test
            // player, as a guest on a new device would get.
            key = "test:" + randomHex(8);
        } else {
            if (facebookId.empty() || facebookId.size() > kMaxTextField) {
                return errorReply(action, ErrorCode::BadRequest, "a social login needs facebookId");
            }
            key = "fb:" + facebookId;
        }
        auto it = players_.find(key);
        if (it == players_.end()) {
            p = &createPlayer(key, now);
            if (!facebookId.empty() && req.getInt("guest") != 1) {
                p->user.set("facebookId", facebookId);
            }
            // guestBind tests this flag, and it is set at creation. A returning player keeps the
            // stored value.
            p->user.set("guest", req.getInt("guest") == 1 ? 1 : 0);
        } else {
            p = it->second.get();
        }
    }
    // Comes before the record is copied into the reply, so the client starts with today's sign-in
    // and video fields.
    rollDay(*p, now);
    issueToken(*p);
    GameReply r;
    r.respName = "user.loginResp";
    r.payload = core::Value::record({{"token", p->token},
                                     {"encryptSeed", randomHex(8)},
                                     {"userData", core::Value::record({{"user", p->user.deepCopy()}})}});
    return r;
}

// Creates the account but gives no token: the client has to follow with user.login, using the same
// name and password.
GameReply FakeGame::registerAccount(const core::Value& req, std::int64_t now) {
    std::string name = req.getString("name");
    std::string passwd = req.getString("passwd");
    if (name.empty() || name.size() > 32 || passwd.empty() || passwd.size() > kMaxTextField) {
        return errorReply("user.register", ErrorCode::BadRequest, "a name of 1 to 32 characters and a password");
    }
    GameReply r;
    // A taken name gets its own reply name in place of an error code, with errData holding JSON as
    // text, such as {"name":"bob"}.
    if (players_.count("name:" + name) != 0) {
        r.respName = "user.nameExist";
        r.payload = core::Value::record({{"errData", nlohmann::json{{"name", name}}.dump()}});
        return r;
    }
    Player& p = createPlayer("name:" + name, now);
    // The salt has to be stored before the digest is worked out from it; login repeats the
    // calculation with this stored salt.
    p.salt = randomHex(8);
    p.passwordDigest = passwordDigest(passwd, p.salt);
    p.user.set("name", name);
    p.user.set("guest", 0);
    r.respName = "user.registerResp";
    r.payload = core::Value::record(
        {{"userData", core::Value::record({{"user", core::Value::record({{"name", name}})}})}});
    return r;
}

// Turns a guest into a social player and keeps the progress, by moving the same Player to an "fb:"
// key. A refused binding is an ordinary reply with errorcode 1, while a missing or overlong id is
// an error reply.
GameReply FakeGame::guestBind(Player& p, const core::Value& req, std::int64_t now) {
    std::string facebookId = req.getString("facebookId");
    GameReply r;
    r.respName = "user.guestBindFaceBookResp";
    if (facebookId.empty() || facebookId.size() > kMaxTextField) {
        return errorReply("user.guestBindFaceBook", ErrorCode::BadRequest, "facebookId missing");
    }
    if (p.user.getInt("guest") != 1 || players_.count("fb:" + facebookId) != 0) {
        // Not a guest any more, or the social account has its own player.
        r.payload = core::Value::record({{"errorcode", 1}});
        return r;
    }
    // extract() takes the map entry out without destroying the Player, so p and the pointer in
    // byToken_ stay valid. It needs the old p.key, so the key is changed afterwards. The insert
    // finds the new key free, as the check above made sure.
    auto node = players_.extract(p.key);
    p.key = "fb:" + facebookId;
    node.key() = p.key;
    players_.insert(std::move(node));
    Change change(p);
    change.user("guest", 0);
    change.user("facebookId", facebookId);
    // The token used for this request stops working here, so the reply has to carry the new one.
    issueToken(p);
    r.payload = core::Value::record({{"errorcode", 0},
                                     {"token", p.token},
                                     {"encryptSeed", randomHex(8)},
                                     {"userId", std::to_string(p.userId)}});
    r.changes = change.build();
    (void)now;
    return r;
}

// ------------------------------------------------------------------ machines

core::Value FakeGame::levelRow(const Player& p) const {
    // This row sets the scale of most payouts: coins1, daily_bonus and wheel_bouns are read from
    // it, as is the bet range of a spin.
    return tables_.row("user_level", p.user.getInt("level", 1));
}

// Answers a player entering a machine. The lock is checked before p.sessions[id], because that
// lookup creates the session if there is none.
GameReply FakeGame::machineData(Player& p, const core::Value& req) {
    int id = static_cast<int>(req.getInt("machineID"));
    const SlotMachine* m = machine(id);
    if (m == nullptr) {
        return errorReply("user.machineData", ErrorCode::UnknownMachine, "no machine " + std::to_string(id));
    }
    core::Value row = tables_.row("dict_machine", id);
    if (row.getInt("open") != 1 || p.user.getInt("level", 1) < row.getInt("limitLevel", 1)) {
        return errorReply("user.machineData", ErrorCode::MachineLocked, "machine not open at this level");
    }
    GameReply r;
    r.respName = "user.machineDataResp";
    r.payload = m->entryFields(p.sessions[id], rng_);
    return r;
}

// Adds points and raises the VIP level to the highest row whose vip_exp is reached. The search
// starts at the current level, so the level cannot drop and the rows need no order. With
// thresholds of 100 and 500 for levels 1 and 2, going from 0 to 499 points gives level 1 and one
// point more gives level 2.
void FakeGame::addVipPoints(Player& p, Change& change, std::int64_t points) {
    if (points <= 0) {
        return;
    }
    std::int64_t vipExp = p.user.getInt("vipExp") + points;
    change.user("vipExp", vipExp);
    std::int64_t level = p.user.getInt("vipLevel");
    std::int64_t reached = level;
    const core::Value vipRows = tables_.rows("user_vip");
    for (const core::Value& row : vipRows.items()) {
        if (row.getInt("vip_exp") <= vipExp) {
            reached = std::max(reached, row.getInt("vip_level"));
        }
    }
    if (reached != level) {
        change.user("vipLevel", reached);
    }
}

// Experience is a running total compared with the exp of the next level's row, and is not reset on
// a level-up. The loop can pass several levels in one call and adds up their coins and VIP points;
// it stops where the table has no next row. Gold is read from the record, so the caller must have
// taken the bet off beforehand.
void FakeGame::addExperience(Player& p, Change& change, std::int64_t exp) {
    std::int64_t total = p.user.getInt("exp") + exp;
    change.user("exp", total);
    std::int64_t level = p.user.getInt("level", 1);
    std::int64_t gold = p.user.getInt("gold");
    std::int64_t vipPoints = 0;
    bool up = false;
    while (true) {
        core::Value next = tables_.row("user_level", level + 1);
        if (!next.isRecord() || total < next.getInt("exp")) {
            break;
        }
        ++level;
        gold += next.getInt("goldlv");
        vipPoints += next.getInt("vip_exp");
        up = true;
    }
    if (up) {
        change.user("level", level);
        change.user("gold", gold);
        addVipPoints(p, change, vipPoints);
    }
}

// Runs one spin in a fixed order: check machine and bet, take the bet, add experience, spin, pay
// the win, advance the quests. The refusals come before the first change, so a refused spin costs
// nothing.
GameReply FakeGame::spinStart(Player& p, const core::Value& req, std::int64_t now, std::optional<WinClass> win) {
    const std::string action = "user.spinStart";
    int id = static_cast<int>(req.getInt("machineID"));
    const SlotMachine* m = machine(id);
    if (m == nullptr) {
        return errorReply(action, ErrorCode::UnknownMachine, "no machine " + std::to_string(id));
    }
    core::Value row = tables_.row("dict_machine", id);
    if (row.getInt("open") != 1 || p.user.getInt("level", 1) < row.getInt("limitLevel", 1)) {
        return errorReply(action, ErrorCode::MachineLocked, "machine not open at this level");
    }
    MachineSession& session = p.sessions[id];
    Change change(p);
    std::int64_t totalPet = req.getInt("totalPet");
    // A free spin skips the whole block below: no bet check or charge, no piggy bank share and no
    // experience.
    bool free = session.freeSpinsLeft > 0;
    if (!free) {
        auto [lo, hi] = m->betRange(static_cast<int>(levelRow(p).getInt("bet_id", 1)));
        bool valid = false;
        for (int b = lo; b <= hi && !valid; ++b) {
            // A total bet is valid if it equals a bet_max of the level's range times the line
            // count: with bet_max 100 and 20 lines, 2000 passes and 2010 does not. A missing row
            // counts as -1, which gives a negative product; the test for totalPet <= 0 keeps a
            // negative request from matching it.
            valid = tables_.row("dict_bet", b).getInt("bet_max", -1) * m->lineCount() == totalPet;
        }
        if (!valid || totalPet <= 0) {
            return errorReply(action, ErrorCode::BetOutOfRange,
                              "bet " + std::to_string(totalPet) + " outside this machine's range");
        }
        std::int64_t gold = p.user.getInt("gold");
        if (totalPet > gold) {
            return errorReply(action, ErrorCode::NotEnoughGold, "not enough coins for this bet");
        }
        change.user("gold", gold - totalPet);
        // The piggy bank grows by one coin for each 50 bet, on top of the game and not out of the
        // player's balance: a bet of 2000 adds 40 here and 200 experience on the next line.
        change.user("pigBank", p.user.getInt("pigBank") + totalPet / 50);
        addExperience(p, change, std::max<std::int64_t>(1, totalPet / 10));
    }
    std::optional<std::vector<int>> stops;
    // Searches for reel stops that give the wanted class under the session's real bet and standing
    // wilds. Finding none is no error: stops stays empty and the spin below draws at random.
    if (win) {
        stops = m->findStops(*win, SlotMachine::betOf(session, totalPet), m->standingWilds(session), rng_);
        if (!stops) {
            core::Log::warning("fake_server: machine " + std::to_string(id) +
                               " has no result of the class asked for at this bet; the spin is left to chance");
        }
    }
    SpinOutcome out = m->spin(session, totalPet, rng_, stops ? &*stops : nullptr);
    if (out.totalWin() > 0) {
        // Reads the balance again because the bet and any level-up coins have changed it since the
        // start of the spin.
        change.user("gold", p.user.getInt("gold") + out.totalWin());
    }
    advanceQuests(p, change, id, out, now);
    GameReply r;
    r.respName = "user.spinStartResp";
    r.payload = m->replyFields(out);
    r.changes = change.build();
    return r;
}

// Pays the bonus that a spin left pending in the machine's session. user.bonusReward is refused
// when nothing is pending; the other actions need just a session and may answer with a win of 0.
GameReply FakeGame::bonusReward(Player& p, const std::string& action, const core::Value& req) {
    int id = static_cast<int>(req.getInt("machineID"));
    auto it = p.sessions.find(id);
    bool isBonus = action == "user.bonusReward";
    if (it == p.sessions.end() || (isBonus && it->second.pendingBonus <= 0)) {
        return errorReply(action, ErrorCode::NothingToCollect, "no bonus game to collect");
    }
    std::int64_t win = it->second.pendingBonus;
    // Cleared once the amount is saved, so a repeated request cannot collect the same bonus twice.
    it->second.pendingBonus = 0;
    Change change(p);
    if (win > 0) {
        change.user("gold", p.user.getInt("gold") + win);
    }
    GameReply r;
    r.respName = action + "Resp";
    r.payload = core::Value::record({{"machineID", id}, {"winGold", win}});
    if (isBonus) {
        r.payload.set("choice", req.getInt("choice"));
        // The win in whole multiples of the last bet: 5000 on a bet of 2000 shows 2. Without a
        // last bet it is 0, which avoids a division by zero.
        r.payload.set("multiple", it->second.lastTotalBet > 0 ? win / it->second.lastTotalBet : 0);
    } else {
        r.payload.set("rewardList", core::Value::list({win}));
    }
    r.changes = change.build();
    return r;
}

// ------------------------------------------------------------------ rewards

std::pair<int, int> FakeGame::drawWheel(const Player& p) {
    // Draws a row in proportion to its weight, with negative weights counted as 0. For weights 1,
    // 3 and 6, x runs from 0 to 9: 0 picks the first row, 1 to 3 the second, 4 to 9 the third. If
    // no row has weight, the first row's sector is used, or 1 for an empty list.
    auto pick = [&](const core::Value& rows) {
        std::int64_t total = 0;
        for (const core::Value& r : rows.items()) {
            total += std::max<std::int64_t>(0, r.getInt("weight"));
        }
        if (total <= 0) {
            return rows.empty() ? 1 : static_cast<int>(rows.at(0).getInt("sector", 1));
        }
        std::int64_t x = std::uniform_int_distribution<std::int64_t>(0, total - 1)(rng_);
        for (const core::Value& r : rows.items()) {
            x -= std::max<std::int64_t>(0, r.getInt("weight"));
            if (x < 0) {
                return static_cast<int>(r.getInt("sector"));
            }
        }
        return 1;
    };
    core::Value vipRow = tables_.row("user_vip", p.user.getInt("vipLevel"));
    // A VIP sector takes part if its multiplier is not above the wheel_bonus of the player's VIP
    // row. Without such a row the limit is 1.
    std::int64_t limit = vipRow.isRecord() ? vipRow.getInt("wheel_bonus", 1) : 1;
    core::Value unlocked = core::Value::list();
    const core::Value vipSectors = tables_.rows("dict_vip_wheel_bonus");
    for (const core::Value& r : vipSectors.items()) {
        if (r.getInt("bonus") <= limit) {
            unlocked.push(r);
        }
    }
    // The braces fix the order, so the plain wheel is drawn before the VIP wheel. Swapping them
    // would change the results for a given seed.
    return {pick(tables_.rows("dict_wheel_bonus")), pick(unlocked)};
}

// Multiplies the sector's coins, the level's wheel_bouns, the factor and the VIP sector: 1000
// coins at 2 with factor 10 and a VIP sector of 3 pay 60000.
std::int64_t FakeGame::wheelGold(const Player& p, int wheelId, int vipWheelId, std::int64_t factor) const {
    std::int64_t coins = tables_.row("dict_wheel_bonus", wheelId).getInt("bonus");
    std::int64_t mult = tables_.row("dict_vip_wheel_bonus", vipWheelId).getInt("bonus", 1);
    return coins * levelRow(p).getInt("wheel_bouns", 1) * factor * mult;
}

// Pays a cycle of five steps, with the wheel as the fifth, then starts over at 1. The next time is
// counted from the moment of collecting, so bonuses missed while away do not add up.
GameReply FakeGame::hoursReward(Player& p, std::int64_t now) {
    if (now < p.user.getInt("hourRewardNextTime")) {
        return errorReply("user.hoursReward", ErrorCode::NotYet, "the hourly bonus is not ready");
    }
    Change change(p);
    GameReply r;
    r.respName = "user.hoursRewardResp";
    // Brings a patched or odd stored step back into 1 to 5, the range the two branches below
    // cover.
    std::int64_t step = std::clamp<std::int64_t>(p.user.getInt("hourRewardStep", 1), 1, kWheelStep);
    std::int64_t reward = 0;
    if (step < kWheelStep) {
        // Steps 1 to 4 pay fifths of coins1: for 1000 that is 200, 400, 600 and 800.
        reward = levelRow(p).getInt("coins1", 1000) * step / 5;
        r.payload = core::Value::record({{"rewardGold", reward}});
        change.user("hourRewardStep", step + 1);
    } else {
        auto [wheelId, vipWheelId] = drawWheel(p);
        reward = wheelGold(p, wheelId, vipWheelId, 1);
        // Describes the paid spin offered along with the free one, taken from the first user_spend
        // row of that type. It stays an empty record if the table has none.
        core::Value spend = core::Value::record();
        const core::Value spendRows = tables_.rows("user_spend");
        for (const core::Value& row : spendRows.items()) {
            if (row.getInt("type") == kWheelProduct) {
                spend = core::Value::record({{"buyprice", row.getDouble("buyprice", row.getDouble("usd"))},
                                             {"usd", row.getDouble("usd")},
                                             {"coins_id", row.getInt("coins_id")},
                                             {"iap_id", row.getString("iap_id")}});
                break;
            }
        }
        r.payload = core::Value::record(
            {{"rewardGold", reward}, {"wheelID", wheelId}, {"vipWheelID", vipWheelId}, {"spendData", spend}});
        change.user("hourRewardStep", 1);
    }
    change.user("gold", p.user.getInt("gold") + reward);
    change.user("hourRewardNextTime", now + options_.hourRewardInterval);
    r.changes = change.build();
    return r;
}

// Pays the daily sign-in. The step was set by rollDay, so this handler has no need to check
// whether the streak still holds.
GameReply FakeGame::userSign(Player& p, std::int64_t now) {
    std::int64_t today = dayOf(now);
    if (p.lastSignDay == today) {
        return errorReply("user.userSign", ErrorCode::AlreadyDone, "already signed in today");
    }
    std::int64_t step = std::max<std::int64_t>(p.user.getInt("signStep", 1), 1);
    // Maps the count onto days 1 to 7: step 7 gives 7, step 8 gives 1. The lower bound of 1 on the
    // line above keeps the array index from going negative.
    std::int64_t day = (step - 1) % 7 + 1;
    std::int64_t reward = levelRow(p).getInt("daily_bonus") * kSignMultipliers[static_cast<std::size_t>(day - 1)];
    // rollDay reads this pair on the next day to decide between signedStep + 1 and a new streak,
    // so both must be written at each sign-in.
    p.lastSignDay = today;
    p.signedStep = step;
    Change change(p);
    change.user("gold", p.user.getInt("gold") + reward);
    change.user("todaySign", 1);
    change.user("signStep", step);
    GameReply r;
    r.respName = "user.userSignResp";
    r.payload = core::Value::record({{"rewardGold", reward}});
    r.changes = change.build();
    return r;
}

GameReply FakeGame::unityAdsReward(Player& p, std::int64_t now) {
    std::int64_t step = p.user.getInt("unityAdsStep", 1);
    // Tested before the waiting time, so a player who has used up the day hears that no reward is
    // left and is not told to wait. After the last video the step is videosPerDay + 1 and stays
    // there until rollDay resets it.
    if (step > options_.videosPerDay) {
        return errorReply("user.unityAdsReward", ErrorCode::NothingToCollect, "no video reward left today");
    }
    if (now < p.user.getInt("unityAdsNextTime")) {
        return errorReply("user.unityAdsReward", ErrorCode::NotYet, "the next video is not ready");
    }
    // A twentieth of coins1, so 50 coins for a coins1 of 1000.
    std::int64_t reward = levelRow(p).getInt("coins1") / 20;
    Change change(p);
    change.user("gold", p.user.getInt("gold") + reward);
    change.user("unityAdsStep", step + 1);
    change.user("unityAdsNextTime", now + options_.videoInterval);
    GameReply r;
    r.respName = "user.unityAdsRewardResp";
    r.payload = core::Value::record({{"rewardGold", reward}});
    r.changes = change.build();
    return r;
}

// ------------------------------------------------------------------ store

GameReply FakeGame::userSpend(Player& p, const core::Value& req, std::int64_t now) {
    // Builds the shop list from the table and the player's level; nothing is bought here. The
    // purchase itself arrives as user.orderQuery.
    core::Value list = core::Value::list();
    std::int64_t coins1 = levelRow(p).getInt("coins1", 1000);
    int index = 0;
    const core::Value spendRows = tables_.rows("user_spend");
    for (const core::Value& row : spendRows.items()) {
        std::int64_t type = row.getInt("type");
        if (type != 0 && type != 1) {
            continue;  // offers, piggy bank and wheel are not shop rows
        }
        ++index;
        double usd = row.getDouble("usd");
        // coins is the base amount, using the same dollarsUp(usd) * coins1 as orderQuery: $4.99 at
        // a coins1 of 1000 shows 5000. The free share travels as its own field, and orderQuery
        // adds it when the order is credited. sort falls from 99, following the table order.
        core::Value product = core::Value::record({
            {"sort", 100 - index},
            {"coins_id", row.getInt("coins_id")},
            {"iap_id", row.getString("iap_id")},
            {"oiap_id", row.getString("oiap_id")},
            {"usd", usd},
            {"buyprice", row.getDouble("buyprice", usd)},
            {"free", row.getDouble("free", 0.0)},
            {"coins", dollarsUp(usd) * coins1},
            {"icon", std::min(index, 6)},
            {"type", type},
        });
        // The sale window is worked out from now, a day back to two days ahead, so a type 1 row is
        // on sale whenever the list is requested.
        if (type == 1) {
            product.set("start", dateText(now - kDay));
            product.set("end", dateText(now + 2 * kDay));
        }
        list.push(product);
    }
    (void)req;
    GameReply r;
    r.respName = "user.userSpendResp";
    r.payload = core::Value::record({{"userSpendList", list}});
    return r;
}

// Credits a purchase once. It checks the ids, finds the row, marks the order as credited and then
// pays by product type: the saved piggy bank, a wheel spin, or coins with bonuses.
GameReply FakeGame::orderQuery(Player& p, const core::Value& req, std::int64_t now) {
    const std::string action = "user.orderQuery";
    std::string orderId = req.getString("orderId");
    std::string goodsId = req.getString("goodsId");
    if (orderId.empty() || orderId.size() > kMaxTextField || goodsId.size() > kMaxTextField) {
        return errorReply(action, ErrorCode::BadRequest, "orderId missing or too long");
    }
    // "<user>-<product>-<time>-<coins id>": the last part names the row.
    std::size_t dash = orderId.rfind('-');
    std::int64_t coinsId = 0;
    // stoll() throws on empty, non-numeric or too large text, and it stops quietly at the first
    // odd character: "12abc" gives 12 with used at 2. Both cases end as id 0, while "1-2-3-12"
    // gives 12.
    try {
        std::size_t used = 0;
        std::string tail = dash == std::string::npos ? "" : orderId.substr(dash + 1);
        coinsId = std::stoll(tail, &used);
        if (used != tail.size()) {
            coinsId = 0;
        }
    } catch (...) {
        coinsId = 0;
    }
    core::Value row = tables_.row("user_spend", coinsId);
    // Either store id of the row may match. An empty goodsId is refused separately, since it would
    // equal a store id that the row leaves blank.
    if (!row.isRecord() || (goodsId != row.getString("iap_id") && goodsId != row.getString("oiap_id")) ||
        goodsId.empty()) {
        return errorReply(action, ErrorCode::UnknownProduct, "order names no product of the store");
    }
    // The set is shared by all players, so an order id pays once in total and not once per
    // account. The check comes after the product test, so an order refused there is not marked and
    // can be sent again.
    if (creditedOrders_.count(orderId) != 0) {
        return errorReply(action, ErrorCode::OrderCredited, "order " + orderId + " was credited already");
    }
    creditedOrders_.insert(orderId);

    Change change(p);
    GameReply r;
    r.respName = "user.orderQueryResp";
    r.payload = core::Value::record({{"errcode", 0}});
    std::int64_t type = row.getInt("type");
    std::int64_t gold = p.user.getInt("gold");
    if (type == kPiggyProduct) {
        // Breaking the bank pays out everything saved by earlier spins and starts it again at 0.
        gold += p.user.getInt("pigBank");
        change.user("pigBank", 0);
    } else if (type == kWheelProduct) {
        auto [wheelId, vipWheelId] = drawWheel(p);
        std::int64_t win = wheelGold(p, wheelId, vipWheelId, kPaidWheelFactor);
        gold += win;
        r.payload.set("wheelGold", win);
        r.payload.set("wheelID", wheelId);
        r.payload.set("vipWheelID", vipWheelId);
    } else {
        // Worked in cents as the client shows it: $4.99 is 5 whole dollars,
        // a bonus of 0.15 is 15 hundredths.
        std::int64_t rate = 100 + cents(row.getDouble("free", 0.0));
        std::int64_t coins1 = levelRow(p).getInt("coins1", 1000);
        // rate is a percentage with the base included: free 0.15 gives 115. For $4.99 and a coins1
        // of 1000 this adds 5 * 1000 * 115 / 100 = 5750. Multiplying before dividing keeps the
        // fraction from being lost early.
        gold += dollarsUp(row.getDouble("usd")) * coins1 * rate / 100;
        static const char* const factors[] = {"bronze", "slver", "gold", "platinum", "diamond"};
        std::int64_t vip = p.user.getInt("vipLevel");
        // VIP levels 1 to 5 pick a column of the row; other levels get no extra. Both rate and the
        // factor are in hundredths, hence the 10000: coins 1000, rate 115 and a factor of 0.10 add
        // 1000 * 115 * 10 / 10000 = 115.
        if (vip >= 1 && vip <= 5) {
            gold += row.getInt("coins") * rate * cents(row.getDouble(factors[vip - 1], 0.0)) / 10000;
        }
    }
    change.user("gold", gold);
    // Edits a copy and stores it back as a whole when the type has a mark to set. Starting from an
    // empty record covers a player whose actData is not a record.
    core::Value act = p.user.get("actData").isRecord() ? p.user.get("actData").deepCopy() : core::Value::record();
    bool actChanged = true;
    switch (type) {
    case 4: act.set("firstBuyAds", 1); break;
    case 5: act.set("gift1LastTimestamp", now); break;
    case 6: act.set("gift2LastTimestamp", now); break;
    case 7: act.set("shopRebateLastTimestamp", now); break;
    default: actChanged = false; break;
    }
    if (actChanged) {
        change.user("actData", act);
    }
    // The shop promises the list price in cents as VIP points ("Get 499
    // Vip Points" for $4.99), on sale or not.
    addVipPoints(p, change, cents(row.getDouble("usd")));
    // Read from the player record after the credit and the VIP points, so these are the final
    // values.
    for (const char* key : {"gold", "vipExp", "vipLevel", "pigBank"}) {
        r.payload.set(key, p.user.get(key));
    }
    r.payload.set("actData", p.user.get("actData").deepCopy());
    // The order's answer carries the credited fields itself, and the client
    // takes them from there (with the VIP level from before the purchase).
    // No envelope changes: their merge would have the top bar count to the
    // new balance before the screen's coins fly and add the purchase again.
    return r;
}

// ------------------------------------------------------------------ quests

core::Value FakeGame::newGameQuest(const Player& p, int slot, int avoidTask) {
    // Picks a random task with an id from 100 to 199 and a random machine open at the player's
    // level. It returns the fields and does not store them; the caller merges them into the task
    // record. The result is empty if no task or no machine fits. avoidTask keeps a finished quest
    // from coming straight back.
    std::vector<std::int64_t> tasks;
    const core::Value taskIds = tables_.table("user_task") ? tables_.table("user_task")->ids() : core::Value::list();
    for (const core::Value& id : taskIds.items()) {
        if (id.asInt() >= 100 && id.asInt() < 200 && id.asInt() != avoidTask) {
            tasks.push_back(id.asInt());
        }
    }
    std::vector<int> open;
    for (const auto& [mid, m] : machines_) {
        core::Value row = tables_.row("dict_machine", mid);
        if (row.getInt("open") == 1 && row.getInt("limitLevel", 1) <= p.user.getInt("level", 1)) {
            open.push_back(mid);
        }
    }
    std::string prefix = "gameQuest" + std::to_string(slot);
    core::Value q = core::Value::record();
    if (tasks.empty() || open.empty()) {
        return q;
    }
    std::int64_t task = tasks[std::uniform_int_distribution<std::size_t>(0, tasks.size() - 1)(rng_)];
    int mid = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(rng_)];
    q.set(prefix, task);
    q.set(prefix + "CurStep", 0);
    q.set(prefix + "NeedNum", tables_.row("user_task", task).getInt("number", 1));
    q.set(prefix + "MId", mid);
    return q;
}

// Deals up to three tasks with ids from 200 to 299. Shuffling the list and taking its head gives
// three different tasks, which separate random picks would not ensure. With fewer tasks in the
// table, the remaining slots are left alone.
void FakeGame::newDailyQuests(Player& p, Change& change, std::int64_t now) {
    std::vector<std::int64_t> tasks;
    if (const engine::CsvTable* t = tables_.table("user_task")) {
        const core::Value taskIds = t->ids();
        for (const core::Value& id : taskIds.items()) {
            if (id.asInt() >= 200 && id.asInt() < 300) {
                tasks.push_back(id.asInt());
            }
        }
    }
    std::shuffle(tasks.begin(), tasks.end(), rng_);
    for (int i = 1; i <= 3 && static_cast<std::size_t>(i) <= tasks.size(); ++i) {
        std::string prefix = "dailyQuest" + std::to_string(i);
        // Coins left over from the old quest in this slot must not count towards the new one.
        p.questCoins.erase(prefix);
        std::int64_t task = tasks[static_cast<std::size_t>(i - 1)];
        change.task(prefix, task);
        change.task(prefix + "CurStep", 0);
        change.task(prefix + "NeedNum", tables_.row("user_task", task).getInt("number", 1));
        change.task(prefix + "State", 0);
    }
    // Expires at the next UTC midnight whatever the hour: for now = 100000, day 1, this is 2 *
    // 86400 = 172800.
    change.task("dailyExpireTime", (dayOf(now) + 1) * kDay);
}

void FakeGame::advanceQuests(Player& p, Change& change, int machineId, const SpinOutcome& outcome,
                             std::int64_t now) {
    core::Value task = p.user.get("task");
    // Expired daily quests stand still until taskDaily deals new ones.
    bool dailyLive = now < task.getInt("dailyExpireTime");
    for (const char* prefixText : kQuestPrefixes) {
        std::string prefix = prefixText;
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // the prefix.
        bool daily = prefix.rfind("daily", 0) == 0;
        if (!task.has(prefix) || (daily && (!dailyLive || task.getInt(prefix + "State") == 1))) {
            continue;
        }
        // A game quest counts on the machine it was dealt for; daily quests count on all machines.
        if (!daily && task.getInt(prefix + "MId") != machineId) {
            continue;
        }
        core::Value row = tables_.row("user_task", task.get(prefix));
        std::int64_t need = task.getInt(prefix + "NeedNum", row.getInt("number", 1));
        std::int64_t step = task.getInt(prefix + "CurStep");
        if (step >= need) {
            continue;
        }
        std::int64_t add = 0;
        if (row.getInt("type") == 2) {
            // The quest reads "win a total of need x m coins" (m: the level
            // / 10, at least 1), so each step is m coins.
            const std::int64_t m = std::max<std::int64_t>(1, p.user.getInt("level", 1) / 10);
            // A reference, so the remainder is kept for the next spin. At level 35 a step is 3
            // coins: a win of 10 gives 3 steps and leaves 1, and a following win of 5 makes 6,
            // which is 2 steps and leaves 0.
            std::int64_t& coins = p.questCoins[prefix];
            coins += outcome.totalWin();
            add = coins / m;
            coins %= m;
        } else if (row.getInt("type") == 7) {
            // Type 7 quests count how often their symbol appears in the outcome, over all reels
            // and whether or not it won.
            std::int64_t symbol = row.getInt("symbol_id");
            for (const auto& reel : outcome.symbols) {
                add += std::count(reel.begin(), reel.end(), static_cast<int>(symbol));
            }
        }
        if (add > 0) {
            // Capped at need, so a big win cannot push the progress past its goal.
            change.task(prefix + "CurStep", std::min(need, step + add));
        }
    }
}

// Deals new daily quests if the old ones have expired, then lists the current ones. The quests are
// in the payload each time; changes has content just when they were renewed.
GameReply FakeGame::taskDaily(Player& p, std::int64_t now) {
    Change change(p);
    if (now >= p.user.get("task").getInt("dailyExpireTime")) {
        newDailyQuests(p, change, now);
    }
    core::Value task = p.user.get("task");
    GameReply r;
    r.respName = "user.taskDailyResp";
    r.payload = core::Value::record();
    for (int i = 1; i <= 3; ++i) {
        std::string prefix = "dailyQuest" + std::to_string(i);
        // The empty ending stands for the field that holds the task id itself.
        for (const char* ending : {"", "CurStep", "NeedNum", "State"}) {
            if (task.has(prefix + ending)) {
                r.payload.set(prefix + ending, task.get(prefix + ending));
            }
        }
    }
    r.payload.set("dailyExpireTime", task.get("dailyExpireTime"));
    r.changes = change.build();
    return r;
}

// Pays the first slot that holds this task and is complete. An unfinished match moves on to the
// next slot instead of failing, since both game quests may have been dealt the same task.
GameReply FakeGame::taskReward(Player& p, const core::Value& req, std::int64_t now) {
    const std::string action = "user.taskReward";
    std::int64_t taskId = req.getInt("taskId");
    core::Value task = p.user.get("task");
    for (const char* prefixText : kQuestPrefixes) {
        std::string prefix = prefixText;
        if (!task.has(prefix) || task.getInt(prefix) != taskId) {
            continue;
        }
        bool daily = prefix.rfind("daily", 0) == 0;
        if (daily && (task.getInt(prefix + "State") == 1 || now >= task.getInt("dailyExpireTime"))) {
            continue;
        }
        core::Value row = tables_.row("user_task", taskId);
        if (task.getInt(prefix + "CurStep") < task.getInt(prefix + "NeedNum", row.getInt("number", 1))) {
            continue;
        }
        Change change(p);
        std::int64_t reward = levelRow(p).getInt("coins1", 1000) * row.getInt("task_bonus", 1);
        change.user("gold", p.user.getInt("gold") + reward);
        change.user("starNum", p.user.getInt("starNum") + row.getInt("star_level", 1));
        // A paid daily quest stays in its slot, marked with State 1, until the day ends. A game
        // quest is replaced at once.
        if (daily) {
            change.task(prefix + "State", 1);
        } else {
            // The slot number is the last character of the prefix: "gameQuest2" gives 2.
            int slot = prefix.back() - '0';
            p.questCoins.erase(prefix);
            const core::Value next = newGameQuest(p, slot, static_cast<int>(taskId));
            for (const auto& [k, v] : next.entries()) {
                change.task(k, v);
            }
        }
        GameReply r;
        r.respName = "user.taskRewardResp";
        r.payload = core::Value::record({{"rewardGold", reward}});
        r.changes = change.build();
        return r;
    }
    return errorReply(action, ErrorCode::NothingToCollect, "no completed quest with this task id");
}

GameReply FakeGame::taskStarReward(Player& p, const core::Value& req) {
    const std::string action = "user.taskStarReward";
    std::int64_t step = p.user.getInt("starStep", 1);
    core::Value box = tables_.row("dict_starbox", step);
    // The request names the chest after the current one: at step 2 it must say 3. Once that chest
    // is paid and the step has moved to 3, a repeat of the same request is refused.
    if (req.getInt("starStep") != step + 1) {
        return errorReply(action, ErrorCode::BadRequest, "starStep must be the current chest + 1");
    }
    if (!box.isRecord() || p.user.getInt("starNum") < box.getInt("star")) {
        return errorReply(action, ErrorCode::NothingToCollect, "the chest is not full");
    }
    Change change(p);
    std::int64_t reward = box.getInt("bonus");
    change.user("gold", p.user.getInt("gold") + reward);
    // Stars are not spent between chests, so each star value is a total counted from the start of
    // the round. Opening the last chest sets both step and stars back.
    if (tables_.row("dict_starbox", step + 1).isRecord()) {
        change.user("starStep", step + 1);
    } else {
        change.user("starStep", 1);
        change.user("starNum", 0);
    }
    GameReply r;
    r.respName = "user.taskStarRewardResp";
    r.payload = core::Value::record({{"rewardGold", reward}});
    r.changes = change.build();
    return r;
}

// ------------------------------------------------------------------ gifts

GameReply FakeGame::giftList(Player& p, const core::Value& req) {
    // Keeps the page between 0 and 50 gifts, 5 if the client gives no length. New gifts are added
    // at the end of the inbox, so the oldest are listed first.
    std::int64_t length = std::clamp<std::int64_t>(req.getInt("length", 5), 0, 50);
    core::Value list = core::Value::list();
    for (const auto& g : p.inbox) {
        if (static_cast<std::int64_t>(list.size()) >= length) {
            break;
        }
        list.push(core::Value::record({{"id", static_cast<std::int64_t>(g.id)},
                                       {"userId", static_cast<std::int64_t>(g.userId)},
                                       {"giftId", static_cast<std::int64_t>(g.giftId)},
                                       {"sendname", g.sendname},
                                       {"sendicon", g.sendicon}}));
    }
    GameReply r;
    r.respName = "user.giftListResp";
    r.payload = core::Value::record();
    // The field is left out altogether when there is nothing to list.
    if (!list.empty()) {
        r.payload.set("userGiftList", list);
    }
    return r;
}

// Pays and removes the gifts named by id. Unknown ids are skipped, and an id given twice pays once
// because the first hit removes the gift; ok is false if no id matched.
GameReply FakeGame::giftCollet(Player& p, const core::Value& req) {
    std::int64_t reward = 0;
    int collected = 0;
    for (const core::Value& id : req.get("ids").items()) {
        auto it = std::find_if(p.inbox.begin(), p.inbox.end(),
                               [&](const Player::Gift& g) { return g.id == id.asInt(); });
        if (it == p.inbox.end()) {
            continue;
        }
        // The gift's value has to be read before erase(), which makes the iterator invalid.
        reward += tables_.row("dict_gift", static_cast<std::int64_t>(it->giftId)).getInt("coins");
        p.inbox.erase(it);
        ++collected;
    }
    Change change(p);
    if (reward > 0) {
        change.user("gold", p.user.getInt("gold") + reward);
    }
    GameReply r;
    r.respName = "user.giftColletResp";
    r.payload = core::Value::record({{"ok", collected > 0}, {"rewardGold", reward}});
    r.changes = change.build();
    return r;
}

// Tells when the player last sent a gift to each of the given friends. Friends without a gift so
// far are left out of the list.
GameReply FakeGame::getListByFriends(Player& p, const core::Value& req) {
    core::Value list = core::Value::list();
    for (const std::string& id : splitIds(req.getString("facebookIds"), kMaxListItems)) {
        auto it = p.sentTo.find(id);
        if (it != p.sentTo.end()) {
            list.push(core::Value::record({{"facebookId", id}, {"lastSendTime", it->second}}));
        }
    }
    GameReply r;
    r.respName = "user.getListByFriendsResp";
    r.payload = core::Value::record();
    if (!list.empty()) {
        r.payload.set("sendList", list);
    }
    return r;
}

// Sends one gift to each listed friend who has had none from this player today. ok says that at
// least one id was accepted, including ids that belong to no known player.
GameReply FakeGame::sendGift(Player& p, const core::Value& req, std::int64_t now) {
    std::int64_t giftId = req.getInt("recvGiftId", 1);
    if (!tables_.row("dict_gift", giftId).isRecord()) {
        return errorReply("user.sendGift", ErrorCode::BadRequest, "no such gift");
    }
    std::string sendName = req.getString("sendName").substr(0, kMaxTextField);
    std::string sendIcon = req.getString("sendIcon").substr(0, kMaxTextField);
    bool any = false;
    for (const std::string& id : splitIds(req.getString("recvFaceBookId"), 50)) {
        auto last = p.sentTo.find(id);
        // Compares calendar days and not a span of 24 hours: a gift sent at 86399 allows another
        // at 86400.
        if (last != p.sentTo.end() && dayOf(last->second) == dayOf(now)) {
            continue;  // one gift per friend and day
        }
        // Stored before the friend is looked up, so an id without a player uses up its day too,
        // and a second copy of an id in the same request is skipped.
        p.sentTo[id] = now;
        any = true;
        auto friendIt = players_.find("fb:" + id);
        // A player who lists their own id gets nothing in the inbox.
        if (friendIt != players_.end() && friendIt->second.get() != &p) {
            friendIt->second->inbox.push_back(Player::Gift{nextGiftId_++, static_cast<std::uint32_t>(p.userId),
                                                           static_cast<std::uint32_t>(giftId), sendName, sendIcon});
        }
    }
    GameReply r;
    r.respName = "user.sendGiftResp";
    r.payload = core::Value::record({{"ok", any}});
    return r;
}

}  // namespace fakeserver

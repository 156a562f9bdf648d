#pragma once
// The game rules of the fake server, on Values and without any transport:
// accounts and tokens, machines and spins, the hourly reward and the lucky
// wheel, the daily sign-in, rewarded videos, the shop and orders, quests and
// star chests, gifts and friends. One call handles one decoded request and
// yields the reply payload and the player's changed fields.
//
// Requests are records of an action's "Req" fields; replies are records of
// its "Resp" fields (res/pb/user.proto). A refused request yields an error
// reply {errCode, errInfo {desc}} under the action's own reply name.
//
// Times are whole server seconds given by the caller; a "day" is a UTC day
// (seconds / 86400). The player's signStep is the sign-in day count with
// today included, from the day's first request on: yesterday's count + 1
// while the streak holds, else 1; the sign-in pays that day and keeps it.
// Not thread-safe: the server serialises calls.

#include "core/Value.h"
#include "tools/fake_server/GameTables.h"
#include "tools/fake_server/SlotMachine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fakeserver {

enum class ErrorCode : int {
    BadRequest = 1,
    NotLoggedIn = 2,
    UnknownMachine = 3,
    BetOutOfRange = 4,
    NotEnoughGold = 5,
    NotYet = 6,
    AlreadyDone = 7,
    OrderCredited = 8,
    UnknownProduct = 9,
    NothingToCollect = 10,
    MachineLocked = 11,
    WrongPassword = 12,
    UnknownAction = 13,
};

struct GameReply {
    std::string respName;  // "user.spinStartResp", or "user.nameExist"
    core::Value payload;   // the reply's fields
    core::Value changes;   // {updates {user, task}}, absent when nothing changed
    bool isError() const { return payload.has("errCode"); }
};

class FakeGame {
public:
    struct Options {
        std::uint64_t seed = 20261226;
        std::int64_t startGold = 50000;
        std::int64_t hourRewardInterval = 3600;  // seconds between hourly rewards
        std::int64_t videoInterval = 300;        // seconds between rewarded videos
        int videosPerDay = 5;
    };

    FakeGame();
    explicit FakeGame(Options options);
    ~FakeGame();
    FakeGame(const FakeGame&) = delete;
    FakeGame& operator=(const FakeGame&) = delete;

    // Loads the tables and builds the six machines. False with `error` when
    // a table does not parse or a machine is inconsistent.
    bool load(const std::string& configDir, std::string& error);
    bool load(GameTables tables, std::string& error);

    // True for the actions that need no login token.
    static bool isOpenAction(const std::string& action);

    // Handles one request. `token` is the URL's token ("" when missing).
    // With `win`, a spin lands on a result of that class when the machine
    // has one at the spin's bet (and plays as ever otherwise): bet, coins,
    // experience and quests count as for any spin.
    GameReply handle(const std::string& action, const std::string& token, const core::Value& request,
                     std::int64_t now, std::optional<WinClass> win = std::nullopt);

    // Inspection and set-up for tests and the admin endpoint.
    const GameTables& tables() const { return tables_; }
    const SlotMachine* machine(int id) const;
    // A copy of the player record of the token's account; absent when unknown.
    core::Value playerRecord(const std::string& token) const;
    // Overwrites fields of the token's player record; false when unknown.
    bool patchPlayer(const std::string& token, const core::Value& fields);
    // The same for the player of that user id, or of that social id (the
    // id a desktop test login types).
    bool patchPlayerById(std::uint64_t userId, const core::Value& fields);
    bool patchPlayerBySocialId(const std::string& facebookId, const core::Value& fields);
    void reseed(std::uint64_t seed);

private:
    struct Player;
    class Change;

    GameReply login(const core::Value& req, std::int64_t now);
    GameReply registerAccount(const core::Value& req, std::int64_t now);
    GameReply guestBind(Player& p, const core::Value& req, std::int64_t now);
    GameReply machineData(Player& p, const core::Value& req);
    GameReply spinStart(Player& p, const core::Value& req, std::int64_t now, std::optional<WinClass> win);
    GameReply bonusReward(Player& p, const std::string& action, const core::Value& req);
    GameReply hoursReward(Player& p, std::int64_t now);
    GameReply userSign(Player& p, std::int64_t now);
    GameReply unityAdsReward(Player& p, std::int64_t now);
    GameReply userSpend(Player& p, const core::Value& req, std::int64_t now);
    GameReply orderQuery(Player& p, const core::Value& req, std::int64_t now);
    GameReply taskDaily(Player& p, std::int64_t now);
    GameReply taskReward(Player& p, const core::Value& req, std::int64_t now);
    GameReply taskStarReward(Player& p, const core::Value& req);
    GameReply giftList(Player& p, const core::Value& req);
    GameReply giftCollet(Player& p, const core::Value& req);
    GameReply getListByFriends(Player& p, const core::Value& req);
    GameReply sendGift(Player& p, const core::Value& req, std::int64_t now);

    Player& createPlayer(const std::string& key, std::int64_t now);
    Player* playerByToken(const std::string& token);
    const Player* playerByToken(const std::string& token) const;
    void issueToken(Player& p);
    void rollDay(Player& p, std::int64_t now);
    core::Value newGameQuest(const Player& p, int slot, int avoidTask);
    void newDailyQuests(Player& p, Change& change, std::int64_t now);
    void advanceQuests(Player& p, Change& change, int machineId, const SpinOutcome& outcome, std::int64_t now);
    void addExperience(Player& p, Change& change, std::int64_t exp);
    void addVipPoints(Player& p, Change& change, std::int64_t points);
    core::Value levelRow(const Player& p) const;
    std::pair<int, int> drawWheel(const Player& p);
    std::int64_t wheelGold(const Player& p, int wheelId, int vipWheelId, std::int64_t factor) const;

    Options options_;
    GameTables tables_;
    std::map<int, SlotMachine> machines_;
    std::map<std::string, std::unique_ptr<Player>> players_;  // by account key
    std::map<std::string, Player*> byToken_;
    std::set<std::string> creditedOrders_;
    std::uint64_t nextUserId_ = 10001;
    std::uint32_t nextGiftId_ = 1;
    Rng rng_;
};

}  // namespace fakeserver

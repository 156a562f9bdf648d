// The client's cost of one spin reply once its bytes have arrived: the
// envelope and payload decoded, the player's changes merged, the spin model
// filled, the reply logged (masked) and published to a listener. Next to it,
// the codec's decoding of the same bytes alone, and the floor: protoc's
// generated classes of the game's own schema parsing the same bytes. The
// client's figures carry their multiple of that floor ("x_generated"),
// measured in the same run; for the whole client, against the floor parsed
// between its own iterations, so that a change of load on the machine
// moves both sides alike.
//
// The whole client runs at debug level 1 (value dumps not written, as a
// release sets it) and 2 (the default: every reply dumped into the log).

#include "app/base/Debug.h"
#include "app/data/parser/ModelAccess.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/util/Notify.h"
#include "app/network/HttpNetService.h"
#include "app/network/NetworkDelegate.h"
#include "config/Settings.h"
#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/ProtoCodec.h"

#include "protocol.pb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

using core::Value;

namespace {

Value cells(std::initializer_list<std::pair<int, int>> xy) {
    Value list = Value::list();
    for (auto [x, y] : xy) {
        list.push(Value::record({{"x", x}, {"y", y}}));
    }
    return list;
}

// A spin during free spins also runs the retrigger check, which reads the
// symbols of every cell.
Value spinPayload(bool freeSpins = true) {
    Value matrix = Value::list();
    for (int i = 0; i < 15; ++i) {
        matrix.push(1 + (i * 7) % 13);
    }
    return Value::record({
        {"machineID", 1},
        {"winGold", 1250000},
        {"curMatrixList", matrix},
        {"winLineList", Value::list({1, 4, 7, 9, 12})},
        {"freeSpinData", Value::record({{"freeSpinTimes", freeSpins ? 8 : 0}, {"freeWinGold", 3400000}})},
        {"totalFreeTimes", 10},
        {"jackPotGoldPoolList", Value::list({1000000000, 250000000, 50000000})},
        {"wildHoldList", cells({{2, 1}, {3, 2}})},
        {"wildBuildList", cells({{4, 3}})},
    });
}

Value spinChanges() {
    return Value::record({{"updates", Value::record({
                                          {"user", Value::record({{"gold", 987654321},
                                                                  {"exp", 45678},
                                                                  {"pigBank", 123456},
                                                                  {"level", 31}})},
                                          {"task", Value::record({{"gameQuest1", 3}, {"gameQuest1CurStep", 17}})},
                                      })}});
}

std::string envelopeBytes(const engine::ProtoCodec& codec, const std::string& respProto, const Value& payload,
                          const Value& changes) {
    auto data = codec.encode(respProto, payload);
    Value env = Value::record({{"respProto", respProto},
                               {"respData", Value::bytes(data.bytes)},
                               {"reqProto", "user.spinStartReq"},
                               {"serverTime", 1798718400},
                               {"timeOffset", 0}});
    if (changes.isRecord()) {
        env.set("changes", changes);
    }
    auto bytes = codec.encode("common.response", env);
    if (!data.ok || !bytes.ok) {
        std::abort();
    }
    return bytes.bytes;
}

struct Client {
    Client() {
        // The log's lines are formatted and masked as in the game; only the
        // final write is dropped.
        core::Log::setSink([](core::LogLevel, std::string_view) {});
        app::Debug::installMaskingSink();
        engine::FileUtils::instance().addSearchPath(SLOTS_RUNTIME_RES_DIR);
        app::Settings::instance().set("GAME_CONFIG_URL", "http://127.0.0.1:9/game");
        app::NetworkDelegate::init();
        if (!app::HttpNetService::hasSchema()) {
            std::abort();
        }
        spin = envelopeBytes(app::HttpNetService::codec(), "user.spinStartResp", spinPayload(false), spinChanges());
        freeSpin = envelopeBytes(app::HttpNetService::codec(), "user.spinStartResp", spinPayload(true), spinChanges());
        app::Notify::addListener("user.spinStartResp", [this](const std::string&, const Value& v) {
            received += v.get("curMatrixList").size();
        });
        // Enter machine 1 first, so the spin model reads its result against
        // a machine, as in play.
        Value entry = spinPayload();
        entry.set("totalBet", 2000);
        deliver("user.machineData",
                envelopeBytes(app::HttpNetService::codec(), "user.machineDataResp", entry, Value()));
    }

    // One request out (its HTTP exchange dropped at once), then its answer.
    void deliver(const char* action, const std::string& bytes) {
        app::NetworkDelegate::sendMessage(action, Value::record({{"machineID", 1}, {"totalPet", 2000}}));
        app::HttpNetService::cancelAll();
        app::NetworkDelegate::onAnswer(app::NetworkDelegate::lastRequestId(), app::HttpNetService::recv(bytes));
    }

    std::string spin;
    std::string freeSpin;
    std::size_t received = 0;
};

Client& client() {
    static Client c;
    return c;
}

// Seconds per iteration of the last run of the generated floor.
double generatedSeconds = 0;

using Clock = std::chrono::steady_clock;

double since(Clock::time_point begin) { return std::chrono::duration<double>(Clock::now() - begin).count(); }

// The generated floor measured again while a client benchmark runs: a burst
// of parses of the same bytes after each of its iterations, outside its
// timed part. The machine is shared, so a multiple taken against a floor
// measured seconds earlier moves with the load; one taken against the
// floor of the same moments does not.
class FloorAlongside {
public:
    explicit FloorAlongside(const std::string& bytes) : bytes_(bytes) {}
    void burst() {
        const auto begin = Clock::now();
        for (int i = 0; i < kBurst; ++i) {
            env_.ParseFromString(bytes_);
            payload_.ParseFromString(env_.respdata());
            benchmark::DoNotOptimize(payload_);
        }
        seconds_ += since(begin);
        parses_ += kBurst;
    }
    double perParse() const { return parses_ > 0 ? seconds_ / parses_ : 0; }

private:
    static constexpr int kBurst = 8;
    const std::string& bytes_;
    common::response env_;
    user::spinStartResp payload_;
    double seconds_ = 0;
    long parses_ = 0;
};

// x_generated against the floor of the same moments; x_generated_run
// against the separate generated benchmark of this run.
void reportMultiple(benchmark::State& state, double seconds, const FloorAlongside* floor = nullptr) {
    if (state.iterations() == 0) {
        return;
    }
    const double perIteration = seconds / static_cast<double>(state.iterations());
    if (floor && floor->perParse() > 0) {
        state.counters["x_generated"] = perIteration / floor->perParse();
    }
    if (generatedSeconds > 0) {
        state.counters[floor ? "x_generated_run" : "x_generated"] = perIteration / generatedSeconds;
    }
}

void BM_SpinReplyGenerated(benchmark::State& state) {
    Client& c = client();
    common::response env;
    user::spinStartResp payload;
    double total = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        env.ParseFromString(c.spin);
        payload.ParseFromString(env.respdata());
        benchmark::DoNotOptimize(payload);
        const double t = since(begin);
        state.SetIterationTime(t);
        total += t;
    }
    if (payload.curmatrixlist_size() != 15) {
        state.SkipWithError("the generated classes did not read the reply");
    }
    generatedSeconds = total / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.spin.size()));
}
BENCHMARK(BM_SpinReplyGenerated)->UseManualTime();

void BM_SpinReplyCodecOnly(benchmark::State& state) {
    Client& c = client();
    const engine::ProtoCodec& codec = app::HttpNetService::codec();
    double total = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        auto env = codec.decode("common.response", c.spin);
        auto payload = codec.decode(env.value.getString("respProto"), env.value.get("respData").asString());
        benchmark::DoNotOptimize(payload.value);
        const double t = since(begin);
        state.SetIterationTime(t);
        total += t;
    }
    reportMultiple(state, total);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.spin.size()));
}
BENCHMARK(BM_SpinReplyCodecOnly)->UseManualTime();

// Building the records the codec hands over (envelope and payload), from
// values already in memory: what any decoder into Values costs at least.
Value rebuild(const Value& v) {
    if (v.isRecord()) {
        Value out = Value::record();
        for (const auto& [key, item] : v.entries()) {
            out.set(key, rebuild(item));
        }
        return out;
    }
    if (v.isList()) {
        core::ValueList items;
        items.reserve(v.size());
        for (const Value& item : v.items()) {
            items.push_back(rebuild(item));
        }
        return Value::list(std::move(items));
    }
    return v;
}

void BM_SpinReplyValueBuild(benchmark::State& state) {
    Client& c = client();
    const engine::ProtoCodec& codec = app::HttpNetService::codec();
    const Value env = codec.decode("common.response", c.spin).value;
    const Value payload = codec.decode(env.getString("respProto"), env.get("respData").asString()).value;
    double total = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        Value e = rebuild(env);
        Value p = rebuild(payload);
        benchmark::DoNotOptimize(e);
        benchmark::DoNotOptimize(p);
        const double t = since(begin);
        state.SetIterationTime(t);
        total += t;
    }
    reportMultiple(state, total);
}
BENCHMARK(BM_SpinReplyValueBuild)->UseManualTime();

// Args: 0 a plain spin, 1 a spin during free spins; then the debug level.
void BM_SpinReplyWholeClient(benchmark::State& state) {
    Client& c = client();
    const std::string& bytes = state.range(0) == 0 ? c.spin : c.freeSpin;
    const int levelBefore = app::Debug::level();
    app::Debug::setLevel(static_cast<int>(state.range(1)));
    const std::size_t before = c.received;
    FloorAlongside floor(bytes);
    double total = 0;
    for (auto _ : state) {
        // The request the reply answers, sent (and its exchange dropped)
        // outside the measured time.
        app::NetworkDelegate::sendMessage("user.spinStart", Value::record({{"machineID", 1}, {"totalPet", 2000}}));
        app::HttpNetService::cancelAll();
        const auto id = app::NetworkDelegate::lastRequestId();
        const auto begin = Clock::now();
        app::NetworkDelegate::onAnswer(id, app::HttpNetService::recv(bytes));
        const double t = since(begin);
        state.SetIterationTime(t);
        total += t;
        floor.burst();
    }
    app::Debug::setLevel(levelBefore);
    if (c.received - before != 15 * static_cast<std::size_t>(state.iterations())) {
        state.SkipWithError("a spin reply was not published");
    }
    reportMultiple(state, total, &floor);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SpinReplyWholeClient)->UseManualTime()->ArgsProduct({{0, 1}, {1, 2}});

} // namespace

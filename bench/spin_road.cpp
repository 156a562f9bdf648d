// The whole client spinning against the in-process fake game server: a
// player logs in, enters machine 1 and plays 10,000 spins, each from the
// spin button's press to the bar's unlock (the reply, the five stops in
// order, the result and its coins; free spins and bonus games that come
// are played through, a bonus chest picked at once). Reported: wall time
// per spin (and the part of it spent waiting for the server's reply),
// frames per spin, and the resident memory and the heap in use after 100
// spins and after all of them, which must stay flat.

#include "bench/GameBench.h"

#include "app/game/util/Notify.h"
#include "app/network/UserInterface.h"
#include "engine/platform/HttpClient.h"
#include "packages/reference/ReferenceBonusControl.h"
#include "tests/support/BuiltFakeServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <functional>

namespace {

using Panel = app::SlotsInterfacePanel;

class TimedLink : public app::ServerLink {
public:
    explicit TimedLink(std::function<void()> onSend) : onSend_(std::move(onSend)) {}
    void send(std::string_view action, const core::Value& fields, ReplyHandler onReply) override {
        onSend_();
        app::NetworkDelegate::transmit(action, fields, std::move(onReply));
    }

private:
    std::function<void()> onSend_;
};

void BM_SpinRoad(benchmark::State& state) {
    const int spins = static_cast<int>(state.range(0));
    const int warmUp = 100;
    core::ScopedLogSink quiet{[](core::LogLevel, std::string_view) {}};
    std::string error;
    auto server = testsupport::startBuiltServer(error);
    if (!server || !gamebench::startGame(server->url())) {
        state.SkipWithError(("cannot start: " + error).c_str());
        return;
    }
    auto control = gamebench::guestInMachineOne(*server, "bench-device", error);
    if (!control) {
        state.SkipWithError(error.c_str());
        return;
    }
    int replies = 0;
    // From each request to its reply, the part of a spin the client only
    // waits (the round trip to the server and the server's work).
    double waiting = 0;
    auto sentAt = std::chrono::steady_clock::now();
    app::Subscription count = app::Notify::subscribe("user.spinStartResp", [&](const std::string&, const core::Value&) {
        ++replies;
        waiting += std::chrono::duration<double>(std::chrono::steady_clock::now() - sentAt).count();
    });
    // The game server's own link, with the time of each send noted.
    auto timing = std::make_shared<TimedLink>([&sentAt] { sentAt = std::chrono::steady_clock::now(); });
    app::ServerLink::set(timing);

    auto idle = [&control] {
        return control->getPanel()->getCurState() == Panel::State_NormalSpin_ON && !control->isSpinUnderWay() &&
               app::NetworkDelegate::pendingRequests() == 0;
    };
    std::uint64_t frames = 0;
    auto playOne = [&] {
        // The server keeps every request for tests to read; that record is
        // not the client's memory.
        server->clearRequests();
        control->normalSpin();
        for (int n = 0; n < 200000; ++n) {
            engine::Director::getInstance().drawFrame(1.0 / 60);
            ++frames;
            if (auto bonus = app::Command::getModuleAs<refpkg::ReferenceBonusControl>("MagicBonusControl")) {
                bonus->onPick(1);
            }
            if (idle()) return true;
        }
        return false;
    };

    double heapWarm = 0;
    double heapAfter = 0;
    double rssWarm = 0;
    double rssAfter = 0;
    double seconds = 0;
    for (auto _ : state) {
        for (int i = 0; i < warmUp; ++i) {
            if (!playOne()) {
                state.SkipWithError("a spin did not end");
                return;
            }
        }
        rssWarm = gamebench::residentKb();
        heapWarm = static_cast<double>(mallinfo2().uordblks) / 1024;
        frames = 0;
        waiting = 0;
        const int repliesBefore = replies;
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < spins; ++i) {
            if (!playOne()) {
                state.SkipWithError("a spin did not end");
                return;
            }
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        rssAfter = gamebench::residentKb();
        heapAfter = static_cast<double>(mallinfo2().uordblks) / 1024;
        state.counters["requests"] = replies - repliesBefore;
        state.counters["ms_waiting_reply_per_spin"] = 1000 * waiting / spins;
    }
    state.counters["ms_per_spin"] = 1000 * seconds / spins;
    state.counters["frames_per_spin"] = static_cast<double>(frames) / spins;
    state.counters["rss_after_100_kB"] = rssWarm;
    state.counters["rss_after_all_kB"] = rssAfter;
    state.counters["rss_growth_kB"] = rssAfter - rssWarm;
    state.counters["heap_after_100_kB"] = heapWarm;
    state.counters["heap_after_all_kB"] = heapAfter;
    count.reset();
    control.reset();
    app::ServerLink::set(nullptr);
    engine::HttpClient::shared().cancelAll();
    gamebench::resetGame();
    server.reset();
}
BENCHMARK(BM_SpinRoad)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

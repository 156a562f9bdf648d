// A long session as a player leaves it running: logged in as a guest, in
// machine 1, the spin button held down for auto play, against the
// in-process fake game server, every frame drawn by the headless renderer.
// An auto play that ends by itself (free spins or a bonus game; the bonus
// chest is picked at once) is started again with the next hold. Reported
// after 10,000 spins: wall time per spin, frames drawn per wall second, and
// the resident memory after every 1,000 spins (rss_1k_kB ... rss_10k_kB),
// which must stay flat.

#include "bench/GameBench.h"

#include "app/game/util/Notify.h"
#include "app/network/UserInterface.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/testing/Stage.h"
#include "packages/reference/ReferenceBonusControl.h"
#include "tests/support/BuiltFakeServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>
#include <string>

namespace {

using Panel = app::SlotsInterfacePanel;

// The buttons a player taps, in order, to close each.
const std::pair<const char*, std::vector<const char*>> kPopups[] = {{"LevelupControl", {"closeBtn"}},
                                                                    {"MachineUnlockControl", {"okBtn"}},
                                                                    {"RateUsControl", {"starClick3", "okBtn"}}};

void BM_LongSession(benchmark::State& state) {
    const int spins = static_cast<int>(state.range(0));
    core::ScopedLogSink quiet{[](core::LogLevel, std::string_view) {}};
    std::string error;
    auto server = testsupport::startBuiltServer(error);
    if (!server || !gamebench::startGame(server->url())) {
        state.SkipWithError(("cannot start: " + error).c_str());
        return;
    }
    auto control = gamebench::guestInMachineOne(*server, "bench-long-session", error);
    if (!control) {
        state.SkipWithError(error.c_str());
        return;
    }

    auto renderer = std::make_shared<engine::HeadlessRenderer>();
    renderer->setRecording(false);
    auto& director = engine::Director::getInstance();
    director.setRenderer(renderer);
    engine::Stage stage;

    int replies = 0;
    app::Subscription count =
        app::Notify::subscribe("user.spinStartResp", [&replies](const std::string&, const core::Value&) { ++replies; });
    auto idle = [&control] {
        return control->getPanel()->getCurState() == Panel::State_NormalSpin_ON && !control->isSpinUnderWay() &&
               app::NetworkDelegate::pendingRequests() == 0;
    };

    auto open = [] {
        std::string names;
        for (const char* m : {"AdControl", "ShopControl", "WinControl", "RateUsControl", "MachineUnlockControl",
                              "LevelupControl", "QuestControl", "BadNetworkControl", "WaitingControl",
                              "ExtraCoinControl", "MagicBonusControl"})
            if (app::Command::getModule(m)) names += std::string(", open ") + m;
        return names;
    };
    std::uint64_t frames = 0;
    int holds = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        int nextMark = 1000;
        // A spin takes well under 2,000 frames; far more means the play stuck.
        const std::uint64_t limit = static_cast<std::uint64_t>(spins) * 2000;
        while (replies < spins && frames < limit) {
            // What a level brings (its popup, a machine unlocked, the
            // rating ask) stops the auto play and waits for a tap, as a
            // player gives it.
            bool closed = false;
            for (const auto& [module, buttons] : kPopups) {
                if (!app::Command::getModule(module)) continue;
                for (const char* button : buttons) {
                    stage.tap(button);
                    stage.stepFrames(30);
                    frames += 30;
                }
                closed = true;
            }
            if (closed) continue;
            if (idle()) {
                // The hold itself steps the frames of its 0.7 s.
                stage.press("spinBtn", 0.7);
                frames += static_cast<std::uint64_t>(stage.framesFor(0.7));
                ++holds;
                continue;
            }
            director.drawFrame(1.0 / 60);
            ++frames;
            if (auto bonus = app::Command::getModuleAs<refpkg::ReferenceBonusControl>("MagicBonusControl")) {
                bonus->onPick(1);
            }
            if (replies >= nextMark) {
                // The server keeps every request for tests to read; that
                // record is not the client's memory.
                server->clearRequests();
                state.counters["rss_" + std::to_string(nextMark / 1000) + "k_kB"] = gamebench::residentKb();
                nextMark += 1000;
            }
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (replies < spins) {
            const std::string why = "the auto play stopped spinning after " + std::to_string(replies) +
                                    " spins, in scene " + app::Command::getCurScene().name + ", bar state " +
                                    std::to_string(static_cast<int>(control->getPanel()->getCurState())) +
                                    (control->isSpinUnderWay() ? ", a spin under way" : "") + ", pending " +
                                    std::to_string(app::NetworkDelegate::pendingRequests()) + open();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    state.counters["spins"] = replies;
    state.counters["holds"] = holds;
    state.counters["ms_per_spin"] = 1000 * seconds / replies;
    state.counters["frames_per_spin"] = static_cast<double>(frames) / replies;
    state.counters["fps_headless"] = static_cast<double>(frames) / seconds;
    count.reset();
    control.reset();
    director.setRenderer(nullptr);
    engine::HttpClient::shared().cancelAll();
    gamebench::resetGame();
    server.reset();
}
BENCHMARK(BM_LongSession)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

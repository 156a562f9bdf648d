// The per-frame costs of the framework helpers: a dispatch on the event bus
// (every reply, reel stop and count-up step goes through one) and the coin
// format of a label update.

#include "app/ext/number.h"
#include "app/framework/util/NotificationCenter.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_DispatchToListeners(benchmark::State& state) {
    app::NotificationCenter bus;
    std::int64_t sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        bus.on("Notify_Reel_Stop",
               [&sum](const std::string&, const core::Value& d) { sum += d.getInt("id"); });
    }
    core::Value data = core::Value::record({{"id", 3}});
    for (auto _ : state) {
        bus.dispatchEvent("Notify_Reel_Stop", data);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DispatchToListeners)->Arg(1)->Arg(10)->Arg(100);

void BM_DispatchWithoutListeners(benchmark::State& state) {
    app::NotificationCenter bus;
    for (int i = 0; i < 200; ++i) {
        bus.on("event" + std::to_string(i), [](const std::string&, const core::Value&) {});
    }
    for (auto _ : state) {
        bus.dispatchEvent("user.machineDataResp");
    }
}
BENCHMARK(BM_DispatchWithoutListeners);

void BM_CommaSeperate(benchmark::State& state) {
    std::int64_t n = 9'223'372'036'854'775'807;
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::number::commaSeperate(n));
    }
}
BENCHMARK(BM_CommaSeperate);

void BM_DeleteCommaSepeate(benchmark::State& state) {
    core::Value label("9,223,372,036,854,775,807");
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::number::deleteCommaSepeate(label));
    }
}
BENCHMARK(BM_DeleteCommaSepeate);

} // namespace

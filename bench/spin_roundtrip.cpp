// A spin's round trip against the local game server on the loopback: the
// request encoded and posted through the game's HTTP client, answered by the
// server's rules, and polled back as the main loop polls it. Reported as the
// median and the 90th and 99th percentiles of single round trips, because
// the interesting failure is bimodal (a small write held back by the peer's
// delayed acknowledgement costs tens of milliseconds).

#include "core/Log.h"
#include "core/Value.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/ProtoCodec.h"
#include "tools/fake_server/FakeServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

using core::Value;

namespace {

struct Link {
    Link() {
        fakeserver::FakeServer::Options options;
        options.configDir = std::string(SLOTS_RUNTIME_RES_DIR) + "/config";
        options.descriptorSetPath = std::string(SLOTS_RUNTIME_RES_DIR) + "/pb/protocol.pb";
        server = std::make_unique<fakeserver::FakeServer>(options);
        std::string error;
        if (!server->start(error) || !codec.registerDescriptorSetFile(options.descriptorSetPath)) {
            std::abort();
        }
        Value login = post("user.login", Value::record({{"id", 0}, {"lang", "en"}, {"deviceType", 3},
                                                         {"deviceId", "bench"}, {"guest", 1}}));
        token = login.getString("token");
        post("user.machineData", Value::record({{"machineID", 1}}));
        if (token.empty()) {
            std::abort();
        }
    }

    // One request out and polled until its answer is in; the decoded reply.
    Value post(const std::string& action, const Value& fields) {
        engine::HttpRequest request;
        request.method = engine::HttpRequest::Method::Post;
        request.url = server->url() + "?code=pb&action=" + action + (token.empty() ? "" : "&token=" + token) +
                      "&random=0.5";
        request.body = codec.encode(action + "Req", fields).bytes;
        request.timeoutMs = 5000;
        request.headers.emplace_back("Content-Type", "application/octet-stream");
        bool done = false;
        std::string body;
        http.send(std::move(request), [&](const engine::HttpResponse& r) {
            done = true;
            body = r.body;
        });
        while (!done) {
            http.poll();
        }
        auto env = codec.decode("common.response", body);
        auto payload = codec.decode(env.value.getString("respProto"), env.value.get("respData").asString());
        return payload.value;
    }

    std::unique_ptr<fakeserver::FakeServer> server;
    engine::ProtoCodec codec;
    engine::HttpClient http;
    std::string token;
};

void BM_SpinRoundTrip(benchmark::State& state) {
    core::ScopedLogSink quiet([](core::LogLevel, std::string_view) {});
    Link link;
    const Value spin = Value::record({{"machineID", 1}, {"totalPet", 60}});
    std::vector<double> ms;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        Value reply = link.post("user.spinStart", spin);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        benchmark::DoNotOptimize(reply);
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&ms](double q) { return ms.empty() ? 0.0 : ms[static_cast<std::size_t>(q * (ms.size() - 1))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["p99_ms"] = at(0.99);
    link.server->stop();
}
BENCHMARK(BM_SpinRoundTrip)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace

// Decoding one spin reply: through the reflection codec into a Value (what
// the client does) next to protoc's generated classes (the floor).

#include "engine/platform/ProtoCodec.h"

#include "spin_bench.pb.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Every field comes from fixed numbers and loop counters, so the encoded bytes do not vary between
// runs.
bench::spinStartResp makeReply() {
    bench::spinStartResp r;
    for (int i = 0; i < 15; ++i) {
        r.add_matrix(100 + (i * 7) % 13);
    }
    for (int l = 0; l < 12; ++l) {
        bench::WinLine* line = r.add_lines();
        line->set_lineid(l + 1);
        line->set_symbolid(100 + l % 9);
        line->set_count(3 + l % 3);
        line->set_win(250000LL * (l + 1));
        for (int p = 0; p < 5; ++p) {
            // Takes one cell from each group of three, so positions stay within 0 to 14, the
            // indexes of the 15 matrix entries. For l = 1 they are 1, 5, 6, 10 and 14.
            line->add_positions(p * 3 + (l + p) % 3);
        }
    }
    r.set_totalwin(19500000000LL);
    r.set_freespins(10);
    r.set_bonus(true);
    r.set_spinid("c0ffee-1234-5678-9abc-def012345678");
    for (int i = 0; i < 5; ++i) {
        r.add_stops(17 * i + 3);
    }
    r.set_multiplier(2.5);
    return r;
}

struct Fixture {
    Fixture() {
        if (!codec.registerDescriptorSetFile(SLOTS_SPIN_SCHEMA)) {
            std::abort();
        }
        payload = makeReply().SerializeAsString();
        bench::response env;
        env.set_respproto("bench.spinStartResp");
        // The reply goes in as already encoded bytes beside its type name, so reading it takes a
        // second decode after the envelope's.
        env.set_respdata(payload);
        env.set_reqproto("bench.spinStartReq");
        env.mutable_changes()->mutable_user()->set_coins(123456789012LL);
        env.mutable_changes()->mutable_user()->set_exp(4567);
        env.mutable_changes()->mutable_user()->set_level(31);
        env.set_servertime(1766739600.125);
        env.set_timeoffset(28800);
        envelope = env.SerializeAsString();
        // The timed loops never look at ok, so a failing decode has to stop the run here. The 12
        // is the line count in makeReply and must change with it.
        auto check = codec.decode("bench.spinStartResp", payload);
        if (!check.ok || check.value["lines"].size() != 12) {
            std::abort();
        }
    }
    engine::ProtoCodec codec;
    std::string payload;
    std::string envelope;
};

// Built on the first call, which each benchmark makes before its loop, so the set-up is not timed.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void CodecToValue(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        auto r = f.codec.decode("bench.spinStartResp", f.payload);
        benchmark::DoNotOptimize(r.value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.payload.size()));
    state.counters["reply_bytes"] = static_cast<double>(f.payload.size());
}
BENCHMARK(CodecToValue);

void GeneratedClasses(benchmark::State& state) {
    Fixture& f = fixture();
    // Kept outside the loop, so each parse clears the message and can reuse its memory, while
    // CodecToValue makes a new result every pass.
    bench::spinStartResp msg;
    for (auto _ : state) {
        msg.ParseFromString(f.payload);
        benchmark::DoNotOptimize(msg);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.payload.size()));
}
BENCHMARK(GeneratedClasses);

// What the server link does per answer: the envelope, then its payload.
void CodecEnvelopeAndPayload(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        auto env = f.codec.decode("bench.response", f.envelope);
        auto payload = f.codec.decode(env.value["respProto"].asString(), env.value["respData"].asString());
        benchmark::DoNotOptimize(payload.value);
    }
    // The envelope already contains the payload, so its size alone covers the input of both
    // decodes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.envelope.size()));
}
BENCHMARK(CodecEnvelopeAndPayload);

void GeneratedEnvelopeAndPayload(benchmark::State& state) {
    Fixture& f = fixture();
    bench::response env;
    bench::spinStartResp msg;
    for (auto _ : state) {
        env.ParseFromString(f.envelope);
        // The class is fixed at compile time here; the codec variant looks it up by the name in
        // the envelope.
        msg.ParseFromString(env.respdata());
        benchmark::DoNotOptimize(msg);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.envelope.size()));
}
BENCHMARK(GeneratedEnvelopeAndPayload);

}  // namespace

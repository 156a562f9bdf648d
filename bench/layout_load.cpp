// Loading a 200-node layout: the compiled ".csb" (verify, then build the node
// tree) next to parsing the same tree from its JSON source with nlohmann-json.
// The "walk" variants read the same fields from each form without building
// nodes, so the two formats are compared like for like.

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutFile.h"
#include "engine/asset/LayoutReader.h"
#include "engine/scene/Director.h"

#include "layout_generated.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Binary mode keeps the bytes exactly as stored, which the compiled layout needs.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file is read on the first call and kept for later ones. If readAll throws, the static stays
// unset and the next call tries again.
const std::string& csbBytes() {
    static const std::string bytes =
        readAll(std::string(SLOTS_RUNTIME_RES_DIR) + "/../fixtures/ui/bench/Layout200.csb");
    return bytes;
}

const std::string& jsonText() {
    static const std::string text = readAll(std::string(SLOTS_SOURCE_DIR) + "/tests/fixtures/ui/bench/Layout200.json");
    return text;
}

// The static's initializer runs once per process, however often this is called, and the empty log
// sink stays in place for the benchmarks that follow.
void quiet() {
    static const bool once = [] {
        core::Log::setSink([](core::LogLevel, std::string_view) {});
        engine::FileUtils::instance().setPopupNotify(false);
        return true;
    }();
    (void)once;
}

// Returns the size of the subtree, this node included: a node with two leaves gives 3.
// DoNotOptimize keeps the otherwise unused field reads from being dropped.
std::size_t walkFlat(const engine::layout::NodeData* n) {
    std::size_t count = 1;
    benchmark::DoNotOptimize(n->name());
    benchmark::DoNotOptimize(n->position());
    benchmark::DoNotOptimize(n->size());
    benchmark::DoNotOptimize(n->text());
    // A node stored without a children vector yields null here, so it counts as a leaf.
    if (n->children())
        for (const auto* c : *n->children()) count += walkFlat(c);
    return count;
}

// Mirrors walkFlat field by field; a change to one needs the same change in the other. Absent
// fields fall back to defaults or are skipped.
std::size_t walkJson(const nlohmann::json& n) {
    std::size_t count = 1;
    benchmark::DoNotOptimize(n.value("name", std::string()));
    if (auto p = n.find("position"); p != n.end()) benchmark::DoNotOptimize(p->value("x", 0.0));
    if (auto s = n.find("size"); s != n.end()) benchmark::DoNotOptimize(s->value("width", 0.0));
    benchmark::DoNotOptimize(n.value("text", std::string()));
    if (auto c = n.find("children"); c != n.end())
        for (const auto& child : *c) count += walkJson(child);
    return count;
}

void BM_CsbVerifyAndBuildTree(benchmark::State& state) {
    quiet();
    std::size_t nodes = 0;
    for (auto _ : state) {
        std::string error;
        auto file = engine::LayoutFile::fromBytes(csbBytes(), error);
        auto root = engine::LayoutReader::build(*file, {});
        // Counts direct children only, unlike the whole-tree count of the walk variants. The tree
        // is released at the end of each pass, so its teardown is timed too.
        nodes = root->getChildrenCount();
        benchmark::DoNotOptimize(root);
    }
    state.counters["top-level nodes"] = static_cast<double>(nodes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * csbBytes().size()));
}
BENCHMARK(BM_CsbVerifyAndBuildTree)->Unit(benchmark::kMicrosecond);

void BM_CsbVerifyAndWalk(benchmark::State& state) {
    std::size_t nodes = 0;
    for (auto _ : state) {
        std::string error;
        auto file = engine::LayoutFile::fromBytes(csbBytes(), error);
        nodes = walkFlat(file->root().root());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * csbBytes().size()));
}
BENCHMARK(BM_CsbVerifyAndWalk)->Unit(benchmark::kMicrosecond);

void BM_JsonParseAndWalk(benchmark::State& state) {
    std::size_t nodes = 0;
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(jsonText());
        // Without a "root" key this would insert a null, and the first value() call in walkJson
        // would throw.
        nodes = walkJson(doc["root"]);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    // Bytes here are JSON text, not the compiled form, so compare the variants by time per pass
    // rather than by throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * jsonText().size()));
}
BENCHMARK(BM_JsonParseAndWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

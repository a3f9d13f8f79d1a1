#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/content/Content.h"
#include "game/core/BoundedJson.h"

namespace {

std::string ShippedLevel() {
    std::ifstream in(game::DefaultContentDirectory() / "level.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The depth check every outside JSON text passes before it is parsed, on the largest shipped
// content file; beside it, the parse it guards.
void BM_NestingCheckOfTheLevel(benchmark::State& state) {
    const std::string text = ShippedLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(game::NestingProblem(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NestingCheckOfTheLevel);

void BM_ParseOfTheLevel(benchmark::State& state) {
    const std::string text = ShippedLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseOfTheLevel);

}  // namespace

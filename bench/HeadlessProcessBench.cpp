// The headless game as a whole process, as `abyss --headless --autoplay` runs it: start-up,
// content, the profile, two minutes of play and the saves. The figure is game seconds per wall
// second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr double kGameSeconds = 120;

// Argument 0: Classic, 1: Normal.
void BM_HeadlessProcess(benchmark::State& state) {
    const char* difficulty = state.range(0) == 0 ? "classic" : "normal";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "abyss-bench-headless";
    double wall = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        const std::string command =
            std::string("'") + ABYSS_BINARY +
            "' --headless --autoplay --seed 1 --max-seconds 120 --difficulty " + difficulty +
            " --data-dir '" + dir.string() + "' > /dev/null 2>&1";
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            state.SkipWithError("the headless run failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
    state.counters["x_real_time"] = kGameSeconds * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_HeadlessProcess)
    ->ArgName("normal")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

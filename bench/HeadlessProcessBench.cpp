// The headless game as a whole process, as `abyss --headless --autoplay` runs it: start-up,
// content, the profile, two minutes of play and the saves. The figure is game seconds per wall
// second; beside it the process's own CPU time (cpu_ms), which the disk's syncs do not swell, so
// the two tell the game's work from the waits on a busy disk.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kGameSeconds = 120;

// Runs the game itself, without a shell in between, its output to /dev/null; the exit status,
// or -1 when it could not be started. Adds the CPU seconds it took (user and system) to `cpu`.
int RunGame(const std::vector<std::string>& args, double& cpu) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    rusage used{};
    if (wait4(pid, &status, 0, &used) != pid) return -1;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    cpu += seconds(used.ru_utime) + seconds(used.ru_stime);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Argument 0: Classic, 1: Normal.
void BM_HeadlessProcess(benchmark::State& state) {
    const char* difficulty = state.range(0) == 0 ? "classic" : "normal";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "abyss-bench-headless";
    const std::vector<std::string> args = {
        ABYSS_BINARY, "--headless",   "--autoplay", "--seed",     "1",         "--max-seconds",
        "120",        "--difficulty", difficulty,   "--data-dir", dir.string()};
    double wall = 0;
    double cpu = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        const auto start = std::chrono::steady_clock::now();
        const int status = RunGame(args, cpu);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            state.SkipWithError("the headless run failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
    const double runs = static_cast<double>(state.iterations());
    state.counters["x_real_time"] = kGameSeconds * runs / wall;
    state.counters["cpu_ms"] = cpu * 1e3 / runs;
}
BENCHMARK(BM_HeadlessProcess)
    ->ArgName("normal")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

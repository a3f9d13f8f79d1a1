// The benches' entry point: Google Benchmark's own, with every row saying the load average the
// machine had when it ran, since other work on the machine moves the figures.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <vector>

namespace {

class LoadReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        double load[1] = {-1};
        getloadavg(load, 1);
        std::vector<Run> marked = runs;
        for (Run& run : marked)
            run.counters["load"] = load[0];
        ConsoleReporter::ReportRuns(marked);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    LoadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// The command line: any arguments (the input split at newlines) either parse into options that
// keep their promises or give an error message; never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "game/automation/RunOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    const game::ParsedOptions parsed = game::ParseRunOptions(args);
    if (!parsed.error.empty()) return 0;
    const game::RunOptions& o = parsed.options;
    FUZZ_CHECK(o.dt > 0 && o.dt <= 1, "the frame time lies in (0, 1]");
    FUZZ_CHECK(!o.levels || *o.levels >= 1, "at least one level");
    FUZZ_CHECK(!o.maxSeconds || *o.maxSeconds >= 0, "a time limit is not negative");
    FUZZ_CHECK(o.screenshotPath.has_value() == o.screenshotAt.has_value(),
               "a screenshot has its time");
    FUZZ_CHECK(!(o.headless && o.levels && !o.autoplay), "a headless run with levels is played");
    return 0;
}

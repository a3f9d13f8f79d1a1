#include <iostream>
#include <string>
#include <vector>

#include "app/WindowRunner.h"
#include "engine/services/Version.h"
#include "game/automation/HeadlessRunner.h"
#include "game/automation/RunOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const game::ParsedOptions parsed = game::ParseRunOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "abyss: " << parsed.error << "\n";
        return 2;
    }
    const game::RunOptions& options = parsed.options;
    if (options.help) {
        std::cout << game::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "abyss " << engine::kAppVersion << "\n";
        return 0;
    }
    if (options.headless) return game::RunHeadless(options, std::cout, std::cerr);
    return app::RunWindow(options, std::cout, std::cerr);
}

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/platform/AppIcon.h"
#include "app/platform/InstalledAssets.h"
#ifdef ABYSS_WINDOW
#include "app/WindowRunner.h"
#else
#include "app/platform/WindowProgram.h"
#endif
#include "app/replay/HeadlessReplay.h"
#include "engine/core/WorkerPool.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/Version.h"
#include "game/automation/HeadlessRunner.h"
#include "game/automation/OutputFiles.h"
#include "game/automation/RunOptions.h"

namespace {

// The size of the icon the desktop's menus take.
constexpr int kIconSize = 256;

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const game::ParsedOptions parsed = game::ParseRunOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "abyss: " << parsed.error << "\n";
        return 2;
    }
    game::RunOptions options = parsed.options;
    if (options.help) {
        std::cout << game::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "abyss " << engine::kAppVersion << "\n";
        return 0;
    }
    if (options.iconPath) {
        // The data directory is not made for an icon, only looked at where it is.
        if (const auto data = engine::DataDirectoryLocation(options.dataDir)) {
            const std::string clash = game::OutputFilesProblem(options, *data);
            if (!clash.empty()) {
                std::cerr << "error: " << clash << "\n";
                return 2;
            }
        }
        std::string problem;
        if (!app::WriteAppIcon(*options.iconPath, kIconSize, problem)) {
            std::cerr << "error: " << problem << "\n";
            return 2;
        }
        return 0;
    }
    // One thread unless asked: the crowds measured faster on one (see RunOptions::threads).
    engine::SetWorkerThreads(options.threads.value_or(1));
    // An installed game takes the content installed with it; a build takes its source's.
    if (!options.contentDir && !std::getenv("ABYSS_CONTENT")) {
        if (const auto exe = app::RunningExecutable())
            options.contentDir = app::InstalledAssetsDirectory(*exe);
    }
    if (options.headless && options.replayPath)
        return app::RunReplayHeadless(options, std::cout, std::cerr);
    if (options.headless) {
        options.processEndsAfter = true;
        return game::RunHeadless(options, std::cout, std::cerr);
    }
#ifdef ABYSS_WINDOW
    return app::RunWindow(options, std::cout, std::cerr);
#else
    return app::RunWindowProgram(argv, std::cerr);
#endif
}

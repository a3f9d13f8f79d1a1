/*
 * Hands a run over to the window executable by replacing this process with it. The path is built
 * from the running executable's own folder, so the working directory and PATH play no part.
 */
#include "app/platform/WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/platform/InstalledAssets.h"

namespace app {

std::filesystem::path WindowProgramBeside(const std::filesystem::path& executable) {
    return executable.parent_path() / "abyss-window";
}

int RunWindowProgram(char** argv, std::ostream& err) {
    const auto exe = RunningExecutable();
    if (!exe) {
        err << "abyss: cannot find where this program is (/proc/self/exe), so not the window "
               "program beside it either; --headless runs without a window\n";
        return 2;
    }
    const std::filesystem::path window = WindowProgramBeside(*exe);
    // Whatever was written goes out before the process is replaced.
    std::cout.flush();
    err.flush();
    ::execv(window.c_str(), argv);
    // execv returns only on failure. errno is copied at once because the output below could
    // overwrite it.
    const int error = errno;
    err << "abyss: cannot start the window program \"" << window.string()
        << "\": " << std::strerror(error) << "; --headless runs without a window\n";
    return 2;
}

}  // namespace app

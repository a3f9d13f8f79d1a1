#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace game::testing {

struct BinaryResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs the game's executable with the given arguments (already quoted for the shell).
inline BinaryResult RunAbyss(const std::string& args) {
    const std::string command = std::string("'") + ABYSS_BINARY + "' " + args + " 2>&1";
    BinaryResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

}  // namespace game::testing

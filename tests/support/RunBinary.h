#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace game::testing {

struct BinaryResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs a shell command, its output and errors together.
inline BinaryResult RunShell(const std::string& command) {
    BinaryResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// A path in single quotes for the shell. Appended piece by piece: GCC 12 at -O3 warns falsely
// about "'" + string.
inline std::string Quoted(const std::filesystem::path& p) {
    std::string quoted(1, '\'');
    quoted += p.string();
    quoted += '\'';
    return quoted;
}

// Runs the game's executable with the given arguments (already quoted for the shell).
inline BinaryResult RunAbyss(const std::string& args) {
    return RunShell(std::string("'") + ABYSS_BINARY + "' " + args);
}

}  // namespace game::testing

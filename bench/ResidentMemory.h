#pragma once

#include <fstream>
#include <string>

namespace bench {

// The process's resident set now, in MB, from /proc (0 where there is none): what a crowded
// level holds in memory while it runs.
inline double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

}  // namespace bench

#pragma once

#include <chrono>
#include <cstdint>

namespace game {

// A UTC instant as 100-nanosecond intervals since 1601-01-01 (the Windows file-time scale).
// Zero means "never".
struct JsonDateTime {
    int64_t value = 0;

    // Seconds between 1601-01-01 and 1970-01-01.
    static constexpr int64_t kUnixEpochInFileTime = 116444736000000000;

    JsonDateTime() = default;
    explicit JsonDateTime(int64_t fileTime) : value(fileTime) {}
    JsonDateTime(std::chrono::system_clock::time_point t)  // NOLINT(google-explicit-constructor)
        : value(std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
                    t.time_since_epoch())
                    .count() +
                kUnixEpochInFileTime) {}

    operator std::chrono::system_clock::time_point() const {  // NOLINT
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
        return std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                Ticks(value - kUnixEpochInFileTime)));
    }
};

}  // namespace game

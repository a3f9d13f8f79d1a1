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
    // The dates a profile may hold besides 0: 1970-01-01 up to 2200-01-01. Inside these the
    // conversion to the system clock (nanoseconds since 1970 in 64 bits, about 1678..2262) and
    // any difference of two dates stay far from overflowing.
    static constexpr int64_t kEarliest = kUnixEpochInFileTime;
    static constexpr int64_t kLatest = 189025920000000000;

    // The nearest date a profile may hold: 0 ("never") for a negative value, else the value
    // within kEarliest..kLatest.
    static constexpr int64_t Nearest(int64_t v) {
        if (v <= 0) return 0;
        return v < kEarliest ? kEarliest : v > kLatest ? kLatest : v;
    }

    JsonDateTime() = default;
    explicit JsonDateTime(int64_t fileTime) : value(fileTime) {}
    JsonDateTime(std::chrono::system_clock::time_point t)  // NOLINT(google-explicit-constructor)
        : value(std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
                    t.time_since_epoch())
                    .count() +
                kUnixEpochInFileTime) {}

    // A value outside the dates a profile may hold converts as its nearest one ("never" as
    // 1970-01-01), never overflowing the clock.
    operator std::chrono::system_clock::time_point() const {  // NOLINT
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
        const int64_t v = Nearest(value) == 0 ? kEarliest : Nearest(value);
        return std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                Ticks(v - kUnixEpochInFileTime)));
    }
};

}  // namespace game

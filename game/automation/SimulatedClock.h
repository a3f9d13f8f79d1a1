#pragma once

#include <chrono>

#include "engine/core/Time.h"
#include "game/profile/PlayerStorage.h"

namespace game {

// The calendar of a headless run: a fixed day plus the run's simulated real time, so the dates a
// run writes into the profile (the rate prompt's answer) are the same every run.
inline PlayerStorage::Clock SimulatedClock(const engine::Time& time) {
    using namespace std::chrono;
    constexpr sys_days kFirstDay = year{2025} / January / 1;
    return [&time, start = system_clock::time_point(kFirstDay)] {
        return start +
               duration_cast<system_clock::duration>(duration<double>(time.realtimeSinceStartup));
    };
}

}  // namespace game

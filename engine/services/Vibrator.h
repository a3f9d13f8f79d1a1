#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The device's vibration motor. Every call is recorded (tests and the trace read it) and then
// forwarded to a pluggable backend; the app plugs in gamepad rumble when a pad is present, and
// without a backend a call is only recorded.
//
// Order for one call: record, observers in the order they were added, then the backend. Whether
// the player has switched vibration off is the caller's concern; this class vibrates when asked.
class Vibrator {
public:
    using Backend = std::function<void(long milliseconds)>;
    using Observer = std::function<void(long milliseconds)>;

    // Throws std::invalid_argument for a negative duration, as the device would.
    void Vibrate(long milliseconds);
    // Stops a running vibration: counted, then the backend receives a duration of 0.
    void Cancel();

    // The latest calls, oldest first: at most kKeptCalls, so that a long run's record stays
    // bounded and recording allocates nothing (the trace hears every call from its backend).
    std::vector<long> calls() const;
    // Every call since the vibrator was made, kept or not.
    std::size_t callCount() const { return callCount_; }
    int cancels() const { return cancels_; }
    static constexpr std::size_t kKeptCalls = 256;

    // Replaces the backend; an empty function removes it.
    void SetBackend(Backend backend) { backend_ = std::move(backend); }
    // Observers see each Vibrate call; they live as long as the vibrator.
    void AddObserver(Observer observer) { observers_.push_back(std::move(observer)); }

private:
    std::array<long, kKeptCalls> kept_{};  // a ring: call n sits at n % kKeptCalls
    std::size_t callCount_ = 0;
    int cancels_ = 0;
    Backend backend_;
    std::vector<Observer> observers_;
};

}  // namespace engine

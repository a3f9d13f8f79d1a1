#pragma once

#include <cmath>

namespace engine {

// The clocks are exact to far better than this; comparing a clock with a deadline, or reading a
// span as whole seconds, forgives this much so that 240 frames of 1/60 s are 4 s, not 3.99...
inline constexpr double kClockTolerance = 1e-6;

// Whole seconds in a span of clock time.
inline int WholeSeconds(double seconds) {
    return static_cast<int>(std::floor(seconds + kClockTolerance));
}

// The scene's clocks. Game time is scaled by timeScale and clamped per frame; real time is not.
// A headless run feeds a fixed frame time, so both clocks are simulated and a run is a pure
// function of its seed and inputs.
//
// The clocks are never summed frame by frame: while the frame time stays the same, a clock is
// its value when that frame time began plus the frames since times the frame time, in double.
// So N frames of dt read N × dt however long the run, and whole seconds come out whole.
class Time {
public:
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float time = 0;
    float unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    // The longest game-time step one frame may take, as engines clamp hitches.
    float maximumDeltaTime = 1.0f / 3.0f;
    long frameCount = 0;

    // Game time in double, as waits and spans read it.
    double timeAsDouble() const { return game_.now; }
    // This frame's step of game time in double.
    double deltaTimeAsDouble() const { return gameStep_; }

    // Starts a frame that took realSeconds of wall-clock (or simulated) time.
    void BeginFrame(double realSeconds) {
        if (!(realSeconds > 0)) realSeconds = 0;
        const double clamped = realSeconds < static_cast<double>(maximumDeltaTime)
                                   ? realSeconds
                                   : static_cast<double>(maximumDeltaTime);
        gameStep_ = clamped * static_cast<double>(timeScale);
        real_.Advance(realSeconds);
        game_.Advance(gameStep_);
        realtimeSinceStartup = real_.now;
        unscaledDeltaTime = static_cast<float>(realSeconds);
        unscaledTime = static_cast<float>(real_.now);
        deltaTime = static_cast<float>(gameStep_);
        time = static_cast<float>(game_.now);
        ++frameCount;
    }

private:
    // A clock as a run of equal steps since `base`.
    struct Clock {
        double base = 0;
        double step = 0;
        long steps = 0;
        double now = 0;

        void Advance(double by) {
            if (by != step) {
                base = now;
                step = by;
                steps = 0;
            }
            ++steps;
            now = base + static_cast<double>(steps) * step;
        }
    };
    Clock game_;
    Clock real_;
    double gameStep_ = 0;
};

}  // namespace engine

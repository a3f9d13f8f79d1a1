#pragma once

namespace engine {

// The scene's clocks. Game time is scaled by timeScale and clamped per frame; real time is not.
// A headless run feeds a fixed frame time, so both clocks are simulated and a run is a pure
// function of its seed and inputs.
class Time {
public:
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float time = 0;
    float unscaledTime = 0;
    // The clocks themselves, summed in double: a float sum of 1/60 s steps stops growing after
    // about six days, which would hold a long headless run at one instant for ever. The float
    // clocks above are these, rounded.
    double timeAsDouble = 0;
    double unscaledTimeAsDouble = 0;
    double realtimeSinceStartup = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    // The longest game-time step one frame may take, as engines clamp hitches.
    float maximumDeltaTime = 1.0f / 3.0f;
    long frameCount = 0;

    // Starts a frame that took realSeconds of wall-clock (or simulated) time.
    void BeginFrame(double realSeconds) {
        if (realSeconds < 0) realSeconds = 0;
        realtimeSinceStartup += realSeconds;
        const float clamped = static_cast<float>(realSeconds) < maximumDeltaTime
                                  ? static_cast<float>(realSeconds)
                                  : maximumDeltaTime;
        unscaledDeltaTime = static_cast<float>(realSeconds);
        unscaledTimeAsDouble += realSeconds;
        unscaledTime = static_cast<float>(unscaledTimeAsDouble);
        deltaTime = clamped * timeScale;
        timeAsDouble += deltaTime;
        time = static_cast<float>(timeAsDouble);
        ++frameCount;
    }
};

}  // namespace engine

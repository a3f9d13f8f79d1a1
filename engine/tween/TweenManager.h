#pragma once
// Placeholder until the tween module lands.
namespace engine {
class Time;
class Random;
class TweenManager {
public:
    TweenManager(const Time& time, Random& random) : time_(&time), random_(&random) {}
    void Update(float, float) {}
    void KillAll() {}
private:
    const Time* time_;
    Random* random_;
};
}  // namespace engine

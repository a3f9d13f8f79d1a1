#pragma once
#include "engine/routine/Routine.h"
namespace engine {
class Component;
class Time;
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(&time) {}
    RoutineHandle Start(Component*, Routine) { return {}; }
    void Stop(RoutineHandle) {}
    void StopAll(const Component*) {}
    void ResumeFixed() {}
    void ResumeFrame() {}
    void Clear() {}
private:
    const Time* time_;
};
}  // namespace engine

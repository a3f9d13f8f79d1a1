#pragma once

namespace engine {

// Something the scene steps on every fixed step, before routines waiting for it (contacts).
class FixedStepSystem {
public:
    virtual ~FixedStepSystem() = default;
    virtual void FixedStep() = 0;
};

}  // namespace engine

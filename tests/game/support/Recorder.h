#pragma once

#include <tuple>
#include <vector>

#include "engine/core/Event.h"

namespace game::testing {

// Records each raise of an event, with its arguments.
template <typename... Args>
class Recorder {
public:
    explicit Recorder(engine::Event<Args...>& event) : event_(event) {
        event_.Add(this, &Recorder::On);
    }
    ~Recorder() { event_.Remove(this, &Recorder::On); }
    void On(Args... args) { calls.emplace_back(args...); }
    std::vector<std::tuple<Args...>> calls;

private:
    engine::Event<Args...>& event_;
};

}  // namespace game::testing

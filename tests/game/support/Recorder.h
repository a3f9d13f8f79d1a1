/*
 * Collects the arguments of event raises and signal emits in calls, in order of arrival, for a
 * test to compare. Both recorders subscribe in the constructor and unsubscribe in the destructor
 * through a reference, so the event or signal has to outlive them.
 */
#pragma once

#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Signal.h"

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

// Records each emit of a signal, with its arguments.
template <typename... Args>
class SignalRecorder {
public:
    explicit SignalRecorder(engine::Signal<Args...>& signal)
        : signal_(signal),
          id_(signal.Connect([this](Args... args) { calls.emplace_back(args...); })) {}
    ~SignalRecorder() { signal_.Disconnect(id_); }
    // The connected lambda captures this, so a copy would record nothing itself and would
    // disconnect the same id again.
    SignalRecorder(const SignalRecorder&) = delete;
    SignalRecorder& operator=(const SignalRecorder&) = delete;
    // Decayed so that an argument passed by reference is kept as a value.
    std::vector<std::tuple<std::decay_t<Args>...>> calls;

private:
    engine::Signal<Args...>& signal_;
    typename engine::Signal<Args...>::Id id_;
};

}  // namespace game::testing

#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A plain multicast callback list for listeners inside the process (stats, HUD feeds). Unlike a
// bus Event it never reaches the trace, so adding a listener cannot change a recorded run.
//
// Emit calls the handlers connected when it began, in connection order; a handler connected
// during an emit waits for the next one, one disconnected during an emit is not called again.
template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::size_t;

    Id Connect(Handler handler) {
        slots_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }

    void Disconnect(Id id) {
        for (Slot& s : slots_)
            if (s.id == id) s.handler = nullptr;
        if (emitting_ == 0) Compact();
    }

    void Emit(Args... args) const {
        ++emitting_;
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (slots_[i].handler) slots_[i].handler(args...);
        if (--emitting_ == 0) Compact();
    }

    void Clear() {
        for (Slot& s : slots_)
            s.handler = nullptr;
        if (emitting_ == 0) Compact();
    }

    bool Empty() const {
        for (const Slot& s : slots_)
            if (s.handler) return false;
        return true;
    }

private:
    struct Slot {
        Id id;
        Handler handler;
    };

    void Compact() const {
        std::erase_if(slots_, [](const Slot& s) { return !s.handler; });
    }

    // A deque keeps a running handler in place while another connects during an emit.
    mutable std::deque<Slot> slots_;
    mutable int emitting_ = 0;
    Id lastId_ = 0;
};

}  // namespace engine

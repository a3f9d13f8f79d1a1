#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/EventRegistry.h"
#include "engine/core/TraceValue.h"

namespace engine {

// A static multicast event of the game's bus.
//
// Rules, relied on by every subscriber:
// - A handler is identified by (object, member function). Adding the same pair twice adds it twice
//   and needs two removals; removing a pair that is not there does nothing.
// - Raise calls a snapshot of the handlers taken when the raise begins, in subscription order,
//   synchronously. Handlers added or removed during a raise take effect from the next raise.
// - A handler may raise further events; they run nested, before the outer raise goes on.
// - Raising an event without handlers does nothing (beyond telling the trace, when one listens).
//
// Handlers live in one list. Each entry remembers when it was added and removed (in changes of
// this event), and a raise calls the entries live when it began, so subscribing and
// unsubscribing cost one entry, never a copy of the list; entries removed during a raise are
// dropped when the outermost raise ends. Nothing allocates once the list has its room.
template <typename... Args>
class Event final : public EventBase {
public:
    explicit Event(std::string_view name) : EventBase(name) {}

    template <typename T>
    void Add(T* object, void (T::*method)(Args...)) {
        Handler h = MakeHandler(object, method);
        h.added = ++version_;
        handlers_.push_back(h);
        ++live_;
    }

    template <typename T>
    void Remove(T* object, void (T::*method)(Args...)) {
        const Handler probe = MakeHandler(object, method);
        // The last matching entry goes, so add/add/remove leaves the first subscription in place.
        for (std::size_t i = handlers_.size(); i-- > 0;) {
            Handler& h = handlers_[i];
            if (h.removed != kNever || !h.Same(probe)) continue;
            --live_;
            if (raising_ > 0) {
                h.removed = ++version_;  // raises under way still call it
            } else {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

    void Raise(Args... args) const {
        if (RaiseObserver* observer = EventRegistry::Observer()) {
            observer->OnRaise(*this, [&] { return TraceArgs(args...); });
        }
        if (handlers_.empty()) return;
        const uint64_t at = version_;
        const std::size_t count = handlers_.size();  // later entries were added after `at`
        RaiseScope scope(*this);
        for (std::size_t i = 0; i < count; ++i) {
            // A copy: a handler that subscribes may move the list.
            const Handler h = handlers_[i];
            if (h.added <= at && h.removed > at) h.call(h.object, h.method, args...);
        }
    }

    size_t HandlerCount() const override { return live_; }
    void Clear() override {
        if (raising_ > 0) {
            for (Handler& h : handlers_) {
                if (h.removed == kNever) h.removed = ++version_;
            }
        } else {
            handlers_.clear();
        }
        live_ = 0;
    }

private:
    // Member function pointers of any class fit here on the Itanium ABI (two words).
    using MethodBytes = unsigned char[2 * sizeof(void*)];

    static constexpr uint64_t kNever = ~0ull;

    struct Handler {
        void* object;
        MethodBytes method;
        void (*call)(void* object, const MethodBytes& method, Args... args);
        uint64_t added;
        uint64_t removed = kNever;

        bool Same(const Handler& o) const {
            return object == o.object && call == o.call &&
                   std::memcmp(method, o.method, sizeof(MethodBytes)) == 0;
        }
    };
    using List = std::vector<Handler>;

    template <typename T>
    static Handler MakeHandler(T* object, void (T::*method)(Args...)) {
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(MethodBytes));
        Handler h{};
        h.object = object;
        std::memcpy(h.method, &method, sizeof(Method));
        h.call = [](void* obj, const MethodBytes& bytes, Args... a) {
            Method m;
            std::memcpy(&m, bytes, sizeof(Method));
            (static_cast<T*>(obj)->*m)(a...);
        };
        return h;
    }

    // Counts the raises under way; the outermost one to end drops the removed entries.
    struct RaiseScope {
        const Event& event;
        explicit RaiseScope(const Event& e) : event(e) { ++event.raising_; }
        ~RaiseScope() {
            if (--event.raising_ > 0) return;
            auto& list = event.handlers_;
            std::erase_if(list, [](const Handler& h) { return h.removed != kNever; });
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
    };

    // Mutable: a raise that ends drops what was removed while it ran.
    mutable List handlers_;
    mutable int raising_ = 0;
    uint64_t version_ = 0;
    std::size_t live_ = 0;
};

}  // namespace engine

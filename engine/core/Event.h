#pragma once

#include <cstring>
#include <memory>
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
// The snapshot is a shared, immutable handler list: raising never allocates, subscribing does.
template <typename... Args>
class Event final : public EventBase {
public:
    explicit Event(std::string_view name) : EventBase(name) {}

    template <typename T>
    void Add(T* object, void (T::*method)(Args...)) {
        auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
        next->push_back(MakeHandler(object, method));
        handlers_ = std::move(next);
    }

    template <typename T>
    void Remove(T* object, void (T::*method)(Args...)) {
        if (!handlers_) return;
        const Handler probe = MakeHandler(object, method);
        // The last matching entry goes, so add/add/remove leaves the first subscription in place.
        for (auto it = handlers_->rbegin(); it != handlers_->rend(); ++it) {
            if (it->Same(probe)) {
                auto next = std::make_shared<List>(*handlers_);
                next->erase(next->begin() + (std::distance(it, handlers_->rend()) - 1));
                handlers_ = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    void Raise(Args... args) const {
        if (RaiseObserver* observer = EventRegistry::Observer()) {
            observer->OnRaise(*this, [&] { return TraceArgs(args...); });
        }
        if (!handlers_) return;
        const std::shared_ptr<const List> snapshot = handlers_;
        for (const Handler& h : *snapshot)
            h.call(h.object, h.method, args...);
    }

    size_t HandlerCount() const override { return handlers_ ? handlers_->size() : 0; }
    void Clear() override { handlers_.reset(); }

private:
    // Member function pointers of any class fit here on the Itanium ABI (two words).
    using MethodBytes = unsigned char[2 * sizeof(void*)];

    struct Handler {
        void* object;
        MethodBytes method;
        void (*call)(void* object, const MethodBytes& method, Args... args);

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

    std::shared_ptr<const List> handlers_;
};

}  // namespace engine

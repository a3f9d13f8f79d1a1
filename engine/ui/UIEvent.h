#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The listener list of a UI control (a button's onClick, a slider's onValueChanged).
// Invoke calls a snapshot taken when it begins, in the order listeners were added; a listener
// may add or remove listeners (a panel re-wiring its buttons from a click) without disturbing
// the running call. A listener may ignore the arguments: AddListener also takes a callable with
// no parameters.
template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::size_t;

    template <typename F>
    ListenerId AddListener(F&& f) {
        if constexpr (std::is_invocable_v<F&, Args...>) {
            return Append(Listener(std::forward<F>(f)));
        } else {
            static_assert(std::is_invocable_v<F&>,
                          "a listener takes the event's arguments or none");
            return Append(Listener([g = std::forward<F>(f)](Args...) mutable { g(); }));
        }
    }

    void RemoveListener(ListenerId id) {
        if (!entries_) return;
        auto next = std::make_shared<List>(*entries_);
        std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        entries_ = next->empty() ? nullptr : std::move(next);
    }

    void RemoveAllListeners() { entries_.reset(); }

    void Invoke(Args... args) const {
        if (!entries_) return;
        const std::shared_ptr<const List> snapshot = entries_;
        for (const Entry& e : *snapshot)
            e.listener(args...);
    }

    std::size_t ListenerCount() const { return entries_ ? entries_->size() : 0; }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    using List = std::vector<Entry>;

    ListenerId Append(Listener l) {
        auto next = std::make_shared<List>(entries_ ? *entries_ : List{});
        next->push_back({++lastId_, std::move(l)});
        entries_ = std::move(next);
        return lastId_;
    }

    std::shared_ptr<const List> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace engine

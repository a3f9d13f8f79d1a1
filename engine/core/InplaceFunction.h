#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// An owning callable that keeps its target inside the object and never allocates, for callbacks
// stored in pools (tween callbacks, getters and setters). A target larger than Capacity bytes is a
// compile error: capture less (a pointer to the owner instead of copies of its fields) or use a
// larger Capacity.
//
// Like std::function it copies its target and can be called through a const reference. Calling
// an empty function does nothing and returns a value-initialised result.
template <typename Signature, std::size_t Capacity = 48>
class InplaceFunction;

namespace detail {
template <typename T>
struct IsInplaceFunction : std::false_type {};
template <typename S, std::size_t C>
struct IsInplaceFunction<InplaceFunction<S, C>> : std::true_type {};
}  // namespace detail

template <typename R, typename... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    static constexpr std::size_t capacity = Capacity;

    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)

    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, InplaceFunction> &&
                                          std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f) {  // NOLINT(google-explicit-constructor)
        static_assert(sizeof(D) <= Capacity,
                      "callable too large for InplaceFunction: capture less or raise Capacity");
        static_assert(alignof(D) <= alignof(std::max_align_t),
                      "callable over-aligned for InplaceFunction");
        static_assert(std::is_copy_constructible_v<D>, "InplaceFunction needs a copyable callable");
        static_assert(std::is_nothrow_move_constructible_v<D>,
                      "InplaceFunction needs a callable that moves without throwing");
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      detail::IsInplaceFunction<D>::value) {
            if (!f) return;
        }
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
        ops_ = &kOps<D>;
    }

    InplaceFunction(const InplaceFunction& other) : ops_(other.ops_) {
        if (ops_) ops_->copy(storage_, other.storage_);
    }
    InplaceFunction(InplaceFunction&& other) noexcept : ops_(other.ops_) {
        if (ops_) {
            ops_->move(storage_, other.storage_);
            other.Reset();
        }
    }
    InplaceFunction& operator=(const InplaceFunction& other) {
        if (this != &other) {
            Reset();
            if (other.ops_) {
                other.ops_->copy(storage_, other.storage_);
                ops_ = other.ops_;
            }
        }
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.ops_) {
                other.ops_->move(storage_, other.storage_);
                ops_ = other.ops_;
                other.Reset();
            }
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    R operator()(Args... args) const {
        if (!ops_) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R();
            }
        }
        return ops_->invoke(storage_, std::forward<Args>(args)...);
    }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    friend bool operator==(const InplaceFunction& f, std::nullptr_t) noexcept { return !f; }

    void Reset() noexcept {
        if (ops_) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <typename D>
    static constexpr Ops kOps{
        [](void* self, Args&&... args) -> R {
            return static_cast<R>(std::invoke(*static_cast<D*>(self), std::forward<Args>(args)...));
        },
        [](void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* to, void* from) noexcept { ::new (to) D(std::move(*static_cast<D*>(from))); },
        [](void* self) noexcept { static_cast<D*>(self)->~D(); },
    };

    // The table first: an emptiness check touches only the object's first bytes.
    const Ops* ops_ = nullptr;
    alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
};

}  // namespace engine

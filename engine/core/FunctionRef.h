/*
 * Erases a callable's type into its address plus a plain function that casts the address back and
 * calls it, so the callable must outlive every call made through the reference.
 */
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// A non-owning reference to a callable, for calls that must not allocate.
template <typename Signature>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
public:
    // Excluding FunctionRef itself leaves copies to the copy constructor instead of wrapping a
    // reference to a reference.
    template <typename F,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
    FunctionRef(F&& f)  // NOLINT(google-explicit-constructor)
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* o, Args... a) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(a)...);
          }) {}

    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

private:
    void* object_;
    R (*call_)(void*, Args...);
};

}  // namespace engine

#pragma once

#include <memory>

namespace engine {

// A source hands out tokens that all see its one cancelled flag. An async wait holding a token
// ends its routine once the source is cancelled. The flag outlives the source, so a source may be
// replaced by a fresh one while routines still hold the old tokens: replacing does not cancel.
// Main thread only, like everything the scene runs.
class CancellationToken {
public:
    // A token that can never be cancelled.
    CancellationToken() = default;

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCanceled() const { return state_ != nullptr; }

private:
    friend class CancellationTokenSource;
    struct State {
        bool cancelled = false;
    };
    explicit CancellationToken(std::shared_ptr<const State> state) : state_(std::move(state)) {}

    std::shared_ptr<const State> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<CancellationToken::State>()) {}
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    // A moved-from source cancels nothing and hands out tokens that never cancel.
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;

    void Cancel() {
        if (state_) state_->cancelled = true;
    }
    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    CancellationToken Token() const { return CancellationToken(state_); }

private:
    std::shared_ptr<CancellationToken::State> state_;
};

}  // namespace engine

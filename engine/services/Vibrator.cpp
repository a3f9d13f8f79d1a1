/*
 * Validates and records each vibration, then passes it on synchronously to the observers and the
 * backend.
 */
#include "engine/services/Vibrator.h"

#include <stdexcept>
#include <string>

namespace engine {

void Vibrator::Vibrate(long milliseconds) {
    // Checked first, so a rejected call leaves no record and reaches nobody.
    if (milliseconds < 0) {
        throw std::invalid_argument("Vibrator::Vibrate: the duration must not be negative, got " +
                                    std::to_string(milliseconds) + " ms");
    }
    kept_[callCount_ % kKeptCalls] = milliseconds;
    ++callCount_;
    for (const Observer& observer : observers_)
        observer(milliseconds);
    if (backend_) backend_(milliseconds);
}

std::vector<long> Vibrator::calls() const {
    std::vector<long> out;
    // After 300 calls this is 44: calls 44 to 299 remain, and call 256 sits in slot 0.
    const std::size_t first = callCount_ > kKeptCalls ? callCount_ - kKeptCalls : 0;
    for (std::size_t n = first; n < callCount_; ++n)
        out.push_back(kept_[n % kKeptCalls]);
    return out;
}

void Vibrator::Cancel() {
    ++cancels_;
    if (backend_) backend_(0);
}

}  // namespace engine

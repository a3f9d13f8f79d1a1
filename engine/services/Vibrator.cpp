#include "engine/services/Vibrator.h"

#include <stdexcept>
#include <string>

namespace engine {

void Vibrator::Vibrate(long milliseconds) {
    if (milliseconds < 0) {
        throw std::invalid_argument("Vibrator::Vibrate: the duration must not be negative, got " +
                                    std::to_string(milliseconds) + " ms");
    }
    calls_.push_back(milliseconds);
    for (const Observer& observer : observers_)
        observer(milliseconds);
    if (backend_) backend_(milliseconds);
}

void Vibrator::Cancel() {
    ++cancels_;
    if (backend_) backend_(0);
}

}  // namespace engine

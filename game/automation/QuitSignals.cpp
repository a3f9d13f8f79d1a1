/*
 * Turns the interrupt and terminate signals into one flag that the run can poll.
 */
#include "game/automation/QuitSignals.h"

namespace game {

namespace {

volatile std::sig_atomic_t quitRequested = 0;

void RequestQuit(int) {
    quitRequested = 1;
}

}  // namespace

QuitSignals::QuitSignals() {
    quitRequested = 0;
    previousInterrupt_ = std::signal(SIGINT, &RequestQuit);
    previousTerminate_ = std::signal(SIGTERM, &RequestQuit);
}

QuitSignals::~QuitSignals() {
    // SIG_ERR means the earlier install failed and is not a handler, so the default action is set
    // instead.
    std::signal(SIGINT, previousInterrupt_ == SIG_ERR ? SIG_DFL : previousInterrupt_);
    std::signal(SIGTERM, previousTerminate_ == SIG_ERR ? SIG_DFL : previousTerminate_);
}

bool QuitSignals::Requested() const {
    return quitRequested != 0;
}

}  // namespace game

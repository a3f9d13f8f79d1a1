#pragma once

#include <csignal>

namespace game {

// While it lives, SIGINT and SIGTERM (Ctrl-C, a system shutdown) ask the run to quit instead of
// killing the process, so a headless run saves and flushes as a window run does on close. The
// handlers before it come back when it goes.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    bool Requested() const;

private:
    using Handler = void (*)(int);
    Handler previousInterrupt_;
    Handler previousTerminate_;
};

}  // namespace game

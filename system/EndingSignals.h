// The signals that end a program when a user or the system asks it to (Ctrl-C, kill, a closed
// terminal, Ctrl-\), and a hold on them in the calling thread while it must not be ended.
#pragma once

#include <csignal>
#include <pthread.h>

namespace Sys {

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

inline sigset_t EndingSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndingSignals)
        sigaddset(&set, signal);
    return set;
}

// Until it goes, an ending signal sent to the process is taken by another thread, or waits.
class EndingSignalsHeld {
public:
    EndingSignalsHeld()
    {
        const sigset_t held = EndingSignalSet();
        pthread_sigmask(SIG_BLOCK, &held, &Saved);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &Saved, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld &) = delete;
    EndingSignalsHeld &operator=(const EndingSignalsHeld &) = delete;

private:
    sigset_t Saved;
};

} // namespace Sys

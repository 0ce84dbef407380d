/*
 * Latches SIGTERM or SIGINT into a flag that the run polls between frames.
 */
#include "stop_signal.h"

#include <signal.h>

#include <csignal>

namespace tp::desktop {
namespace {

volatile std::sig_atomic_t g_signal = 0;

void onStopSignal(int sig) {
    g_signal = sig;
}

}  // namespace

void installStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    // Restartable system calls interrupted by the signal resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

int stopSignal() {
    return g_signal;
}

}  // namespace tp::desktop

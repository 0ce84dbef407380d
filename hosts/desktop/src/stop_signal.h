// SIGTERM and SIGINT during an unattended run (a script, random play): the run stops at the next
// frame, the settings are written as at any end, and the program exits with 128 + the signal.
#pragma once

namespace tp::desktop {

/// Catches SIGTERM and SIGINT from now on (in place of the window system's own handlers, which
/// would only queue a quit event that an unattended run never reads).
void installStopSignals();

/// The signal that asked the run to stop, or 0.
int stopSignal();

}  // namespace tp::desktop

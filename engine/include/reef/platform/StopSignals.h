// SIGINT (Ctrl-C) and SIGTERM (as `timeout` and the desktop session send) as a request to
// stop cleanly. A host installs the handlers first thing in `main`, so that a signal at any
// moment of start-up is noted, not fatal; each phase of start-up and every step of a run
// checks the request and ends the way it ends normally: profile written and closed, lock
// released. Runner::run installs them for its own duration when the host has not.
#pragma once

namespace reef {

/// Installs the handlers for the rest of the process; they only note the signal.
void installStopSignals();
/// Whether the handlers are in place now.
bool stopSignalsInstalled();
/// Forgets an earlier request, for a process that runs several runs (a test, say).
void clearStopRequest();
/// Whether SIGINT or SIGTERM has arrived since the handlers were installed.
bool stopRequested();
/// The last stop signal in a player's words ("Ctrl-C (SIGINT)" or "SIGTERM").
const char* stopSignalName();

}  // namespace reef

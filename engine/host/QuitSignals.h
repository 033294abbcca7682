#pragma once

/// SIGTERM and SIGINT ask the run to end: the frame loop stops after its frame and the game closes
/// as it does when the window is closed, final save included. A second signal ends the process at once.
namespace eng::quit_signals {

/// Installs the handlers (once per process; SDL is told to leave these signals to us).
void Install();
/// The signal that asked the run to end, or 0.
[[nodiscard]] int Received();

}  // namespace eng::quit_signals

#include "engine/host/QuitSignals.h"

#include <SDL_hints.h>

#include <csignal>
#include <initializer_list>

namespace eng::quit_signals {
namespace {

volatile std::sig_atomic_t gReceived = 0;

void OnQuitSignal(int signal) { gReceived = signal; }

}  // namespace

void Install() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the handler is used once: a second signal takes the default way out
  for (const int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

int Received() { return gReceived; }

}  // namespace eng::quit_signals

#pragma once
#include <ostream>

namespace game {
/// Reads the command line, opens the host and runs the game. Returns the exit status.
int RunGameApp(int argc, char** argv, std::ostream& out, std::ostream& err);
}  // namespace game

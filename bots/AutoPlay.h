#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "bots/AdCloser.h"
#include "bots/VolleyFinger.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Input.h"
#include "engine/ui/ScriptedFinger.h"

/// The autoplay bot (`--autoplay N`): plays N classic turns through the real input path (drags,
/// releases and button taps injected into the host's input state), aiming each volley by its own
/// rule, starts a new game after each loss, then reports one summary line and asks the host to end.
/// Lives on its own object, first in the scene; the input state belongs to the host.
namespace game {

class UIGame;

class AutoPlay : public eng::Component {
 public:
  /// Adds the bot under `canvas`. `onFinished` receives
  /// "autoplay: turns T, games G, best floor F, balls B, coins C" once.
  static AutoPlay* Attach(eng::GameObject* canvas, int turns, eng::InputState* input,
                          std::function<void(std::string line)> onFinished);

  /// The aim the bot would take now (degrees, 0 = right, 90 = up): among candidate angles, the
  /// one whose ball path first meets the lowest brick, jittered by the bot's own generator.
  [[nodiscard]] float ChooseAngle();

  [[nodiscard]] int turnsPlayed() const { return turnsPlayed_; }
  [[nodiscard]] int gamesPlayed() const { return gamesPlayed_; }
  [[nodiscard]] int bestFloor() const { return bestFloor_; }
  [[nodiscard]] bool finished() const { return finished_; }
  [[nodiscard]] std::string Summary() const;

  void Update() override;

 private:
  enum class Step { WaitForGame, Idle, Volley };
  /// What changes while the game moves on: the bot's step and counts, the floor, the balls
  /// waiting to leave and those out of the launcher.
  struct Progress {
    int step = -1, turns = 0, games = 0, floor = -1;
    size_t unfired = 0, inFlight = 0;
    bool operator==(const Progress&) const = default;
  };
  [[nodiscard]] Progress CurrentProgress() const;

  [[nodiscard]] UIGame* Game() const;
  void OpenGameScreen(UIGame& game);
  /// Closes tips and handles the game-over dialogs; true while something is in the way.
  bool HandleDialogs(UIGame& game);
  [[nodiscard]] bool ReadyToAim(UIGame& game) const;
  void RetryGame(UIGame& game);
  /// Presses the first active button named `name` under `root` with a finger (lifted on the next
  /// frame); false when there is none, so the caller can take the dialog's own path instead.
  bool TapButton(eng::GameObject* root, const std::string& name);
  void Finish();

  eng::Handle<eng::GameObject> canvas_;
  int turnsWanted_ = 0;
  eng::InputState* input_ = nullptr;
  AdCloser adCloser_;
  std::function<void(std::string)> onFinished_;
  std::mt19937 rng_{20240611u};

  Step step_ = Step::WaitForGame;
  float idleSeconds_ = 0;
  float gameOverSeconds_ = 0;
  float stuckSeconds_ = 0;  // real seconds since the progress last changed
  Progress lastProgress_;
  VolleyFinger finger_;
  eng::ScriptedFinger tapper_;  // button taps, the speed-up's included
  int dialogTaps_ = 0;  // taps on the dialog in the way that have not closed it yet
  int turnsPlayed_ = 0;
  int gamesPlayed_ = 0;
  int bestFloor_ = 0;
  bool finished_ = false;
};

}  // namespace game
